#pragma once

#include <QPointF>

#include <vector>

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger (here: the mouse) on the screen, from touch-down to lift.
class Touch {
public:
    Touch(Window* window, View* view, const QPointF& locationInWindow, double timestamp);
    ~Touch();
    Touch(const Touch&) = delete;
    Touch& operator=(const Touch&) = delete;

    [[nodiscard]] QPointF locationInView(const View* view) const;
    [[nodiscard]] QPointF previousLocationInView(const View* view) const;
    [[nodiscard]] double timestamp() const { return m_timestamp; }
    [[nodiscard]] TouchPhase phase() const { return m_phase; }
    // The view hit at touch-down; none once that view is gone.
    [[nodiscard]] View* view() const { return m_view; }
    [[nodiscard]] Window* window() const { return m_window; }

    void update(TouchPhase phase, const QPointF& locationInWindow, double timestamp);
    // A view being destroyed drops out of every touch that points at it.
    static void viewDestroyed(const View* view);

private:
    Window* m_window;
    View* m_view;
    QPointF m_location;
    QPointF m_previousLocation;
    double m_timestamp;
    TouchPhase m_phase = TouchPhase::Began;
};

} // namespace ui
