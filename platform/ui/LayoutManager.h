#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace ui {

class TextContainer;

// Lays out word-wrapped text in one font inside a text container: one QTextLayout
// per paragraph, each line placed where the container's line-rectangle answer puts
// it. Layout is done lazily and kept until the text, font or container changes or it
// is invalidated.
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
    void ensureLayout() const;
    // Told after every fresh layout (the text view updates its content size).
    void setLayoutChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // Lines as placed, in container coordinates, top to bottom.
    [[nodiscard]] std::vector<QRectF> lineRects() const;
    [[nodiscard]] double usedHeight() const;
    [[nodiscard]] QRectF caretRectForIndex(int index) const;
    [[nodiscard]] int indexForPoint(const QPointF& point) const;
    // The index on the line above or below (by x position), or the start or end.
    [[nodiscard]] int indexOnNeighbourLine(int index, int direction) const;

    // Draws the lines that reach into `visible`.
    void draw(QPainter& painter, const QColor& color, const QRectF& visible) const;

private:
    struct Paragraph {
        int start = 0;
        std::unique_ptr<QTextLayout> layout;
        double top = 0;
        double bottom = 0;
    };

    void relayOutChange(const QString& text);
    // Lays out the paragraphs of the text from `start` (a paragraph's start) to `end` (the
    // end of the text or of a paragraph) from `y` down, leaving `y` below the last.
    [[nodiscard]] std::vector<Paragraph> layOutParagraphs(int start, int end, double& y) const;
    void layOutParagraph(Paragraph& paragraph, double& y) const;
    [[nodiscard]] std::size_t paragraphAt(int index) const;
    void moveParagraphs(std::size_t from, double dy);
    // Moves the lines by `dy` when the container gives them the same room there.
    [[nodiscard]] bool moveParagraph(Paragraph& paragraph, double dy) const;
    [[nodiscard]] const Paragraph* paragraphForIndex(int index) const;

    TextContainer& m_container;
    QString m_text;
    QFont m_font;
    double m_inset = 8.0;
    std::function<void()> m_changed;
    mutable std::vector<Paragraph> m_paragraphs;
    mutable bool m_valid = false;
    mutable double m_height = 0;
};

} // namespace ui
