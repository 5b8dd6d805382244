#pragma once

#include "Touch.h"

#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class Window;

// Delivers one touch sequence (the mouse) of a window: the hit view and the gesture
// recognizers on it and its ancestors see each phase; a recognizer that recognizes
// fails the others (unless both agree to share) and may cancel the view's touches.
class TouchDispatcher {
public:
    explicit TouchDispatcher(Window& window) : m_window(window) {}
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void send(TouchPhase phase, const QPointF& locationInWindow, double timestamp);

private:
    void begin(const QPointF& location, double timestamp);
    void deliver(TouchPhase phase);
    void failOthers(GestureRecognizer& winner);
    void cancelViewTouches();
    void finish();

    Window& m_window;
    std::unique_ptr<Touch> m_touch;
    std::vector<GestureRecognizer*> m_recognizers;
    bool m_viewCancelled = false;
};

} // namespace ui
