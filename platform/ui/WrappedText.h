#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace ui {

// Text broken into lines by the interface's one wrapping rule: at word boundaries, and
// anywhere inside a word wider than the line. Lines are laid out once, on a fixed
// reference device, so that the size measured for a width is the size drawn in it.
class WrappedText {
public:
    // `width` <= 0 lays out every paragraph on one line; `font` is in interface points.
    WrappedText(const QString& text, const QFont& font, double width,
                Qt::Alignment alignment = Qt::AlignLeft);
    ~WrappedText();
    WrappedText(const WrappedText&) = delete;
    WrappedText& operator=(const WrappedText&) = delete;

    // The wrapping option every text layout uses.
    [[nodiscard]] static QTextOption option(Qt::Alignment alignment = Qt::AlignLeft);
    // The device texts are laid out on: one unit is one point.
    [[nodiscard]] static QPaintDevice* layoutDevice();

    [[nodiscard]] int lineCount() const;
    // Widest line and total height of the first `maxLines` lines (0 = all).
    [[nodiscard]] QSizeF size(int maxLines = 0) const;
    // Draws the first `maxLines` lines (0 = all) with their top-left at `origin`.
    void draw(QPainter& painter, const QPointF& origin, int maxLines = 0) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
};

} // namespace ui
