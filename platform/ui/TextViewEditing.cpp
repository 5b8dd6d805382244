// The desktop editing of a text view: its keys, the mouse, and how the caret and the
// selection are drawn. The text and the selection themselves live in EditableText.
#include "TextView.h"

#include "Touch.h"

#include <QPainter>

#include <cmath>

namespace ui {
namespace {

const QColor caretColor(0, 122, 255);
const QColor selectionColor(179, 215, 255);

constexpr KeyModifiers None = KeyModifiers::None;
constexpr KeyModifiers Shift = KeyModifiers::Shift;
constexpr KeyModifiers Control = KeyModifiers::Control;

} // namespace

// Neither editable nor selectable means no commands at all. The list is rebuilt on each call:
// caret moves, then clipboard keys, then Return and Delete for editable views. The commands change
// the view, hence the const_cast.
std::vector<KeyCommand> TextView::keyCommands() const {
    if (!m_editable && !m_selectable)
        return {};
    auto* self = const_cast<TextView*>(this);
    std::vector<KeyCommand> commands = self->caretKeyCommands();
    for (KeyCommand& command : self->clipboardKeyCommands())
        commands.push_back(std::move(command));
    if (m_editable) {
        commands.push_back({KeyCommand::inputReturn, None, [self] { self->insertText("\n"); }});
        commands.push_back({KeyCommand::inputDelete, None, [self] { self->deleteForward(); }});
    }
    return commands;
}

// The lambdas capture this or a reference to m_editing, so the commands must not outlive the view.
std::vector<KeyCommand> TextView::caretKeyCommands() {
    std::vector<KeyCommand> commands;
    // Each move comes twice: alone it leaves a caret, with Shift it extends the selection.
    const auto both = [&](const char* input, KeyModifiers plain, auto move) {
        commands.push_back({input, plain, [this, move] {
                                move(Extend::No);
                                selectionMoved();
                            }});
        commands.push_back({input, plain | Shift, [this, move] {
                                move(Extend::Yes);
                                selectionMoved();
                            }});
    };
    EditableText& e = m_editing;
    both(KeyCommand::inputLeftArrow, None, [&e](Extend x) { e.moveLeft(x); });
    both(KeyCommand::inputRightArrow, None, [&e](Extend x) { e.moveRight(x); });
    both(KeyCommand::inputLeftArrow, Control, [&e](Extend x) { e.moveWordLeft(x); });
    both(KeyCommand::inputRightArrow, Control, [&e](Extend x) { e.moveWordRight(x); });
    // Up and Down ask the layout for the index on the neighbouring line, -1 above and 1 below.
    both(KeyCommand::inputUpArrow, None, [this](Extend x) {
        m_editing.moveTo(m_layout.indexOnNeighbourLine(m_editing.caret(), -1), x);
    });
    both(KeyCommand::inputDownArrow, None, [this](Extend x) {
        m_editing.moveTo(m_layout.indexOnNeighbourLine(m_editing.caret(), 1), x);
    });
    both(KeyCommand::inputHome, None, [this](Extend x) { m_editing.moveTo(lineEdgeIndex(-1), x); });
    both(KeyCommand::inputEnd, None, [this](Extend x) { m_editing.moveTo(lineEdgeIndex(1), x); });
    // Ctrl+Home and Ctrl+End go to 0 and to the text's length, whatever the layout has done.
    both(KeyCommand::inputHome, Control, [&e](Extend x) { e.moveTo(0, x); });
    both(KeyCommand::inputEnd, Control,
         [&e](Extend x) { e.moveTo(static_cast<int>(e.text().size()), x); });
    return commands;
}

// These are offered even on a read-only view; cut and paste check m_editable themselves, and
// selectAll checks the flags too.
std::vector<KeyCommand> TextView::clipboardKeyCommands() {
    return {
        {"a", Control, [this] { selectAll(); }},
        {"c", Control, [this] { copy(); }},
        {"x", Control, [this] { cut(); }},
        {"v", Control, [this] { paste(); }},
    };
}

int TextView::lineEdgeIndex(int direction) const {
    // The far left or right of the caret's line, as the layout places it (a million
    // points is beyond any line and still within the layout's fixed-point range).
    const QRectF caret = caretRect();
    const double x = direction < 0 ? -1e6 : 1e6;
    return m_layout.indexForPoint(QPointF(x, caret.center().y()));
}

void TextView::selectAll() {
    if (!m_editable && !m_selectable)
        return;
    m_editing.selectAll();
    setNeedsDisplay();
}

bool TextView::takesTheMouse() const {
    return m_editable || m_selectable;
}

void TextView::touchesBeganWithEvent(const TouchSet& touches, Event* event) {
    if (!takesTheMouse() || touches.empty()) {
        ScrollView::touchesBeganWithEvent(touches, event);
        return;
    }
    const Touch& touch = *touches.front();
    const QPointF point = touch.locationInView(this);
    const QPointF moved = point - m_lastPressPoint;
    // For example, presses at times 1.0 and 1.3, 3 points apart, make a double click; 0.5 apart in
    // time, or 5 points apart, would not.
    const bool doubleClick = m_lastPressTime >= 0 &&
                             touch.timestamp() - m_lastPressTime < doubleClickInterval &&
                             std::hypot(moved.x(), moved.y()) < doubleClickDistance;
    // After a double click the time resets to -1, so a third quick press starts over instead of
    // making another double click.
    m_lastPressTime = doubleClick ? -1 : touch.timestamp();
    m_lastPressPoint = point;
    (void)becomeFirstResponder();
    // Only a single press starts drag selection, so dragging after a double click does not stretch
    // the word selection.
    m_mouseSelecting = !doubleClick;
    if (doubleClick)
        m_editing.selectWordAt(m_layout.indexForPoint(point));
    else
        m_editing.moveTo(m_layout.indexForPoint(point));
    selectionMoved();
}

void TextView::touchesMovedWithEvent(const TouchSet& touches, Event* event) {
    if (!takesTheMouse()) {
        ScrollView::touchesMovedWithEvent(touches, event);
        return;
    }
    if (!m_mouseSelecting || touches.empty())
        return;
    // Extend::Yes keeps the anchor where the press put it and moves only the far end.
    m_editing.moveTo(m_layout.indexForPoint(touches.front()->locationInView(this)), Extend::Yes);
    selectionMoved();
}

void TextView::touchesEndedWithEvent(const TouchSet& touches, Event* event) {
    if (!takesTheMouse()) {
        ScrollView::touchesEndedWithEvent(touches, event);
        return;
    }
    m_mouseSelecting = false;
}

void TextView::touchesCancelledWithEvent(const TouchSet& touches, Event* event) {
    if (!takesTheMouse()) {
        ScrollView::touchesCancelledWithEvent(touches, event);
        return;
    }
    m_mouseSelecting = false;
}

// The selection and the caret are drawn only while the view is first responder.
void TextView::drawSelection(QPainter& painter) const {
    if (!isFirstResponder())
        return;
    // The lines in view are laid out first: a selection that goes on below them is drawn to
    // the bottom of the view, without laying out the lines no one sees.
    (void)m_layout.layOutMore(bounds().bottom(), 0);
    const TextRange range = m_editing.selectedRange();
    // If the selection's start is not yet laid out, nothing is drawn.
    if (!m_layout.isLaidOut(range.location))
        return;
    // An empty range shows a caret only when the view is editable.
    if (range.length == 0) {
        if (m_editable)
            painter.fillRect(caretRect(), caretColor);
        return;
    }
    const QRectF first = m_layout.caretRectForIndex(range.location);
    const int end = range.location + range.length;
    // If the end is not laid out, a zero-size rectangle at x 0 stands in for it, placed at the
    // lower of the view's bottom and the first line's bottom, so the fill runs to the bottom of
    // the view.
    const QRectF last = m_layout.isLaidOut(end)
                            ? m_layout.caretRectForIndex(end)
                            : QRectF(0, std::max(bounds().bottom(), first.bottom()), 0, 0);
    const double right = bounds().width();
    // Caret rectangles whose tops differ by less than half a point count as one line, and a single
    // rectangle spans from first to last.
    if (std::abs(first.top() - last.top()) < 0.5) {
        painter.fillRect(QRectF(QPointF(first.left(), first.top()), last.bottomLeft()),
                         selectionColor);
        return;
    }
    // The rest of the first line, the lines between, and the start of the last line.
    painter.fillRect(QRectF(QPointF(first.left(), first.top()), QPointF(right, first.bottom())),
                     selectionColor);
    // The middle band is drawn only when the two lines are not adjacent.
    if (last.top() > first.bottom())
        painter.fillRect(QRectF(QPointF(0, first.bottom()), QPointF(right, last.top())),
                         selectionColor);
    painter.fillRect(QRectF(QPointF(0, last.top()), last.bottomLeft()), selectionColor);
}

} // namespace ui
