/*
 * Narrows each proposed line by the reserved areas before the base container lays it out. The
 * areas are shifted by the scroll offset so they meet the lines in text coordinates.
 */
#include "NotesTextContainer.h"

QRectF NotesTextContainer::lineFragmentRectForProposedRectAtIndex(const QRectF& proposed, int index,
                                                                  ui::WritingDirection direction,
                                                                  QRectF* remaining) const {
    QRectF line = proposed;
    for (const QRectF& reserved : rectsToExclude()) {
        const QRectF overlap = line.intersected(reserved.translated(0, m_scrollOffset));
        if (overlap.isEmpty())
            continue;
        // Example: a 40-wide overlap moves a line starting at 0 to start at 40, even when the area
        // sits at its right end.
        const double slice = static_cast<float>(overlap.width());
        line.setLeft(line.left() + slice);
    }
    return TextContainer::lineFragmentRectForProposedRectAtIndex(line, index, direction, remaining);
}
