#pragma once

#include "EditableText.h"
#include "LayoutManager.h"
#include "ScrollView.h"
#include "TextContainer.h"
#include "TextInputTraits.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class Timer;

namespace ui {

class TextViewDelegate;

inline const QString UITextViewTextDidChangeNotification =
    QStringLiteral("UITextViewTextDidChangeNotification");

// Multi-line text that scrolls, optionally editable, with the editing of a desktop
// text field: a caret and a selection (Shift with the arrows, Home and End; the mouse
// by dragging, a double click takes a word; Ctrl+A), moves by word (Ctrl+Left and
// Right), typing, Backspace and Delete, cut, copy and paste with the system clipboard.
// Each change is asked of the delegate first and reported after. The text is laid out
// by a layout manager in a text container, which may be one of the caller's own that
// cuts lines short. The wheel scrolls; dragging selects.
//
// Stand-in limits: no on-screen keyboard (so no keyboard notifications, and the text
// input traits change nothing).
class TextView : public ScrollView, public TextInputTraits {
public:
    explicit TextView(const QRectF& frame, std::unique_ptr<TextContainer> container = nullptr);
    ~TextView() override;

    [[nodiscard]] const QString& text() const { return m_editing.text(); }
    // Replaces the text without asking the delegate or posting a change.
    void setText(const QString& text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont& font);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    [[nodiscard]] bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    [[nodiscard]] bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    [[nodiscard]] TextRange selectedRange() const { return m_editing.selectedRange(); }
    void setSelectedRange(const TextRange& range);

    [[nodiscard]] TextViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextViewDelegate* delegate);
    [[nodiscard]] TextContainer& textContainer() const { return *m_container; }
    [[nodiscard]] LayoutManager& layoutManager() { return m_layout; }
    // Lays the whole text out again now (after the container's areas changed).
    void relayoutText();
    [[nodiscard]] QRectF caretRect() const;

    [[nodiscard]] bool canBecomeFirstResponder() const override {
        return m_editable || m_selectable;
    }
    void firstResponderStatusChanged() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    [[nodiscard]] bool hasText() const override { return !text().isEmpty(); }
    [[nodiscard]] std::vector<KeyCommand> keyCommands() const override;
    [[nodiscard]] bool canPerformActionWithSender(const std::string& action,
                                                  const void* sender) const override;
    bool performActionWithSender(const std::string& action, const void* sender) override;
    void paste();
    void copy();
    void cut();
    void selectAll();
    void deleteForward();

    void draw(QPainter& painter) const override;

    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, Event* event) override;

    // Two presses closer than this in time and distance make a double click.
    static constexpr double doubleClickInterval = 0.4;
    static constexpr double doubleClickDistance = 4;
    // Characters laid out at most beyond those in view in one turn of the run loop, and the
    // pause between two such turns, which lets the window paint and take input between them
    // (work due at once runs in the same turn).
    static constexpr int laidOutAtATime = 10000;
    static constexpr double layoutPause = 0.001;

protected:
    void boundsSizeChanged() override;

private:
    void edit(bool changed);
    void moveCaret(int index);
    // After a change of the selection made by a key or the mouse.
    void selectionMoved();
    [[nodiscard]] std::vector<KeyCommand> caretKeyCommands();
    [[nodiscard]] std::vector<KeyCommand> clipboardKeyCommands();
    [[nodiscard]] int lineEdgeIndex(int direction) const;
    void drawSelection(QPainter& painter) const;
    [[nodiscard]] bool takesTheMouse() const;
    void updateContentSize();
    void layOutShownText();
    void scheduleLayout();
    [[nodiscard]] EditableText::ShouldChange question();

    std::unique_ptr<TextContainer> m_container;
    LayoutManager m_layout;
    EditableText m_editing;
    QFont m_font;
    QColor m_textColor = Qt::black;
    TextViewDelegate* m_delegate = nullptr;
    bool m_editable = true;
    bool m_selectable = true;
    bool m_mouseSelecting = false;
    double m_lastPressTime = -1;
    // Lays out the rest of a long text while the run loop turns.
    std::shared_ptr<Timer> m_layoutTimer;
    QPointF m_lastPressPoint;
};

} // namespace ui
