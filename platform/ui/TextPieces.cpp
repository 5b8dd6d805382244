#include "TextPieces.h"

#include "WrappedText.h"

#include <QTextLayout>

namespace ui {
namespace {

// Longer than any line of the interface can hold. Qt looks for a word boundary from the
// line's start to the word's end on every line, so a piece with a run this long (a pasted
// megabyte of digits) breaks anywhere instead.
constexpr qsizetype longestWord = 512;

bool hasOverlongWord(QStringView piece) {
    qsizetype run = 0;
    for (const QChar c : piece) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestWord)
            return true;
    }
    return false;
}

} // namespace

TextPiece::TextPiece() = default;
TextPiece::~TextPiece() = default;
TextPiece::TextPiece(TextPiece&&) noexcept = default;
TextPiece& TextPiece::operator=(TextPiece&&) noexcept = default;

TextPieces::TextPieces(const QString& text, const QFont& font, const QTextOption& option,
                       PlaceLine place)
    : m_text(text), m_font(font), m_option(option), m_place(std::move(place)) {}

void TextPieces::layOut(int& start, int end, double& y, double stopAt,
                        std::vector<TextPiece>& pieces) const {
    const bool wraps = m_option.wrapMode() != QTextOption::NoWrap;
    int length = pieceLength;
    do {
        const int taken = wraps ? std::min(end - start, length) : end - start;
        const bool last = start + taken == end;
        const double top = y;
        int consumed = 0;
        TextPiece next = piece(start, taken, last, y, consumed);
        if (next.lines == 0 && !last) {
            // One line holds the whole piece: a longer one shows where it ends.
            length *= 2;
            continue;
        }
        next.top = top;
        next.bottom = y;
        start += consumed;
        pieces.push_back(std::move(next));
        if (stopAt > 0 && y >= stopAt)
            return;
    } while (start < end);
}

TextPiece TextPieces::piece(int start, int length, bool last, double& y, int& consumed) const {
    TextPiece piece;
    piece.start = start;
    const QString text = m_text.mid(start, length);
    piece.layout = std::make_unique<QTextLayout>(text, m_font, WrappedText::layoutDevice());
    piece.layout->setCacheEnabled(true);
    QTextOption option = m_option;
    if (option.wrapMode() != QTextOption::NoWrap && hasOverlongWord(text))
        option.setWrapMode(QTextOption::WrapAnywhere);
    piece.layout->setTextOption(option);
    piece.layout->beginLayout();
    for (QTextLine line = piece.layout->createLine(); line.isValid();
         line = piece.layout->createLine()) {
        const double below = m_place(line, start + line.textStart(), y);
        // The piece's end may have cut this line short: the next piece lays it out.
        if (!last && line.textStart() + line.textLength() >= length)
            break;
        y = below;
        ++piece.lines;
        consumed = line.textStart() + line.textLength();
    }
    piece.layout->endLayout();
    return piece;
}

} // namespace ui
