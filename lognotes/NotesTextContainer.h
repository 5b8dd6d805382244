#pragma once

#include <TextContainer.h>

#include <QRectF>

#include <vector>

// A text container that keeps reserved areas free of text. The areas are kept in the
// text view's visible coordinates, so they stay put on screen while the text scrolls
// under them; each line is cut by the areas moved down by the last scroll offset.
class NotesTextContainer : public ui::TextContainer {
public:
    using TextContainer::TextContainer;

    // Read and replaced as a whole, never changed in place.
    [[nodiscard]] std::vector<QRectF> rectsToExclude() const { return m_rectsToExclude; }
    void setRectsToExclude(std::vector<QRectF> rects) { m_rectsToExclude = std::move(rects); }
    [[nodiscard]] double scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(double offset) { m_scrollOffset = offset; }

    // Each reserved area that meets the line takes a slice as wide as the overlap off
    // the line's left end, whichever side of the line the area lies on.
    [[nodiscard]] QRectF lineFragmentRectForProposedRectAtIndex(const QRectF& proposed, int index,
                                                                ui::WritingDirection direction,
                                                                QRectF* remaining) const override;

private:
    std::vector<QRectF> m_rectsToExclude;
    double m_scrollOffset = 0.0;
};
