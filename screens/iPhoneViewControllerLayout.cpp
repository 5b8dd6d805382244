// The phone screen's geometry: the side panels fitted once to the screen height, the
// landscape display beside an open panel, and the squeeze that makes room for a banner.
#include "iPhoneViewController.h"

#include "CalcDisplayLabel.h"
#include "ImageView.h"
#include "Label.h"
#include "LogTableViewController.h"
#include "PaintingView.h"
#include "Screen.h"
#include "ScreenSize.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemLog.h"
#include "TableView.h"
#include "ViewTab.h"

#include <algorithm>

namespace {

// Where the labels end: this share of the display image's width, at its top.
constexpr double labelEndShare = 0.9808917197452229;     // 154/157
constexpr double displayLabelShare = 0.6103896103896104; // 47/77 of the display height
constexpr double equationTopShare = 0.6493506493506493;  // 50/77
// Of the display's width, what an open panel covers.
constexpr double panelCoverShare = 0.41737288;
// An open panel ends at this share of the screen's long side.
constexpr double openPanelShare = 0.41979166666667;
constexpr float closedPanelPoints = 7.5F;
constexpr double notesTextHeight = 285;

// Once per process: the panels' ranges and scale belong to the screen, not to one
// instance of it.
bool oneTimeLayoutDone = false;

} // namespace

void iPhoneViewController::forgetOneTimeLayout() {
    oneTimeLayoutDone = false;
}

void iPhoneViewController::viewWillLayoutSubviews() {
    // The interface's own geometry holds after this; only the first pass places anything.
    if (oneTimeLayoutDone)
        return;
    oneTimeLayoutDone = true;
    layOutPanelsOnce();
}

void iPhoneViewController::layOutPanelsOnce() {
    const QSizeF screen = getScreenSize(ui::Screen::main());
    const double w = screen.width();
    const double h = screen.height();
    CalculatorOutlets& o = outlets();
    if (o.vSciCalculator)
        o.vSciCalculator->setFrame(QRectF(0, 0, h, w));
    if (!o.vLog || !o.vLogTab || !o.vNotesTab)
        return;
    const double s = w / (o.vLog->frame().height() - 3);
    m_initialTabYScale = s;
    for (ViewTab* tab : {o.vNotesTab, o.vLogTab})
        tab->adjustMinAndMaxXToPercentOfScreenWhenOpenAndContentViewPointsVisibleWhenClosed(
            static_cast<float>(openPanelShare / s), closedPanelPoints);
    fitPanelContents();
    for (ViewTab* tab : {o.vLogTab, o.vNotesTab})
        tab->setScale(QPointF(s, s));
    animateTabsToCorrectLocationsWithDurationForOrientation(0, interfaceOrientation());
    adjustDisplayForTabs();
}

void iPhoneViewController::fitPanelContents() {
    // The unscaled open position: no scale is set yet.
    const CalculatorOutlets& o = outlets();
    const double half = o.vLog->frame().width() / 2;
    const auto x = static_cast<float>(2.5 - (o.vLogTab->viewMaxX() - half));
    const auto width = static_cast<float>(o.vLog->frame().width() - x - 5);
    ui::View* table = logController() ? logController()->tableView() : nullptr;
    if (table)
        table->setFrame(QRectF(x, table->frame().y(), width, table->frame().height()));
    if (o.vNotesPainting)
        o.vNotesPainting->setTextViewFrame(
            QRectF(x, table ? table->frame().y() : 0, width, notesTextHeight));
}

void iPhoneViewController::adjustDisplayForTabs() {
    ui::View* display = m_phone.vDisplay;
    ui::ImageView* image = m_phone.landscapeDisplayImage;
    CalculatorOutlets& o = outlets();
    if (!display || !image || !o.displayLabel || !o.equationLabel)
        return;
    const QPointF end =
        display->convertPointFromView(QPointF(labelEndShare * image->frame().width(), 0), image);
    const double right = display->bounds().width() - end.x() + 1;
    QRectF displayRect = displayLabelRect(right);
    QRectF equationRect = equationLabelRect(right);
    const bool notesOpen = SettingsManager::getBoolForSetting(NotesTabLocationKey);
    const bool logOpen = SettingsManager::getBoolForSetting(LogTabLocationKey);
    if (notesOpen || logOpen) {
        // The left edges move clear of the open panel; the right edges stay.
        const double d = (display->frame().width() * panelCoverShare - 7) / 2;
        displayRect.adjust(2 * d, 0, 0, 0);
        equationRect.adjust(2 * d, 0, 0, 0);
    }
    o.displayLabel->setFrame(displayRect);
    o.equationLabel->setFrame(equationRect);
    // The notes alone: their text keeps clear of the log's tab, which lies over them.
    // The exclusion stays as it is in every other case. Our tab is painted to its left
    // edge, so the area is not moved left (by 12 points it let the first letters of the
    // lines beside the tab run under it); it is moved up as much.
    if (notesOpen && !logOpen && o.vNotesPainting && o.vLogTab)
        o.vNotesPainting->setExclusionForViews({o.vLogTab}, QPointF(0, -8), QPointF(0, 9));
}

QRectF iPhoneViewController::displayLabelRect(double rightMargin) const {
    const QRectF b = m_phone.vDisplay->bounds();
    return {7, 7, b.width() - 7 - rightMargin, b.height() * displayLabelShare - 7};
}

QRectF iPhoneViewController::equationLabelRect(double rightMargin) const {
    const QRectF b = m_phone.vDisplay->bounds();
    const ui::Label* mode = outlets().lDegRadMode;
    const double left = (mode ? mode->frame().right() : 0) + 2;
    const double top = b.height() * equationTopShare;
    return {left, top, b.width() - left - rightMargin, b.height() - top - 3};
}

void iPhoneViewController::setTabsScale(double scale) {
    for (ViewTab* tab : {outlets().vNotesTab, outlets().vLogTab})
        if (tab)
            tab->setScale(QPointF(scale, scale));
}

void iPhoneViewController::willShowAdOfSizeWithButtonHeight(const QSizeF& size,
                                                            double buttonHeight) {
    SystemLog::write("willShowAdOfSize:{%f, %f}", size.width(), size.height());
    m_mostRecentAdSize = size;
    ui::View* std = outlets().vStdCalculator;
    ui::View* sci = m_phone.vSciCalcButtonsAndDisplay;
    for (ui::View* layer : {std, sci})
        if (layer)
            layer->removeAllAnimations();
    ui::View::animateWithDuration(0.2, [&] {
        const QSizeF screen = getScreenSize(ui::Screen::main());
        // The banner's small buttons stand on its top edge, in front of the layers: the
        // band freed holds them too, or they would cover the bottom keys and the panels'
        // buttons.
        const double band = size.height() + std::max(buttonHeight, 0.0);
        const auto f = static_cast<float>(1 - band / screen.height());
        if (std)
            std->setTransform3DScale(1, f, 1);
        const auto g = static_cast<float>(1 - band / screen.width());
        if (sci)
            sci->setTransform3DScale(1, g, 1);
        setTabsScale(g * m_initialTabYScale);
    });
}

void iPhoneViewController::willHideAd() {
    SystemLog::write("willHideAd");
    willShowAdOfSizeWithButtonHeight(QSizeF(0, 0), 0);
}
