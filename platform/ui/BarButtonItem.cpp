/*
 * Holds a bar button's title, style, enabled flag and action; setTitle and setEnabled pass the
 * change on to the owning NavigationItem when an owner is set.
 */
#include "BarButtonItem.h"

#include "NavigationItem.h"

namespace ui {

BarButtonItem::BarButtonItem(QString title, BarButtonItemStyle style, Action action)
    : m_title(std::move(title)), m_style(style), m_action(std::move(action)) {}

// Done gets the "Done" title and bold style; any other system item gets "Cancel" in plain style.
BarButtonItem::BarButtonItem(BarButtonSystemItem item, Action action)
    : BarButtonItem(
          item == BarButtonSystemItem::Done ? QStringLiteral("Done") : QStringLiteral("Cancel"),
          item == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain,
          std::move(action)) {}

void BarButtonItem::setTitle(const QString& title) {
    m_title = title;
    changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    changed();
}

// A disabled item, or one without an action, ignores the tap.
void BarButtonItem::trigger() const {
    if (m_enabled && m_action) {
        const Action action = m_action; // the action may replace this item
        action();
    }
}

void BarButtonItem::changed() const {
    if (m_owner)
        m_owner->changed();
}

} // namespace ui
