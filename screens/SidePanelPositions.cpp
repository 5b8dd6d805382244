#include "SidePanelPositions.h"

#include "PaintingView.h"

#include "CalculatorOutlets.h"
#include "Localization.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "ViewTab.h"

#include "Label.h"

#include <numbers>

namespace {

void setCaption(ui::Label* label, const char* text) {
    if (!label)
        return;
    label->setText(Localization::localizedString(QString::fromLatin1(text)).toUpper());
    label->setTransform(QTransform().rotateRadians(std::numbers::pi / 2));
}

// Opens the panel when `open`, else closes it, without telling the observers.
void place(ViewTab* tab, bool open, float duration) {
    if (!tab)
        return;
    if (open)
        tab->animateToRightAndNotifyObservers(duration, false);
    else
        tab->animateToLeftAndNotifyObservers(duration, false);
}

} // namespace

void SidePanelPositions::connectTabs(ViewTabObserver& observer) const {
    setCaption(m_outlets.lNotes, "Notes");
    setCaption(m_outlets.lLog, "Log");
    if (m_outlets.vNotesTab)
        m_outlets.vNotesTab->addViewTabObserver(&observer);
    if (m_outlets.vLogTab)
        m_outlets.vLogTab->addViewTabObserver(&observer);
}

void SidePanelPositions::animateTabsToCorrectLocations(float duration,
                                                       ui::InterfaceOrientation orientation) const {
    if (ui::isPortrait(orientation)) {
        place(m_outlets.vLogTab, false, duration);
        place(m_outlets.vNotesTab, false, duration);
        return;
    }
    place(m_outlets.vNotesTab, SettingsManager::getBoolForSetting(NotesTabLocationKey), duration);
    place(m_outlets.vLogTab, SettingsManager::getBoolForSetting(LogTabLocationKey), duration);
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
    if (panel == m_outlets.vNotes) {
        SettingsManager::setSettingWithBool(NotesTabLocationKey, open);
        m_outlets.vNotes->setUserInteractionEnabled(open);
        if (m_outlets.vNotesPainting)
            m_outlets.vNotesPainting->setUserInteractionEnabled(open);
    } else if (panel == m_outlets.vLog) {
        SettingsManager::setSettingWithBool(LogTabLocationKey, open);
    }
}
