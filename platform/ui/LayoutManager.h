#pragma once

#include "TextPieces.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextLine;

namespace ui {

class TextContainer;

// Lays out word-wrapped text in one font inside a text container: the paragraphs in pieces
// of bounded length (see TextPieces), each line placed where the container's line-rectangle
// answer puts it. Layout is lazy: lines are laid out from the top as far as a question or a
// drawing needs them, and kept until the text, font or container changes or the layout is
// invalidated; an edit lays out again from the lines it touched.
class LayoutManager {
public:
    explicit LayoutManager(TextContainer& container);
    ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    [[nodiscard]] TextContainer& textContainer() const { return m_container; }
    void setText(const QString& text);
    void setFont(const QFont& font);
    // Space above the first line and below the last.
    void setVerticalInset(double inset);
    // Drops the layout of the whole text; the next question lays it out again.
    void invalidateLayout();
    // Lays out the whole text.
    void ensureLayout() const;
    // Lays out the lines down to `bottom` and at least `characters` characters more; true
    // when the whole text is laid out.
    bool layOutMore(double bottom, int characters) const;
    [[nodiscard]] bool isLayoutComplete() const { return m_complete; }
    // Whether the line that holds the character at `index` has been laid out.
    [[nodiscard]] bool isLaidOut(int index) const;
    // Told after the whole text has been laid out afresh (the text view updates its content
    // size).
    void setLayoutChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // Lines as placed, in container coordinates, top to bottom (lays out the whole text).
    [[nodiscard]] std::vector<QRectF> lineRects() const;
    // The height of the whole text, once laid out; before that, the height laid out so far
    // and an estimate for the rest at the same density.
    [[nodiscard]] double usedHeight() const;
    [[nodiscard]] QRectF caretRectForIndex(int index) const;
    [[nodiscard]] int indexForPoint(const QPointF& point) const;
    // The index on the line above or below (by x position), or the start or end.
    [[nodiscard]] int indexOnNeighbourLine(int index, int direction) const;

    // Draws the lines that reach into `visible`, laying out those not laid out yet.
    void draw(QPainter& painter, const QColor& color, const QRectF& visible) const;

private:
    // Lays out pieces until the lines reach down to `bottom` and past index `index`, or the
    // text ends.
    void layOutUntil(double bottom, int index) const;
    [[nodiscard]] double placeLine(QTextLine& line, int index, double y) const;
    [[nodiscard]] std::size_t pieceAt(int index) const;
    [[nodiscard]] const TextPiece* pieceForIndex(int index) const;
    [[nodiscard]] double lineHeight() const;

    TextContainer& m_container;
    QString m_text;
    QFont m_font;
    double m_inset = 8.0;
    std::function<void()> m_changed;
    // The pieces laid out, from the start of the text; layout goes on at m_next from m_y.
    mutable std::vector<TextPiece> m_pieces;
    mutable int m_next = 0;
    // The end of the paragraph m_next is in, once looked up (-1: not yet).
    mutable int m_paragraphEnd = -1;
    mutable double m_y = 0;
    mutable bool m_complete = false;
};

} // namespace ui
