// The phone screen: layers per orientation, the key groups and titles, the side panels
// and the banner squeeze.
#include "iPhoneViewController.h"

#include "Button.h"
#include "Calculator.h"
#include "Image.h"
#include "Label.h"
#include "LocaleSeparatorCache.h"
#include "PaintingView.h"
#include "PhoneInterface.h"
#include "ViewTab.h"

namespace {

constexpr ui::ControlState Normal = ui::ControlState::Normal;

// Outlets can be null before the interface loads or after viewDidUnload clears the phone's own, so
// each helper here skips a missing view.
void setKeyTitle(ui::Button* button, const QString& title) {
    if (button)
        button->setTitle(title, Normal);
}

// Sets the key's icon and its backing face for the normal state.
void setImages(ui::Button* button, const char* image, const char* background) {
    if (!button)
        return;
    button->setImage(ui::Image::imageNamed(QString::fromLatin1(image)), Normal);
    button->setBackgroundImage(ui::Image::imageNamed(QString::fromLatin1(background)), Normal);
}

void setHidden(std::initializer_list<ui::View*> views, bool hidden) {
    for (ui::View* view : views)
        if (view)
            view->setHidden(hidden);
}

// Returns an empty string when no normal-state title was ever set.
QString normalTitle(const ui::Button& button) {
    return button.titleForState(Normal).value_or(QString());
}

} // namespace

iPhoneViewController::iPhoneViewController()
    : CalculatorViewController(std::make_unique<PhoneInterface>()) {}

// Both layers are unhidden first so that the one fading in stays visible for the whole fade.
// Portrait ends with the standard layer at alpha 1 and the scientific layer at 0, and landscape
// ends the other way round. The current calculator switches at once rather than when the fade
// ends.
void iPhoneViewController::syncCalculatorsWithOrientationWithAnimationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    ui::View* sci = outlets().vSciCalculator;
    ui::View* std = outlets().vStdCalculator;
    setHidden({sci, std}, false);
    ui::View::animateWithDuration(duration, [&] {
        if (sci)
            sci->setAlpha(ui::isPortrait(orientation) ? 0 : 1);
        if (std)
            std->setAlpha(ui::isLandscape(orientation) ? 0 : 1);
    });
    // Portrait picks the standard layer, and any other orientation picks the scientific one.
    setCurrentCalculator(ui::isPortrait(orientation) ? std : sci);
}

void iPhoneViewController::willAnimateRotationToInterfaceOrientationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    // The base class runs first, then the layers cross-fade over the rotation's own duration.
    CalculatorViewController::willAnimateRotationToInterfaceOrientationDuration(orientation,
                                                                                duration);
    syncCalculatorsWithOrientationWithAnimationDuration(orientation, duration);
}

void iPhoneViewController::willRotateToInterfaceOrientationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    CalculatorViewController::willRotateToInterfaceOrientationDuration(orientation, duration);
    // Tab scaling stays off for the whole turn and is switched back on in
    // didRotateFromInterfaceOrientation before the base handler runs.
    setTabsScaling(false);
}

void iPhoneViewController::didRotateFromInterfaceOrientation(
    ui::InterfaceOrientation fromOrientation) {
    setTabsScaling(true);
    CalculatorViewController::didRotateFromInterfaceOrientation(fromOrientation);
    // After the base class has finished the turn, the landscape display labels are refitted around
    // any open panel.
    adjustDisplayForTabs();
}

void iPhoneViewController::setTabsScaling(bool enabled) {
    for (ViewTab* tab : {outlets().vNotesTab, outlets().vLogTab})
        if (tab)
            tab->setIsScalingEnabled(enabled);
}

// Trig keys are recognised by address, not by title. In degree mode their input gets a trailing d,
// so sin sends sind and, in invert mode, asin sends asind. Every other key sends its title
// unchanged.
QString iPhoneViewController::getInputForButton(const ui::Button& button) const {
    const CalculatorOutlets& o = outlets();
    const bool trig = &button == o.bSin || &button == o.bCos || &button == o.bTan;
    if (trig && !isRadianMode())
        return normalTitle(button) + QStringLiteral("d");
    return normalTitle(button);
}

// Only buttons produce input, and any other control is ignored.
void iPhoneViewController::press(ui::Control& sender) {
    if (const auto* button = dynamic_cast<const ui::Button*>(&sender))
        pressWithInput(getInputForButton(*button));
}

void iPhoneViewController::backspacePressed(ui::Control&) {
    pressWithInput(QStringLiteral("<-"));
}

// The standard clear key's title decides whether anything changes: C while a number is being
// typed, AC otherwise. If it already reads the wanted title, both keys are left alone, so the
// scientific key is assumed to match. With no standard key, both titles are always set.
void iPhoneViewController::updateClearButtons() {
    ui::Button* clear = outlets().bClearStd;
    const QString shown = clear ? normalTitle(*clear) : QString();
    // Only the titles change: the phone's clear keys have no images of their own.
    const QString wanted =
        calculator()->IsEnteringNumber() ? QStringLiteral("C") : QStringLiteral("AC");
    if (shown == wanted)
        return;
    setKeyTitle(outlets().bClearStd, wanted);
    setKeyTitle(outlets().bClearSci, wanted);
}

