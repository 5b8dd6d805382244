/*
 * Keeps the notes and log side panels in line with the settings store. It captions their tabs,
 * registers an observer on them and restores each panel's place for the orientation. It also
 * records the moves the user makes and keeps the open panel stacked over the closed one. Positions
 * and the front panel live under three setting keys that panelMoved writes and
 * animateTabsToCorrectLocations reads.
 */
#include "SidePanelPositions.h"

#include "PaintingView.h"

#include "CalculatorOutlets.h"
#include "Localization.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "ViewTab.h"

#include "Label.h"

#include <algorithm>
#include <numbers>

namespace {

void setCaption(ui::Label* label, const char* text) {
    if (!label)
        return;
    // The caption is localised, upper-cased and rotated by pi/2 radians to run along the vertical
    // tab.
    label->setText(Localization::localizedString(QString::fromLatin1(text)).toUpper());
    label->setTransform(QTransform().rotateRadians(std::numbers::pi / 2));
}

// Opens the panel when `open`, else closes it, without telling the observers.
void place(ViewTab* tab, bool open, float duration) {
    if (!tab)
        return;
    // For both tabs, moving right opens the panel and moving left closes it.
    if (open)
        tab->animateToRightAndNotifyObservers(duration, false);
    else
        tab->animateToLeftAndNotifyObservers(duration, false);
}

} // namespace

void SidePanelPositions::connectTabs(ViewTabObserver& observer) const {
    // Missing labels and tabs are skipped one by one.
    setCaption(m_outlets.lNotes, "Notes");
    setCaption(m_outlets.lLog, "Log");
    if (m_outlets.vNotesTab)
        m_outlets.vNotesTab->addViewTabObserver(&observer);
    if (m_outlets.vLogTab)
        m_outlets.vLogTab->addViewTabObserver(&observer);
}

void SidePanelPositions::animateTabsToCorrectLocations(float duration,
                                                       ui::InterfaceOrientation orientation) const {
    // Portrait closes both panels, whatever the store holds.
    if (ui::isPortrait(orientation)) {
        place(m_outlets.vLogTab, false, duration);
        place(m_outlets.vNotesTab, false, duration);
        return;
    }
    // The panel in front opens last, so it comes out in front again.
    const bool notesInFront = SettingsManager::getBoolForSetting(NotesInFrontKey);
    ViewTab* const back = notesInFront ? m_outlets.vLogTab : m_outlets.vNotesTab;
    ViewTab* const front = notesInFront ? m_outlets.vNotesTab : m_outlets.vLogTab;
    // Example: with notes in front and both stored open, the log opens first and the notes second.
    // A tab the user is still moving is left where it is. A missing tab passes the check, but
    // place ignores it.
    for (ViewTab* tab : {back, front})
        if (!tab || !tab->isMovingForObservers())
            place(tab, SettingsManager::getBoolForSetting(tab == m_outlets.vNotesTab
                                                              ? NotesTabLocationKey
                                                              : LogTabLocationKey),
                  duration);
}

void SidePanelPositions::panelMovedToMinX(const ui::View* panel) const {
    panelMoved(panel, false);
}

void SidePanelPositions::panelMovedToMaxX(const ui::View* panel) const {
    panelMoved(panel, true);
}

// Only a move the user made gets here; the notes take touches only while open.
void SidePanelPositions::panelMoved(const ui::View* panel, bool open) const {
    if (!panel)
        return;
    // Only an opening changes which panel is in front; a closing leaves that setting as it was.
    if (open)
        SettingsManager::setSettingWithBool(NotesInFrontKey, panel == m_outlets.vNotes);
    if (panel == m_outlets.vNotes) {
        SettingsManager::setSettingWithBool(NotesTabLocationKey, open);
        // Closing turns touches off for the notes and their painting view; opening turns them back
        // on.
        m_outlets.vNotes->setUserInteractionEnabled(open);
        if (m_outlets.vNotesPainting)
            m_outlets.vNotesPainting->setUserInteractionEnabled(open);
    } else if (panel == m_outlets.vLog) {
        SettingsManager::setSettingWithBool(LogTabLocationKey, open);
    }
}

namespace {

bool isOpen(const ViewTab* tab) {
    // A tab counts as open when its content view's centre has reached the tab's maximum x, within
    // half a point. A missing tab or content view counts as closed.
    return tab && tab->contentView() && tab->contentView()->center().x() >= tab->viewMaxX() - 0.5;
}

} // namespace

bool SidePanelPositions::isNotesOpen() const {
    return isOpen(m_outlets.vNotesTab);
}

// A closed panel's edge must not lie over the lines and buttons of the open one.
void SidePanelPositions::stackOpenPanelAbove() const {
    ui::View* notes = m_outlets.vNotes;
    ui::View* log = m_outlets.vLog;
    if (!notes || !log || !notes->superview() || notes->superview() != log->superview())
        return;
    const bool notesOpen = isOpen(m_outlets.vNotesTab);
    const bool logOpen = isOpen(m_outlets.vLogTab);
    // When both panels are open or both closed, the order is left as it is.
    if (notesOpen == logOpen)
        return;
    ui::View* upper = notesOpen ? notes : log;
    ui::View* lower = notesOpen ? log : notes;
    const auto& order = upper->superview()->subviews();
    const auto upperAt = std::find(order.begin(), order.end(), upper);
    const auto lowerAt = std::find(order.begin(), order.end(), lower);
    // Both views are found, since they share the checked superview. The upper view is moved to the
    // lower one's index only when it comes before the lower one in the subview list.
    if (upperAt < lowerAt)
        upper->superview()->insertSubviewAtIndex(upper,
                                                 static_cast<std::size_t>(lowerAt - order.begin()));
}
