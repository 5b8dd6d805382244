// The keypad: key presses into the engine, and the key titles, images and
// indicators that follow the engine state, the modes and the locale.
#include "CalculatorViewController.h"

#include "Button.h"
#include "CalcDisplayLabel.h"
#include "Calculator.h"
#include "Image.h"
#include "Label.h"
#include "LocaleSeparatorCache.h"

#include <array>
#include <optional>
#include <utility>

namespace {

// Every title and image below is set for the Normal state only.
constexpr ui::ControlState Normal = ui::ControlState::Normal;

void setKeyTitle(ui::Button* button, const QString& title) {
    if (button)
        button->setTitle(title, Normal);
}

void setKeyImage(ui::Button* button, const QString& name) {
    if (button)
        button->setImage(ui::Image::imageNamed(name), Normal);
}

void setKey(ui::Button* button, const QString& title, const QString& image) {
    setKeyTitle(button, title);
    setKeyImage(button, image);
}

void setText(ui::Label* label, const QString& text) {
    if (label)
        label->setText(text);
}

// The mode key shows the mode it switches to.
QString radianKeyImage(bool radian) {
    // In radian mode the key shows the degree picture, and in degree mode the radian one.
    return radian ? QStringLiteral("bToggleDeg.png") : QStringLiteral("bToggleRad.png");
}

// The pictures of the standard and the scientific decimal key; none for an unusual
// separator, which the keys show as their title.
std::optional<std::pair<QString, QString>> separatorImages(const QString& separator) {
    if (separator == QLatin1String(","))
        return std::pair{QStringLiteral("bLComma.png"), QStringLiteral("bComma.png")};
    if (separator == QLatin1String("."))
        return std::pair{QStringLiteral("bLDot.png"), QStringLiteral("bDot.png")};
    return std::nullopt;
}

} // namespace

// The key's Normal-state title is the input sent to the engine, so the titles set by
// refreshModeTitles, refreshTrigTitles and resolveDecimalSeparatorButtons decide what is pressed.
// For example, the sin key in invert and degree mode sends "asind". Senders that are not buttons,
// or buttons without a title, do nothing.
void CalculatorViewController::press(ui::Control& sender) {
    const auto* button = dynamic_cast<const ui::Button*>(&sender);
    const std::optional<QString> title = button ? button->titleForState(Normal) : std::nullopt;
    if (title)
        pressWithInput(*title);
}

void CalculatorViewController::pressWithInput(const QString& input) {
    // A key refused by the expression limit changes nothing: no press, no refresh, and no keyboard
    // re-listen.
    if (!m_expressionLimit.allowsKey(*m_calculator, input.toStdString()))
        return;
    m_calculator->Press(input.toStdString());
    refreshLabels();
    updateClearButtons();
    updateMemoryIndicators();
    listenForHardwareKeyboardInput();
}

void CalculatorViewController::refreshLabels() {
    // Both keypads show the same texts; the equation text is written out of the whole
    // expression, so each is made and converted once, and the labels share it.
    const QString display = QString::fromStdString(m_calculator->DisplayString());
    const QString equation = QString::fromStdString(m_calculator->EquationString());
    setText(m_outlets.displayLabel, display);
    setText(m_outlets.equationLabel, equation);
    setText(m_outlets.displayLabelStd, display);
    setText(m_outlets.equationLabelStd, equation);
}

// Unlike pressWithInput, this refreshes labels and memory indicators but leaves the clear keys as
// they are.
void CalculatorViewController::showCalculatorState() {
    refreshLabels();
    updateMemoryIndicators();
}

void CalculatorViewController::toggleRadianMode(ui::Control&) {
    m_modeRadian = !m_modeRadian;
    refreshUIButtons();
}

void CalculatorViewController::toggleInvertMode(ui::Control&) {
    m_modeInvert = !m_modeInvert;
    refreshUIButtons();
}

// Only the standard clear key's title is read; when that key is absent the shown title is empty,
// so both keys are set on every call. For example, entering a number while "AC" is shown switches
// both keys to "C".
void CalculatorViewController::updateClearButtons() {
    const QString shown = m_outlets.bClearStd
                              ? m_outlets.bClearStd->titleForState(Normal).value_or(QString())
                              : QString();
    const bool entering = m_calculator->IsEnteringNumber();
    if (entering && shown != QLatin1String("C"))
        setClearButtons(QStringLiteral("C"), QStringLiteral("bLC.png"),
                        QStringLiteral("bClear.png"));
    else if (!entering && shown != QLatin1String("AC"))
        setClearButtons(QStringLiteral("AC"), QStringLiteral("bLAC.png"),
                        QStringLiteral("bAllClear.png"));
}

void CalculatorViewController::setClearButtons(const QString& title, const QString& stdImage,
                                               const QString& sciImage) {
    setKey(m_outlets.bClearStd, title, stdImage);
    setKey(m_outlets.bClearSci, title, sciImage);
}

void CalculatorViewController::updateMemoryIndicators() {
    // Both keypads' indicators are hidden exactly when the engine holds no memory.
    const bool hidden = !m_calculator->HasMemory();
    for (ui::Label* indicator : {m_outlets.lStdMemoryIndicator, m_outlets.lSciMemoryIndicator})
        if (indicator)
            indicator->setHidden(hidden);
}

