/*
 * A progress bar view that holds a value kept in 0 to 1 and two fill colours.
 */
#pragma once

#include "View.h"

namespace ui {

// A thin bar filled to the progress, 0 to 1.
class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(const QRectF& frame);

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    void setProgressTintColor(const QColor& color);
    void setTrackTintColor(const QColor& color);

    // The offered width passes through unchanged; the height is always 2, whatever is offered.
    [[nodiscard]] QSizeF sizeThatFits(const QSizeF& size) const override {
        return {size.width(), 2};
    }
    void draw(QPainter& painter) const override;

private:
    // Starts empty, with a blue fill over a grey track.
    double m_progress = 0.0;
    QColor m_progressTint{0, 122, 255};
    QColor m_trackTint{183, 183, 183};
};

} // namespace ui
