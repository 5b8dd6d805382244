#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <cstdint>
#include <vector>

class QPainter;
class QPaintDevice;

namespace ui {

struct TextPiece;

// Text broken into lines by the interface's one wrapping rule: at word boundaries, and
// anywhere inside a word wider than the line. Lines are laid out once, on a fixed
// reference device, so that the size measured for a width is the size drawn in it.
class WrappedText {
public:
    // `width` <= 0 lays out every paragraph on one line; `font` is in interface points.
    // `maxHeight` > 0 lays out lines only until they reach down that far: the rest of a long
    // text, which no one sees there, costs nothing.
    WrappedText(const QString& text, const QFont& font, double width,
                Qt::Alignment alignment = Qt::AlignLeft, double maxHeight = 0);
    ~WrappedText();
    WrappedText(const WrappedText&) = delete;
    WrappedText& operator=(const WrappedText&) = delete;

    // The wrapping option every text layout uses.
    [[nodiscard]] static QTextOption option(Qt::Alignment alignment = Qt::AlignLeft);
    // The device texts are laid out on: one unit is one point.
    [[nodiscard]] static QPaintDevice* layoutDevice();
    // How many texts have been laid out so far, to tell a layout kept from one made again.
    [[nodiscard]] static std::uint64_t layoutCount();

    // The lines laid out.
    [[nodiscard]] int lineCount() const;
    // Whether every line of the text was laid out (not cut off by the height).
    [[nodiscard]] bool isComplete() const { return m_complete; }
    // Widest line and total height of the first `maxLines` lines (0 = all).
    [[nodiscard]] QSizeF size(int maxLines = 0) const;
    // Draws the first `maxLines` lines (0 = all) with their top-left at `origin`, leaving
    // out the lines outside the painter's clip.
    void draw(QPainter& painter, const QPointF& origin, int maxLines = 0) const;

private:
    std::vector<TextPiece> m_pieces;
    bool m_complete = true;
};

} // namespace ui
