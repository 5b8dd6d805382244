#pragma once

#include <QString>

#include <functional>

namespace ui {

class NavigationItem;

enum class BarButtonSystemItem { Done, Cancel };
enum class BarButtonItemStyle { Plain, Done };

// A button of a navigation bar: a title (the system items bring theirs; Done is
// drawn bold) and an action run when it is tapped while enabled.
class BarButtonItem {
public:
    using Action = std::function<void()>;

    BarButtonItem(QString title, BarButtonItemStyle style, Action action);
    BarButtonItem(BarButtonSystemItem item, Action action);
    BarButtonItem(const BarButtonItem&) = delete;
    BarButtonItem& operator=(const BarButtonItem&) = delete;

    [[nodiscard]] const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] BarButtonItemStyle style() const { return m_style; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setAction(Action action) { m_action = std::move(action); }
    // What a tap does: the action, when enabled.
    void trigger() const;

    // The item that shows this button, told of changes.
    void setOwner(NavigationItem* owner) { m_owner = owner; }

private:
    void changed() const;

    QString m_title;
    BarButtonItemStyle m_style;
    Action m_action;
    bool m_enabled = true;
    NavigationItem* m_owner = nullptr;
};

} // namespace ui
