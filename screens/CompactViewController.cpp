// The compact screen's life cycle, keys and copy and paste.
#include "CompactViewController.h"

#include "Button.h"
#include "CalcDisplayLabel.h"
#include "Calculator.h"
#include "EquationClipboard.h"
#include "Image.h"
#include "Label.h"
#include "LocaleSeparatorCache.h"
#include "Pasteboard.h"
#include "SplitViewInterface.h"
#include "View.h"

#include <array>

namespace {

constexpr ui::ControlState Normal = ui::ControlState::Normal;

// Outlets may be unset, so a missing button is skipped.
void setKeyTitle(ui::Button* button, const QString& title) {
    if (button)
        button->setTitle(title, Normal);
}

} // namespace

// Only the interface builder is made here; the view and its outlets come later, in loadView.
CompactViewController::CompactViewController(Calculator* calculator)
    : m_calculator(calculator), m_interface(std::make_unique<SplitViewInterface>()) {}

CompactViewController::~CompactViewController() = default;

// m_outlets is handed to the interface as it builds the view; the outlet checks elsewhere cover
// any outlet left unset.
void CompactViewController::loadView() {
    setView(m_interface->load(*this, m_outlets));
}

void CompactViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The edit menu's routes: the entry pastes a value; the expression copies itself with
    // its result and pastes only text that evaluates.
    const auto paste = [this](const void* sender) { pasteDisplay(sender); };
    m_outlets.displayLabel->setPasteToSelectorOnObject(paste);
    CalcDisplayLabel* equation = m_outlets.equationLabel;
    equation->setPasteToSelectorOnObject(paste);
    equation->setCanPasteToSelectorOnObject(
        [this](const void* sender) { return canPasteEquation(sender); });
    equation->setCanCopyToSelectorOnObject(
        [this](const void* sender) { return canCopyEquation(sender); });
    equation->setCopyToSelectorOnObject([this](const void* sender) { copyEquation(sender); });
}

// The labels are refreshed each time the screen appears, because another screen may have pressed
// keys on the shared engine meanwhile. The decimal key takes its title from
// currentDecimalSeparator().
void CompactViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    refreshLabels();
    refreshUIButtons();
    updateMemoryIndicator();
    resolveDecimalSeparatorButtons();
}

// The interface sets the outlets' frames from the view's current size; the paged keys are placed
// afterwards, in viewDidLayoutSubviews.
void CompactViewController::viewWillLayoutSubviews() {
    m_interface->layout(m_outlets, view()->bounds().size());
}

void CompactViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    // This runs after the layout pass, so the backspace key's frame, which gives the key height
    // and left edge, is final.
    layoutPagedKeys();
}

// The key's normal-state title is the input sent to the engine, so retitling a key (as
// refreshUIButtons does) changes what it enters. A sender that is not a button enters nothing but
// still refreshes the memory sign.
void CompactViewController::press(ui::Control& sender) {
    const auto* button = dynamic_cast<const ui::Button*>(&sender);
    const std::optional<QString> title = button ? button->titleForState(Normal) : std::nullopt;
    if (title)
        pressWithInput(*title);
    updateMemoryIndicator();
}

void CompactViewController::backspacePressed(ui::Control&) {
    // "<-" is the engine's backspace input; it goes through the same limit check as any key.
    pressWithInput(QStringLiteral("<-"));
}

void CompactViewController::pressWithInput(const QString& input) {
    // When m_expressionLimit refuses the key, neither the engine nor the labels change.
    if (!m_expressionLimit.allowsKey(*m_calculator, input.toStdString()))
        return;
    m_calculator->Press(input.toStdString());
    refreshLabels();
    updateClearButtons();
}

void CompactViewController::updateClearButtons() {
    ui::Button* clear = m_outlets.bClear;
    if (!clear)
        return;
    // The clear key reads C while a number is being entered and AC otherwise. Because press()
    // sends the title, this choice also decides which input the engine receives. The title is set
    // only when it differs.
    const QString shown = clear->titleForState(Normal).value_or(QString());
    const bool entering = m_calculator->IsEnteringNumber();
    if (entering && shown != QLatin1String("C"))
        clear->setTitle(QStringLiteral("C"), Normal);
    else if (!entering && shown != QLatin1String("AC"))
        clear->setTitle(QStringLiteral("AC"), Normal);
}

void CompactViewController::resolveDecimalSeparatorButtons() {
    setKeyTitle(m_outlets.bDecimal, currentDecimalSeparator());
}