void CalculatorViewController::refreshUIButtons() {
    // The table rows for sin, cos and tan have no titles, so refreshModeTitles sets only their
    // images and refreshTrigTitles then sets their titles.
    refreshModeTitles();
    refreshTrigTitles();
    // The label names the current mode, while the key below shows the mode it switches to.
    if (m_outlets.lDegRadMode)
        m_outlets.lDegRadMode->setText(m_modeRadian ? QStringLiteral("Rad")
                                                    : QStringLiteral("Deg"));
    setKey(m_outlets.bToggleRadMode, m_modeRadian ? QStringLiteral("Deg") : QStringLiteral("Rad"),
           radianKeyImage(m_modeRadian));
}

namespace {

// One row per key: title and image with the invert mode off, then on. A key without a
// title here keeps its title (the shift and trigonometric keys).
struct ModeKey {
    // A pointer to a member of CalculatorOutlets, so the static table is resolved against
    // m_outlets on each refresh.
    ui::Button* CalculatorOutlets::*key;
    // Index 0 is used with the invert mode off and index 1 with it on; a null title keeps the
    // key's current title.
    const char* title[2];
    const char* image[2];
};

// The size 10 matches the rows listed. A larger size would leave rows with a null member pointer,
// which refreshModeTitles dereferences.
const std::array<ModeKey, 10> modeKeys = {{
    {&CalculatorOutlets::bShift, {nullptr, nullptr}, {"bShift.png", "bUnShift.png"}},
    {&CalculatorOutlets::bSinh, {"sinh", "asinh"}, {"bSinh.png", "bASinh.png"}},
    {&CalculatorOutlets::bCosh, {"cosh", "acosh"}, {"bCosh.png", "bACosh.png"}},
    {&CalculatorOutlets::bTanh, {"tanh", "atanh"}, {"bTanh.png", "bATanh.png"}},
    {&CalculatorOutlets::bLog2, {"log₂", "2^"}, {"bLog2.png", "b2exp.png"}},
    {&CalculatorOutlets::bLn, {"ln", "e^"}, {"bLn.png", "bEexp.png"}},
    {&CalculatorOutlets::bLog, {"log", "10^"}, {"bLog.png", "b10exp.png"}},
    {&CalculatorOutlets::bSin, {nullptr, nullptr}, {"bSin.png", "bASin.png"}},
    {&CalculatorOutlets::bCos, {nullptr, nullptr}, {"bCos.png", "bACos.png"}},
    {&CalculatorOutlets::bTan, {nullptr, nullptr}, {"bTan.png", "bATan.png"}},
}};

} // namespace

void CalculatorViewController::refreshModeTitles() {
    const std::size_t mode = m_modeInvert ? 1 : 0;
    for (const ModeKey& row : modeKeys) {
        ui::Button* key = m_outlets.*row.key;
        // Titles are read as UTF-8 because some, such as "log₂", are not ASCII.
        if (row.title[mode])
            setKeyTitle(key, QString::fromUtf8(row.title[mode]));
        setKeyImage(key, QString::fromLatin1(row.image[mode]));
    }
}

// Only the images for the current modes are preloaded, together with the radian key's picture and
// the separator pictures when the separator has them.
void CalculatorViewController::preloadModeImages() const {
    const std::size_t mode = m_modeInvert ? 1 : 0;
    QStringList names;
    for (const ModeKey& row : modeKeys)
        names << QString::fromLatin1(row.image[mode]);
    names << radianKeyImage(m_modeRadian);
    if (const auto separator = separatorImages(currentDecimalSeparator()))
        names << separator->first << separator->second;
    ui::Image::preloadNamed(names);
}

void CalculatorViewController::refreshTrigTitles() {
    // Inverse functions carry an "a" in front, degree forms a "d" behind.
    const QString prefix = m_modeInvert ? QStringLiteral("a") : QString();
    const QString suffix = m_modeRadian ? QString() : QStringLiteral("d");
    setKeyTitle(m_outlets.bSin, prefix + QStringLiteral("sin") + suffix);
    setKeyTitle(m_outlets.bCos, prefix + QStringLiteral("cos") + suffix);
    setKeyTitle(m_outlets.bTan, prefix + QStringLiteral("tan") + suffix);
}

// Both decimal keys always get the separator as their title, even when pictures are used as well.
void CalculatorViewController::resolveDecimalSeparatorButtons() {
    const QString separator = currentDecimalSeparator();
    setKeyTitle(m_outlets.bDecimalStd, separator);
    setKeyTitle(m_outlets.bDecimalSci, separator);
    const auto images = separatorImages(separator);
    if (!images)
        return; // an unusual separator is shown by its title over the keys as they are
    setKeyImage(m_outlets.bDecimalStd, images->first);
    setKeyImage(m_outlets.bDecimalSci, images->second);
    // The background image is cleared only for the separators that have their own pictures.
    for (ui::Button* key : {m_outlets.bDecimalStd, m_outlets.bDecimalSci})
        if (key)
            key->setBackgroundImage(std::nullopt, Normal);
}
