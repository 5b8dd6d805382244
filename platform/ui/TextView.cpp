#include "TextView.h"

#include "EditAction.h"
#include "Font.h"
#include "Pasteboard.h"
#include "TextContainer.h"
#include "TextViewDelegate.h"

#include "NotificationCenter.h"

#include <QPainter>

namespace ui {
namespace {

const QColor caretColor(0, 122, 255);

std::unique_ptr<TextContainer> tracking(std::unique_ptr<TextContainer> container,
                                        const QSizeF& size) {
    if (container)
        return container;
    auto own = std::make_unique<TextContainer>(size);
    own->setWidthTracksTextView(TrackWidth::On);
    return own;
}

} // namespace

TextView::TextView(const QRectF& frame, std::unique_ptr<TextContainer> container)
    : ScrollView(frame), m_container(tracking(std::move(container), frame.size())),
      m_layout(*m_container), m_font(Font::systemFontOfSize(17)) {
    setBackgroundColor(Qt::white);
    setShowsHorizontalScrollIndicator(false);
    m_layout.setFont(m_font);
    m_layout.setLayoutChangedHandler([this] { updateContentSize(); });
    updateContentSize();
}

TextView::~TextView() {
    m_layout.setLayoutChangedHandler({});
}

void TextView::setText(const QString& text) {
    m_editing.setText(text);
    m_layout.setText(text);
    relayoutText();
}

void TextView::setFont(const QFont& font) {
    m_font = font;
    m_layout.setFont(font);
    relayoutText();
}

void TextView::setTextColor(const QColor& color) {
    m_textColor = color;
    setNeedsDisplay();
}

void TextView::setSelectedRange(const TextRange& range) {
    m_editing.setSelectedRange(range);
    setNeedsDisplay();
}

void TextView::setDelegate(TextViewDelegate* delegate) {
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TextView::relayoutText() {
    m_layout.invalidateLayout();
    m_layout.ensureLayout();
}

void TextView::updateContentSize() {
    setContentSize(QSizeF(bounds().width(), m_layout.usedHeight()));
    setNeedsDisplay();
}

void TextView::boundsSizeChanged() {
    ScrollView::boundsSizeChanged();
    if (m_container->widthTracksTextView() == TrackWidth::On) {
        m_container->setSize(QSizeF(bounds().width(), m_container->size().height()));
        relayoutText();
    }
}

QRectF TextView::caretRect() const {
    const TextRange range = m_editing.selectedRange();
    return m_layout.caretRectForIndex(range.location + range.length);
}

EditableText::ShouldChange TextView::question() {
    return [this](const TextRange& range, const QString& replacement) {
        return !m_delegate || m_delegate->textViewShouldChangeTextInRangeReplacementText(
                                  *this, range, replacement);
    };
}

void TextView::edit(bool changed) {
    setNeedsDisplay();
    if (!changed)
        return;
    m_layout.setText(m_editing.text());
    m_layout.ensureLayout();
    scrollRectToVisible(caretRect(), false);
    if (m_delegate)
        m_delegate->textViewDidChange(*this);
    NotificationCenter::defaultCenter().postNotificationName(UITextViewTextDidChangeNotification,
                                                             this);
}

void TextView::insertText(const std::string& text) {
    if (m_editable)
        edit(m_editing.insert(QString::fromStdString(text), question()));
}

void TextView::deleteBackward() {
    if (m_editable)
        edit(m_editing.deleteBackward(question()));
}

void TextView::paste() {
    const std::optional<QString> pasted = Pasteboard::general().string();
    if (m_editable && pasted && !pasted->isEmpty())
        edit(m_editing.insert(*pasted, question()));
}

void TextView::copy() {
    const TextRange range = m_editing.selectedRange();
    if (range.length > 0)
        Pasteboard::general().setString(text().mid(range.location, range.length));
}

void TextView::moveCaret(int index) {
    m_editing.setCaret(index);
    scrollRectToVisible(caretRect(), false);
    setNeedsDisplay();
}

std::vector<KeyCommand> TextView::keyCommands() const {
    if (!m_editable)
        return {};
    auto* self = const_cast<TextView*>(this);
    const auto caret = [self] {
        return self->selectedRange().location + self->selectedRange().length;
    };
    return {
        {KeyCommand::inputReturn, KeyModifiers::None, [self] { self->insertText("\n"); }},
        {KeyCommand::inputLeftArrow, KeyModifiers::None,
         [self] {
             self->m_editing.moveLeft();
             self->moveCaret(self->selectedRange().location);
         }},
        {KeyCommand::inputRightArrow, KeyModifiers::None,
         [self] {
             self->m_editing.moveRight();
             self->moveCaret(self->selectedRange().location);
         }},
        {KeyCommand::inputUpArrow, KeyModifiers::None,
         [self, caret] { self->moveCaret(self->m_layout.indexOnNeighbourLine(caret(), -1)); }},
        {KeyCommand::inputDownArrow, KeyModifiers::None,
         [self, caret] { self->moveCaret(self->m_layout.indexOnNeighbourLine(caret(), 1)); }},
        {"v", KeyModifiers::Control, [self] { self->paste(); }},
        {"c", KeyModifiers::Control, [self] { self->copy(); }},
    };
}

bool TextView::canPerformActionWithSender(const std::string& action, const void*) const {
    if (action == EditAction::copy)
        return m_editing.selectedRange().length > 0;
    if (action == EditAction::paste) {
        const std::optional<QString> pasted = Pasteboard::general().string();
        return m_editable && pasted && !pasted->isEmpty();
    }
    return false;
}

bool TextView::performActionWithSender(const std::string& action, const void*) {
    if (action == EditAction::copy)
        copy();
    else if (action == EditAction::paste)
        paste();
    else
        return false;
    return true;
}

void TextView::tappedAt(const QPointF& point) {
    if (!m_editable && !m_selectable)
        return;
    (void)becomeFirstResponder();
    moveCaret(m_layout.indexForPoint(point));
}

void TextView::firstResponderStatusChanged() {
    setNeedsDisplay();
}

void TextView::draw(QPainter& painter) const {
    painter.setFont(Font::forDevice(m_font, painter.device()));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_layout.draw(painter, m_textColor, bounds());
    if (m_editable && isFirstResponder())
        painter.fillRect(caretRect(), caretColor);
}

} // namespace ui
