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

// Whether a caret move drags the selection along (Shift held) or leaves a bare caret.
enum class Extend { No, Yes };

// The text of an editing view with its selection (a caret when empty). The selection
// has an anchor, where it began, and a moving end, where the caret is; moves with
// Extend::Yes take only the moving end. Typing, Backspace, Delete and paste go through
// one question: may this range become this text? This class knows nothing of layout:
// moves by line take the index the layout found.
class EditableText {
public:
    using ShouldChange = std::function<bool(const TextRange& range, const QString& replacement)>;

    [[nodiscard]] const QString& text() const { return m_text; }
    // Without asking; the caret goes to the end.
    void setText(const QString& text);
    [[nodiscard]] TextRange selectedRange() const;
    void setSelectedRange(const TextRange& range);
    // The moving end of the selection (the caret when nothing is selected).
    [[nodiscard]] int caret() const { return m_caret; }
    [[nodiscard]] QString selectedText() const;

    // Each replaces the selection (Backspace and Delete with nothing selected: the
    // character before or after the caret) when `shouldChange` agrees; true when the
    // text changed.
    [[nodiscard]] bool insert(const QString& text, const ShouldChange& shouldChange);
    [[nodiscard]] bool deleteBackward(const ShouldChange& shouldChange);
    [[nodiscard]] bool deleteForward(const ShouldChange& shouldChange);

    // Caret movement by one character; without Extend a selection collapses to its
    // start or end.
    void moveLeft(Extend extend = Extend::No);
    void moveRight(Extend extend = Extend::No);
    // By word: to the start of this or the previous word, to the end of this or the
    // next one. A word is a run of letters and digits; any other visible character
    // is a word of its own.
    void moveWordLeft(Extend extend = Extend::No);
    void moveWordRight(Extend extend = Extend::No);
    void moveTo(int index, Extend extend = Extend::No);
    void setCaret(int index) { moveTo(index); }
    void selectAll();
    // Selects the word at `index` (the one after it when it sits between two).
    void selectWordAt(int index);

    [[nodiscard]] static int previousWordStart(const QString& text, int index);
    [[nodiscard]] static int nextWordEnd(const QString& text, int index);

private:
    [[nodiscard]] bool replace(const TextRange& range, const QString& text,
                               const ShouldChange& shouldChange);
    [[nodiscard]] int clamped(int index) const;

    QString m_text;
    int m_anchor = 0;
    int m_caret = 0;
};

} // namespace ui
