#pragma once

#include "View.h"

namespace ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// A spinning wheel of twelve spokes; the spin follows the run loop's clock.
class ActivityIndicator : public View {
public:
    explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    ~ActivityIndicator() override;

    void startAnimating();
    void stopAnimating();
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    [[nodiscard]] bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    [[nodiscard]] ActivityIndicatorStyle style() const { return m_style; }
    void setColor(const QColor& color);

    // Whether any indicator spins, so that the backend keeps drawing.
    [[nodiscard]] static bool anyAnimating();

    [[nodiscard]] QSizeF sizeThatFits(const QSizeF&) const override;
    void draw(QPainter& painter) const override;

private:
    ActivityIndicatorStyle m_style;
    QColor m_color;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
};

} // namespace ui
