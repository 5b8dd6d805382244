#pragma once

#include <QString>

#include <functional>

namespace ui {

// A stretch of text in UTF-16 units, as text views and fields count.
struct TextRange {
    int location = 0;
    int length = 0;
    bool operator==(const TextRange&) const = default;
};

// The text of an editing view with its selection (a caret when empty). Typing,
// Backspace and paste go through one question: may this range become this text?
class EditableText {
public:
    using ShouldChange = std::function<bool(const TextRange& range, const QString& replacement)>;

    [[nodiscard]] const QString& text() const { return m_text; }
    // Without asking; the caret goes to the end.
    void setText(const QString& text);
    [[nodiscard]] TextRange selectedRange() const { return m_selection; }
    void setSelectedRange(const TextRange& range);

    // Each replaces the selection (Backspace with nothing selected: the character
    // before the caret) when `shouldChange` agrees; true when the text changed.
    [[nodiscard]] bool insert(const QString& text, const ShouldChange& shouldChange);
    [[nodiscard]] bool deleteBackward(const ShouldChange& shouldChange);
    // Caret movement by one character; a selection collapses to its start or end.
    void moveLeft();
    void moveRight();
    void setCaret(int index);

private:
    [[nodiscard]] bool replace(const TextRange& range, const QString& text,
                               const ShouldChange& shouldChange);

    QString m_text;
    TextRange m_selection;
};

} // namespace ui
