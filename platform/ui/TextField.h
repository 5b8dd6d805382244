#pragma once

#include "Control.h"
#include "EditableText.h"
#include "TextInputTraits.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace ui {

class TextFieldDelegate;

// One line of editable text: a caret, typing, Backspace, the arrow keys and paste,
// each change asked of the delegate first; after a change the field sends its
// value-changed actions and posts UITextFieldTextDidChangeNotification. A tap makes
// it the first responder. Text wider than the field scrolls to keep the caret seen.
class TextField : public Control, public TextInputTraits {
public:
    TextField();
    explicit TextField(const QRectF& frame);

    [[nodiscard]] const QString& text() const { return m_editing.text(); }
    void setText(const QString& text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont& font);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    [[nodiscard]] TextRange selectedRange() const { return m_editing.selectedRange(); }
    void setSelectedRange(const TextRange& range);
    [[nodiscard]] TextFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    [[nodiscard]] bool canBecomeFirstResponder() const override { return isEnabled(); }
    void firstResponderStatusChanged() override { setNeedsDisplay(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    [[nodiscard]] bool hasText() const override { return !text().isEmpty(); }
    [[nodiscard]] std::vector<KeyCommand> keyCommands() const override;
    [[nodiscard]] bool canPerformActionWithSender(const std::string& action,
                                                  const void* sender) const override;
    bool performActionWithSender(const std::string& action, const void* sender) override;
    void paste();

    void draw(QPainter& painter) const override;

protected:
    void touchUpInside() override { (void)becomeFirstResponder(); }

private:
    void edit(bool changed);
    [[nodiscard]] double scrollForCaret(const QFontMetricsF& metrics) const;
    [[nodiscard]] EditableText::ShouldChange question();

    EditableText m_editing;
    QFont m_font;
    QColor m_textColor = Qt::black;
    TextFieldDelegate* m_delegate = nullptr;
};

} // namespace ui
