/*
 * Runs a single-line text field. Setters store a value and ask for a redraw. Typing, Backspace and
 * paste go through the editable text together with a callback that asks the delegate, and edit()
 * redraws and notifies only when the text really changed. Key commands and the paste action lead
 * into those same paths. Drawing shifts the text left by however far the caret would pass the
 * inset box, so the caret stays in sight.
 */
#include "TextField.h"

#include "EditAction.h"
#include "Font.h"
#include "Pasteboard.h"
#include "TextFieldDelegate.h"

#include "NotificationCenter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {
namespace {

// The horizontal margin on each side of the text. Drawing and scrollForCaret both use it, so the
// caret they compute lands in the same place.
constexpr double inset = 2.0;

} // namespace

TextField::TextField() : m_font(Font::systemFontOfSize(17)) {}

TextField::TextField(const QRectF& frame) : TextField() {
    setFrame(frame);
}

void TextField::setText(const QString& text) {
    m_editing.setText(text);
    setNeedsDisplay();
}

void TextField::setFont(const QFont& font) {
    m_font = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const QColor& color) {
    m_textColor = color;
    setNeedsDisplay();
}

void TextField::setSelectedRange(const TextRange& range) {
    m_editing.setSelectedRange(range);
    setNeedsDisplay();
}

// It redraws in any case, but only a real change sends value-changed actions and posts the
// notification, so an edit the delegate refused stays silent.
void TextField::edit(bool changed) {
    setNeedsDisplay();
    if (!changed)
        return;
    sendActionsForControlEvent(ControlEvent::ValueChanged);
    NotificationCenter::defaultCenter().postNotificationName(UITextFieldTextDidChangeNotification,
                                                             this);
}

// The callback that EditableText runs before each change. With no delegate every change is
// allowed. It captures this, so it must not be kept beyond the field's life.
EditableText::ShouldChange TextField::question() {
    return [this](const TextRange& range, const QString& replacement) {
        return !m_delegate || m_delegate->textFieldShouldChangeCharactersInRangeReplacementString(
                                  *this, range, replacement);
    };
}

void TextField::insertText(const std::string& text) {
    edit(m_editing.insert(QString::fromStdString(text), question()));
}

void TextField::deleteBackward() {
    edit(m_editing.deleteBackward(question()));
}

// A missing or empty clipboard does nothing. Pasting goes through insertText, so the delegate may
// still refuse it.
void TextField::paste() {
    const std::optional<QString> pasted = Pasteboard::general().string();
    if (pasted && !pasted->isEmpty())
        insertText(pasted->toStdString());
}

std::vector<KeyCommand> TextField::keyCommands() const {
    // The commands run later and change the field, so they hold a non-const pointer to it. They
    // must not outlive the field.
    auto* self = const_cast<TextField*>(this);
    return {
        {KeyCommand::inputReturn, KeyModifiers::None,
         [self] {
             // The delegate's answer is discarded: Return neither inserts text nor moves focus
             // here.
             if (self->m_delegate)
                 (void)self->m_delegate->textFieldShouldReturn(*self);
         }},
        {KeyCommand::inputLeftArrow, KeyModifiers::None,
         [self] {
             self->m_editing.moveLeft();
             self->setNeedsDisplay();
         }},
        {KeyCommand::inputRightArrow, KeyModifiers::None,
         [self] {
             self->m_editing.moveRight();
             self->setNeedsDisplay();
         }},
        {"v", KeyModifiers::Control, [self] { self->paste(); }},
    };
}

// Paste is the only action offered, and only while the clipboard holds non-empty text.
bool TextField::canPerformActionWithSender(const std::string& action, const void*) const {
    if (action != EditAction::paste)
        return false;
    const std::optional<QString> pasted = Pasteboard::general().string();
    return pasted && !pasted->isEmpty();
}

bool TextField::performActionWithSender(const std::string& action, const void*) {
    if (action != EditAction::paste)
        return false;
    paste();
    return true;
}

// The caret's x is the advance of the text up to the selection's end. For example, with the caret
// at 250 and a field 204 wide, room is 200 and the shift is 50, which puts the caret at the right
// edge of the box.
double TextField::scrollForCaret(const QFontMetricsF& metrics) const {
    const TextRange range = m_editing.selectedRange();
    const double caret = metrics.horizontalAdvance(text().left(range.location + range.length));
    const double room = bounds().width() - 2 * inset;
    return caret > room ? caret - room : 0.0;
}

void TextField::draw(QPainter& painter) const {
    const QFont font = Font::forDevice(m_font, painter.device());
    const QRectF box = bounds().adjusted(inset, 0, -inset, 0);
    // If the insets leave no width or height, nothing is drawn.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    painter.setClipRect(bounds(), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(m_textColor);
    const QFontMetricsF metrics(font, painter.device());
    const double shift = scrollForCaret(metrics);
    // Centers the glyphs vertically: the baseline sits half of (ascent minus descent) below the
    // box's middle.
    const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(box.left() - shift, baseline), text());
    // The caret is drawn only while the field is first responder. It is 2 points wide and sits at
    // the same shifted x as the text.
    if (isFirstResponder()) {
        const TextRange range = m_editing.selectedRange();
        const double x = box.left() - shift +
                         metrics.horizontalAdvance(text().left(range.location + range.length));
        painter.fillRect(QRectF(x, box.center().y() - metrics.height() / 2, 2, metrics.height()),
                         QColor(0, 122, 255));
    }
}

} // namespace ui
