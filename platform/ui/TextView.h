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

namespace ui {

class TextViewDelegate;

inline const QString UITextViewTextDidChangeNotification =
    QStringLiteral("UITextViewTextDidChangeNotification");

// Multi-line text that scrolls, optionally editable: a caret, typing, Backspace, the
// arrow keys, paste (and copy of a selection), each change asked of the delegate
// first and reported after. The text is laid out by a layout manager in a text
// container, which may be one of the caller's own that cuts lines short.
//
// Stand-in limits: no on-screen keyboard (so no keyboard notifications, and the text
// input traits change nothing) and no selecting with the mouse; a selection is made
// by code.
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

    void draw(QPainter& painter) const override;

protected:
    void tappedAt(const QPointF& point) override;
    void boundsSizeChanged() override;

private:
    void edit(bool changed);
    void moveCaret(int index);
    void updateContentSize();
    [[nodiscard]] EditableText::ShouldChange question();

    std::unique_ptr<TextContainer> m_container;
    LayoutManager m_layout;
    EditableText m_editing;
    QFont m_font;
    QColor m_textColor = Qt::black;
    TextViewDelegate* m_delegate = nullptr;
    bool m_editable = true;
    bool m_selectable = true;
};

} // namespace ui