void iPhoneViewController::resolveDecimalSeparatorButtons() {
    setKeyTitle(outlets().bDecimalStd, currentDecimalSeparator());
    setKeyTitle(outlets().bDecimalSci, currentDecimalSeparator());
}

void iPhoneViewController::toggleTrigMode(ui::Control&) {
    m_modeTrig = !m_modeTrig;
    refreshUIButtons();
}

// Groups and titles are refreshed before the label, which reads the current angle mode.
void iPhoneViewController::refreshUIButtons() {
    refreshFunctionGroups();
    refreshFunctionTitles();
    const bool radian = isRadianMode();
    if (ui::Label* mode = outlets().lDegRadMode)
        mode->setText(radian ? QStringLiteral("Rad") : QStringLiteral("Deg"));
    // The mode key names the mode it switches to.
    setKeyTitle(outlets().bToggleRadMode, radian ? QStringLiteral("Deg") : QStringLiteral("Rad"));
}

void iPhoneViewController::refreshFunctionGroups() {
    const CalculatorOutlets& o = outlets();
    const PhoneOutlets& p = m_phone;
    // Trig mode shows the six trig keys and hides the six log and power keys that sit in the same
    // places, and with trig mode off it is the reverse.
    setHidden({o.bTanh, o.bTan, o.bSinh, o.bSin, o.bCosh, o.bCos}, !m_modeTrig);
    setHidden({o.bLn, o.bLog2, o.bLog, p.bSquare, p.bFactorial, p.bPow}, m_modeTrig);
    // The glowing face marks a mode that is on: the trig toggle glows in trig mode and shift glows
    // in invert mode.
    const char* lit = "bLEmptyBlueGlowing-iphone.png";
    const char* plain = "bLEmptyBlue-iphone.png";
    if (m_modeTrig)
        setImages(p.bToggleTrig, "bUnToggleTrig-iphone.png", lit);
    else
        setImages(p.bToggleTrig, "bToggleTrig-iphone.png", plain);
    if (isInvertMode())
        setImages(o.bShift, "bUnShift-iphone.png", lit);
    else
        setImages(o.bShift, "bShift-iphone.png", plain);
}

// Titles go on all nine keys, hidden ones included, so a group already shows the right names when
// trig mode reveals it.
void iPhoneViewController::refreshFunctionTitles() {
    struct Titles {
        ui::Button* key;
        const char* title[2]; // invert mode off, on
    };
    const CalculatorOutlets& o = outlets();
    const Titles keys[] = {
        {o.bCos, {"cos", "acos"}},    {o.bSin, {"sin", "asin"}},    {o.bTan, {"tan", "atan"}},
        {o.bCosh, {"cosh", "acosh"}}, {o.bSinh, {"sinh", "asinh"}}, {o.bTanh, {"tanh", "atanh"}},
        {o.bLog2, {"log₂", "2ˣ"}},    {o.bLog, {"log", "10ˣ"}},     {o.bLn, {"ln", "eˣ"}},
    };
    // Invert mode picks the second column, so log becomes 10ˣ and ln becomes eˣ.
    const std::size_t mode = isInvertMode() ? 1 : 0;
    for (const Titles& row : keys)
        setKeyTitle(row.key, QString::fromUtf8(row.title[mode]));
}

// After the base class handles a panel reaching one end of its travel, the display labels are
// refitted.
void iPhoneViewController::viewMovedToMinX(ui::View* view) {
    CalculatorViewController::viewMovedToMinX(view);
    adjustDisplayForTabs();
}

void iPhoneViewController::viewMovedToMaxX(ui::View* view) {
    CalculatorViewController::viewMovedToMaxX(view);
    adjustDisplayForTabs();
}

void iPhoneViewController::viewDidLoad() {
    CalculatorViewController::viewDidLoad();
    // This reset means the banner squeeze, which multiplies the tab scale by this value, uses 1
    // until the one-time panel layout measures the real value.
    m_initialTabYScale = 1.0;
    if (PaintingView* notes = outlets().vNotesPainting)
        notes->setImageFileName(QStringLiteral("iphone-paper.png"));
    // Anchored at the top centre, a vertical squeeze keeps the top edge in place.
    for (ui::View* layer : {outlets().vStdCalculator, m_phone.vSciCalcButtonsAndDisplay})
        if (layer)
            layer->moveAnchorPoint(QPointF(0.5, 0));
}

void iPhoneViewController::viewWillAppear(bool animated) {
    CalculatorViewController::viewWillAppear(animated);
    adjustDisplayForTabs();
    // With no duration, the layers take the current orientation's alphas without a fade.
    syncCalculatorsWithOrientationWithAnimationDuration(interfaceOrientation(), 0);
    updateMemoryIndicators();
}

void iPhoneViewController::viewDidUnload() {
    CalculatorViewController::viewDidUnload();
    // The phone's own outlets go back to null once the base has unloaded the views, and every use
    // above checks for null.
    m_phone = {};
}
