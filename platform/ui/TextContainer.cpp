/*
 * Keeps the container's size and line padding finite and non-negative, and answers each proposed
 * line rectangle cut to the container's width, never leaving anything to its right.
 */
#include "TextContainer.h"

#include <algorithm>
#include <cmath>

namespace ui {

TextContainer::TextContainer(const QSizeF& size) {
    setSize(size);
}

// Non-finite sizes are ignored, and a negative side clamps to 0, so (-3, 20) becomes (0, 20).
void TextContainer::setSize(const QSizeF& size) {
    if (std::isfinite(size.width()) && std::isfinite(size.height()))
        m_size = size.expandedTo(QSizeF(0, 0));
}

void TextContainer::setLineFragmentPadding(double padding) {
    if (std::isfinite(padding) && padding >= 0)
        m_padding = padding;
}

QRectF TextContainer::lineFragmentRectForProposedRectAtIndex(const QRectF& proposed, int,
                                                             WritingDirection,
                                                             QRectF* remaining) const {
    if (remaining)
        *remaining = QRectF();
    // The line fragment padding is not applied here. With width 100, a proposal from -5 to 120
    // gives 0 to 100. A proposal starting at 150 gives width max(0, 100 - 150) = 0.
    const double left = std::max(0.0, proposed.left());
    const double right = std::min(m_size.width(), proposed.right());
    return {left, proposed.top(), std::max(0.0, right - left), proposed.height()};
}

} // namespace ui
