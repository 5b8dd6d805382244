#pragma once

#include "Responder.h"

#include <QPointF>

#include <functional>
#include <vector>

namespace ui {

class GestureRecognizerDelegate;
class View;

enum class GestureState { Possible, Began, Changed, Recognized, Cancelled, Failed };

// Watches the touches that start on its view (or inside it) before the view gets them.
// A discrete recognizer moves from Possible to Recognized or Failed; on recognition
// its actions run and, when it cancels touches in its view, the view hears a cancel.
class GestureRecognizer {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer();
    explicit GestureRecognizer(Action action);
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;
    virtual ~GestureRecognizer();
    // Whether a recognizer seen earlier still exists (an action may remove views).
    [[nodiscard]] static bool isAlive(const GestureRecognizer* recognizer);

    void addAction(Action action) { m_actions.push_back(std::move(action)); }
    void setDelegate(GestureRecognizerDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] GestureRecognizerDelegate* delegate() const { return m_delegate; }
    [[nodiscard]] View* view() const { return m_view; }
    void setView(View* view) { m_view = view; }
    [[nodiscard]] GestureState state() const { return m_state; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    [[nodiscard]] QPointF locationInView(const View* view) const;

    virtual void touchesBeganWithEvent(const TouchSet& touches, Event* event) = 0;
    virtual void touchesMovedWithEvent(const TouchSet& touches, Event* event) = 0;
    virtual void touchesEndedWithEvent(const TouchSet& touches, Event* event) = 0;
    virtual void touchesCancelledWithEvent(const TouchSet& touches, Event* event);
    // Back to Possible before the next touch sequence.
    virtual void reset();
    // Another recognizer recognized first.
    void fail() { m_state = GestureState::Failed; }

protected:
    // Recognizes when the delegate agrees, else fails; runs the actions on recognition.
    void recognize();
    void setLocation(const Touch& touch);

private:
    std::vector<Action> m_actions;
    GestureRecognizerDelegate* m_delegate = nullptr;
    View* m_view = nullptr;
    GestureState m_state = GestureState::Possible;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    QPointF m_locationInWindow;
};

} // namespace ui