void CompactViewController::refreshUIButtons() {
    const CompactOutlets& o = m_outlets;
    // The shift keys' image shows whether the inverse mode is on.
    const QString shift =
        m_modeInvert ? QStringLiteral("bUnShift-Split.png") : QStringLiteral("bShift-Split.png");
    for (ui::Button* key : {o.bShift, o.bShift2})
        if (key)
            key->setBackgroundImage(ui::Image::imageNamed(shift), Normal);
    // One row per key: its title with the inverse mode off, then on.
    const std::pair<ui::Button*, std::array<const char*, 2>> titles[] = {
        {o.bCosh, {"cosh", "acosh"}}, {o.bSinh, {"sinh", "asinh"}}, {o.bTanh, {"tanh", "atanh"}},
        {o.bLog2, {"log₂", "2^"}},    {o.bLn, {"ln", "e^"}},        {o.bLog, {"log", "10^"}},
    };
    // This picks the column of each row; with inverse on, for example, bLn shows "e^".
    const std::size_t mode = m_modeInvert ? 1 : 0;
    for (const auto& [key, title] : titles)
        setKeyTitle(key, QString::fromUtf8(title[mode]));
    // Inverse functions carry an "a" in front, degree forms a "d" behind.
    const QString prefix = m_modeInvert ? QStringLiteral("a") : QString();
    // With inverse on in degrees this gives "acosd"; with inverse off in radians it gives "cos".
    const QString suffix = m_modeRadian ? QString() : QStringLiteral("d");
    setKeyTitle(o.bCos, prefix + QStringLiteral("cos") + suffix);
    setKeyTitle(o.bSin, prefix + QStringLiteral("sin") + suffix);
    setKeyTitle(o.bTan, prefix + QStringLiteral("tan") + suffix);
    // The label shows the mode in force, the key the mode it switches to.
    const QString rad = QStringLiteral("Rad");
    const QString deg = QStringLiteral("Deg");
    if (o.lDegRadMode)
        o.lDegRadMode->setText(m_modeRadian ? rad : deg);
    // In radians the label reads Rad and the key Deg.
    setKeyTitle(o.bToggleRadMode, m_modeRadian ? deg : rad);
}

void CompactViewController::toggleRadianMode(ui::Control&) {
    // Only the key titles change. The engine is not told, and the new titles are what press()
    // sends next.
    m_modeRadian = !m_modeRadian;
    refreshUIButtons();
}

void CompactViewController::toggleInvertMode(ui::Control&) {
    // As with the angle mode, the inverse mode lives only in the titles that press() sends.
    m_modeInvert = !m_modeInvert;
    refreshUIButtons();
}

ui::View* CompactViewController::keyboardEntryAnchor() const {
    return m_outlets.equationLabel;
}

bool CompactViewController::keepsKeyboardFocus(const ui::View& responder) const {
    // True only for the two labels, compared by address.
    return &responder == m_outlets.displayLabel || &responder == m_outlets.equationLabel;
}

// A typed evaluate goes through the same limit check as the = key, then refreshes the memory sign.
void CompactViewController::keyboardEntryEvaluate() {
    pressWithInput(QStringLiteral("="));
    updateMemoryIndicator();
}

// This taps the clear key, so a typed clear sends C or AC according to the title the key shows.
void CompactViewController::keyboardEntryClear() {
    if (m_outlets.bClear)
        press(*m_outlets.bClear);
}

QString CompactViewController::equationText() const {
    // The text is empty when the label is not loaded, which canCopyEquation treats as not
    // copyable.
    return m_outlets.equationLabel ? m_outlets.equationLabel->text() : QString();
}

bool CompactViewController::canCopyEquation(const void*) const {
    return EquationClipboard::canCopyEquation(equationText());
}

void CompactViewController::copyEquation(const void*) {
    EquationClipboard::copyEquation(equationText());
}

bool CompactViewController::canPasteEquation(const void*) const {
    return EquationClipboard::canPasteEquation();
}

void CompactViewController::pasteDisplay(const void*) {
    // This reads the general pasteboard; when it holds no text, the engine is left unchanged.
    pasteDisplayValue(ui::Pasteboard::general().string());
}

void CompactViewController::pasteDisplayValue(const std::optional<QString>& text) {
    if (!text)
        return;
    // The engine call is handed to m_expressionLimit together with the text, so the limit decides
    // around it; the labels are refreshed afterwards in any case.
    m_expressionLimit.enterText(*m_calculator, *text,
                                [&] { m_calculator->PasteText(text->toStdString()); });
    refreshLabels();
}

void CompactViewController::appendExpression(const std::optional<QString>& text) {
    // Without a text the engine would clear the entry; nothing is appended instead.
    if (!text || text->isEmpty())
        return;
    // Same path as pasting, but the text is appended to the expression instead of replacing the
    // entry.
    m_expressionLimit.enterText(*m_calculator, *text,
                                [&] { m_calculator->AppendExpression(text->toStdString()); });
    refreshLabels();
}

void CompactViewController::showCalculatorState() {
    refreshLabels();
    updateMemoryIndicator();
}

void CompactViewController::refreshLabels() {
    // Both labels are rewritten from the engine's strings; unset labels are skipped.
    if (m_outlets.displayLabel)
        m_outlets.displayLabel->setText(QString::fromStdString(m_calculator->DisplayString()));
    if (m_outlets.equationLabel)
        m_outlets.equationLabel->setText(QString::fromStdString(m_calculator->EquationString()));
}

void CompactViewController::updateMemoryIndicator() {
    // The memory sign is hidden while the engine holds no memory.
    if (m_outlets.lMemoryIndicator)
        m_outlets.lMemoryIndicator->setHidden(!m_calculator->HasMemory());
}
