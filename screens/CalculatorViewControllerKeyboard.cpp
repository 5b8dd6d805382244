// The hardware keyboard and copy and paste on the display labels.
#include "CalculatorViewController.h"

#include "CalcDisplayLabel.h"
#include "EqDigit.h"
#include "EqParser.h"
#include "KeyboardEntryTarget.h"
#include "PaintingView.h"

#include <MenuController.h>
#include <Pasteboard.h>

namespace {

// The pasteboard's text, when it holds one that is not empty.
std::optional<QString> pastedText() {
    // Text that is present but empty is treated as no text.
    std::optional<QString> text = ui::Pasteboard::general().string();
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

// True only when the parser evaluates the text; the QString goes to the parser as UTF-8 via
// toStdString.
bool evaluates(const QString& text) {
    EqParser parser(text.toStdString());
    return parser.Evaluate();
}

} // namespace

// Both entry labels get paste only. Both expression labels also get copy, plus the can-paste and
// can-copy checks that decide whether those menu items are enabled. All four labels ask the
// keyboard helper to check soon when they lose their highlight. Absent labels are skipped.
void CalculatorViewController::routeDisplayLabels() {
    const auto paste = [this](const void* sender) { pasteDisplay(sender); };
    for (CalcDisplayLabel* label : {m_outlets.displayLabel, m_outlets.displayLabelStd})
        if (label)
            label->setPasteToSelectorOnObject(paste);
    for (CalcDisplayLabel* label : {m_outlets.equationLabel, m_outlets.equationLabelStd}) {
        if (!label)
            continue;
        label->setPasteToSelectorOnObject(paste);
        label->setCanPasteToSelectorOnObject(
            [this](const void* sender) { return canPasteEquation(sender); });
        label->setCanCopyToSelectorOnObject(
            [this](const void* sender) { return canCopyEquation(sender); });
        label->setCopyToSelectorOnObject([this](const void* sender) { copyEquation(sender); });
    }
    for (CalcDisplayLabel* label : {m_outlets.displayLabel, m_outlets.equationLabel,
                                    m_outlets.displayLabelStd, m_outlets.equationLabelStd})
        if (label)
            label->setWillLoseHighlight([this] { m_keyboard.checkSoon(); });
}

bool CalculatorViewController::canCopyEquation(const void*) const {
    // Both expression labels always show the same text.
    return m_outlets.equationLabel && !m_outlets.equationLabel->text().isEmpty() &&
           evaluates(m_outlets.equationLabel->text());
}

void CalculatorViewController::copyEquation(const void*) {
    if (!m_outlets.equationLabel || m_outlets.equationLabel->text().isEmpty())
        return;
    // The text is parsed a second time here, because the evaluated parser supplies both the
    // normalized expression and the result written as "expression = result".
    EqParser parser(m_outlets.equationLabel->text().toStdString());
    if (!parser.Evaluate())
        return;
    ui::Pasteboard::general().setString(
        QStringLiteral("%1 = %2").arg(QString::fromStdString(parser.ToString()),
                                      QString::fromStdString(parser.Result()->ToString(20))));
}

// Paste on an expression label is offered only when the pasteboard holds non-empty text that
// evaluates.
bool CalculatorViewController::canPasteEquation(const void*) const {
    const std::optional<QString> text = pastedText();
    return text && evaluates(*text);
}

void CalculatorViewController::pasteDisplay(const void*) {
    // The raw pasteboard string, possibly absent or empty, is passed on as it is; the empty-text
    // filter of pastedText does not apply on this path.
    pasteDisplayValue(ui::Pasteboard::general().string());
}

// The first entry label is preferred, and the standard one is used only when the first is absent.
CalcDisplayLabel* CalculatorViewController::entryLabel() const {
    return m_outlets.displayLabel ? m_outlets.displayLabel : m_outlets.displayLabelStd;
}

std::vector<ui::KeyCommand> CalculatorViewController::keyCommands() const {
    // const_cast lets the returned callbacks call non-const handlers from this const query.
    auto* self = const_cast<CalculatorViewController*>(this);
    // Escape is always the first command and is kept even when a presentation covers the screen.
    std::vector<ui::KeyCommand> commands{{ui::KeyCommand::inputEscape, ui::KeyModifiers::None,
                                          [self] { self->keyboardButtonEscape(); }}};
    if (m_keyboard.isCoveredByPresentation())
        return commands;
    // With the focus on no label, the keys copy and paste as the entry label's menu would:
    // the label of the screen the keys act on.
    const KeyboardEntryTarget* target = m_keyboard.target();
    // The entry target's label is used when there is a target, and entryLabel otherwise; if
    // neither yields a label, no copy or paste keys are added.
    if (CalcDisplayLabel* label = target ? target->keyboardEntryDisplayLabel() : entryLabel())
        for (ui::KeyCommand& command : label->keyCommands())
            commands.push_back(std::move(command));
    // With the notes open, the drawing's undo and redo, as the erase menu offers them.
    if (PaintingView* notes = m_outlets.vNotesPainting; notes && m_sidePanels.isNotesOpen()) {
        // Control-Z and Control-Shift-Z check canUndo and canRedo when pressed, not when the list
        // is built, because the drawing can change in between.
        commands.push_back({"z", ui::KeyModifiers::Control, [notes] {
                                if (notes->canUndo())
                                    notes->undo();
                            }});
        commands.push_back({"z", ui::KeyModifiers::Control | ui::KeyModifiers::Shift, [notes] {
                                if (notes->canRedo())
                                    notes->redo();
                            }});
    }
    return commands;
}

void CalculatorViewController::listenForHardwareKeyboardInput() {
    m_keyboard.listenForHardwareKeyboardInput();
}

bool CalculatorViewController::checkForHardwareKeyboardListening() {
    return m_keyboard.checkForHardwareKeyboardListening();
}

ui::View* CalculatorViewController::getFirstResponder(ui::View* view) {
    return KeyboardEntry::getFirstResponder(view);
}

void CalculatorViewController::hiddenTextDidChange() {
    m_keyboard.hiddenTextDidChange();
}

void CalculatorViewController::backspacePressed() {
    // Through the screen's own rule, which may ignore typing now.
    hiddenTextDidChange();
}

void CalculatorViewController::showKeyboardEntryView() {
    m_keyboard.showKeyboardEntryView();
}

void CalculatorViewController::dismissKeyboardEntryView() {
    m_keyboard.dismissKeyboardEntryView();
}

void CalculatorViewController::keyboardEntryFinished() {
    m_keyboard.keyboardEntryFinished();
}

void CalculatorViewController::keyboardEntryCanceled() {
    m_keyboard.keyboardEntryCanceled();
}

void CalculatorViewController::keyboardButtonEscape() {
    m_keyboard.keyboardButtonEscape();
}
