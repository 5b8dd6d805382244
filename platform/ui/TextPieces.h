#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

class QTextLayout;
class QTextLine;

namespace ui {

// One stretch of a paragraph with its own layout. The layout may hold one line more than
// `lines`: the last line, cut short by the piece's end, is laid out again by the next piece.
struct TextPiece {
    TextPiece();
    ~TextPiece();
    TextPiece(TextPiece&&) noexcept;
    TextPiece& operator=(TextPiece&&) noexcept;

    int start = 0; // index of the piece's first character in the whole text
    std::unique_ptr<QTextLayout> layout;
    int lines = 0;
    double top = 0;
    double bottom = 0;
};

// Lays out paragraphs in pieces of bounded length. Qt shapes a whole paragraph before its first
// line and looks for a word boundary from each line's start to the end of the word, so a long
// paragraph cost its length on every layout and an unbroken word of a million characters the
// square of it. Each piece starts where a line of the whole paragraph starts and its last line
// is laid out again by the next piece, so the lines are those of the whole paragraph, at a cost
// that grows with the lines laid out.
class TextPieces {
public:
    // Gives the line that starts at `index` of the text its width and position for a top
    // proposed at `y`, and answers the top of the line below it.
    using PlaceLine = std::function<double(QTextLine& line, int index, double y)>;

    // `font` is the device font, `option` the wrapping of every piece.
    TextPieces(const QString& text, const QFont& font, const QTextOption& option, PlaceLine place);

    // Lays out the lines of the paragraph from `start` (a line start) to `end` (the end of
    // the paragraph) from `y` down, until the paragraph ends or a piece reaches down to
    // `stopAt` (0 = no limit). Leaves `start` at the first character not laid out (`end` when
    // done) and `y` below the last line.
    void layOut(int& start, int end, double& y, double stopAt,
                std::vector<TextPiece>& pieces) const;

    // Characters laid out at a time; more where a single line holds more.
    static constexpr int pieceLength = 4096;

private:
    // The piece of `length` characters from `start`; `consumed` tells how many of them its
    // lines hold.
    [[nodiscard]] TextPiece piece(int start, int length, bool last, double& y, int& consumed) const;

    const QString& m_text;
    QFont m_font;
    QTextOption m_option;
    PlaceLine m_place;
};

} // namespace ui
