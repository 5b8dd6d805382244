/*
 * Runs a scrolling text view whose text is held both by the editable text model and by the layout
 * manager. Layout is lazy: the lines in view plus a bounded stretch are laid out at once, and the
 * rest in chunks from a one-shot timer that schedules itself again. The layout's change handler
 * and each layout pass keep the content size equal to the height used so far. Each edit asks the
 * delegate, then edit() updates the layout, scrolls the caret into view, and reports to the
 * delegate and the notification center.
 */
#include "TextView.h"

#include "EditAction.h"
#include "Font.h"
#include "Pasteboard.h"
#include "TextContainer.h"
#include "TextViewDelegate.h"

#include "NotificationCenter.h"
#include "Timer.h"

#include <QPainter>

namespace ui {
namespace {

// The caller's container is used as given. Otherwise the view makes one of the frame's size that
// follows the view's width.
std::unique_ptr<TextContainer> tracking(std::unique_ptr<TextContainer> container,
                                        const QSizeF& size) {
    if (container)
        return container;
    auto own = std::make_unique<TextContainer>(size);
    own->setWidthTracksTextView(TrackWidth::On);
    return own;
}

} // namespace

// m_container is declared before m_layout, so it is built first and m_layout can bind to
// *m_container.
TextView::TextView(const QRectF& frame, std::unique_ptr<TextContainer> container)
    : ScrollView(frame), m_container(tracking(std::move(container), frame.size())),
      m_layout(*m_container), m_font(Font::systemFontOfSize(17)) {
    setBackgroundColor(Qt::white);
    setShowsHorizontalScrollIndicator(false);
    m_layout.setFont(m_font);
    // The handler captures this; the destructor clears it.
    m_layout.setLayoutChangedHandler([this] { updateContentSize(); });
    updateContentSize();
}

// Clears the handler and stops the pending timer so that neither calls into a destroyed view.
TextView::~TextView() {
    m_layout.setLayoutChangedHandler({});
    if (m_layoutTimer)
        m_layoutTimer->invalidate();
}

// The model and the layout get the same text. This bypasses edit(), so neither the delegate nor
// the notification center hears of it.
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
    layOutShownText();
}

// The lines in view and a bounded stretch more are laid out at once; a long text's rest is
// laid out a stretch at a time while the run loop turns, so that no turn takes long.
void TextView::layOutShownText() {
    // A view without room shows nothing: its text is laid out when it gets some.
    if (bounds().isEmpty()) {
        updateContentSize();
        return;
    }
    // A false answer is taken to mean text is still left, so the timer carries on from where this
    // pass stopped.
    if (!m_layout.layOutMore(bounds().bottom(), laidOutAtATime))
        scheduleLayout();
    updateContentSize();
}

// At most one timer is pending: a valid timer already queued will do the work.
void TextView::scheduleLayout() {
    if (m_layoutTimer && m_layoutTimer->isValid())
        return;
    m_layoutTimer =
        Timer::scheduledTimerWithTimeInterval(layoutPause, TimerRepeat::Once, [this](Timer& timer) {
            // The timer invalidates itself first, so the isValid check in scheduleLayout lets the
            // next chunk be scheduled. A stop of 0 removes the limit of the view's bottom. With
            // empty bounds the chain stops, and a later resize lays the text out again.
            timer.invalidate();
            if (!bounds().isEmpty() && !m_layout.layOutMore(0, laidOutAtATime))
                scheduleLayout();
        });
}

// The width follows the bounds, so there is nothing to scroll sideways. The height is the layout's
// used height, which grows as the chunks arrive.
void TextView::updateContentSize() {
    setContentSize(QSizeF(bounds().width(), m_layout.usedHeight()));
    setNeedsDisplay();
}

// Only a container that tracks the width follows the view; it keeps its height.
void TextView::boundsSizeChanged() {
    ScrollView::boundsSizeChanged();
    if (m_container->widthTracksTextView() == TrackWidth::On) {
        m_container->setSize(QSizeF(bounds().width(), m_container->size().height()));
        relayoutText();
    }
}

QRectF TextView::caretRect() const {
    return m_layout.caretRectForIndex(m_editing.caret());
}

EditableText::ShouldChange TextView::question() {
    return [this](const TextRange& range, const QString& replacement) {
        return !m_delegate || m_delegate->textViewShouldChangeTextInRangeReplacementText(
                                  *this, range, replacement);
    };
}

// The layout must take the new text before caretRect, which reads the layout's positions.
void TextView::edit(bool changed) {
    setNeedsDisplay();
    if (!changed)
        return;
    m_layout.setText(m_editing.text());
    layOutShownText();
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

void TextView::deleteForward() {
    if (m_editable)
        edit(m_editing.deleteForward(question()));
}

void TextView::paste() {
    const std::optional<QString> pasted = Pasteboard::general().string();
    if (m_editable && pasted && !pasted->isEmpty())
        edit(m_editing.insert(*pasted, question()));
}

void TextView::copy() {
    if (m_editing.selectedRange().length > 0)
        Pasteboard::general().setString(m_editing.selectedText());
}

// The text is captured before it is deleted, and the clipboard is set only if the delegate let the
// deletion happen.
void TextView::cut() {
    if (!m_editable || m_editing.selectedRange().length == 0)
        return;
    const QString cutText = m_editing.selectedText();
    const bool changed = m_editing.deleteBackward(question());
    if (changed)
        Pasteboard::general().setString(cutText);
    edit(changed);
}

void TextView::moveCaret(int index) {
    m_editing.setCaret(index);
    selectionMoved();
}

void TextView::selectionMoved() {
    scrollRectToVisible(caretRect(), false);
    setNeedsDisplay();
}

// Copy is offered even when the view is not editable. Cut is never offered as an action.
bool TextView::canPerformActionWithSender(const std::string& action, const void*) const {
    if (action == EditAction::copy)
        return m_editing.selectedRange().length > 0;
    if (action == EditAction::paste) {
        const std::optional<QString> pasted = Pasteboard::general().string();
        return m_editable && pasted && !pasted->isEmpty();
    }
    return false;
}

// This does not check canPerformActionWithSender, but paste still guards on editability and the
// clipboard by itself.
bool TextView::performActionWithSender(const std::string& action, const void*) {
    if (action == EditAction::copy)
        copy();
    else if (action == EditAction::paste)
        paste();
    else
        return false;
    return true;
}

void TextView::firstResponderStatusChanged() {
    setNeedsDisplay();
}

void TextView::draw(QPainter& painter) const {
    painter.setFont(Font::forDevice(m_font, painter.device()));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The selection is painted before the text, so the glyphs lie on top of it.
    drawSelection(painter);
    m_layout.draw(painter, m_textColor, bounds());
}

} // namespace ui
