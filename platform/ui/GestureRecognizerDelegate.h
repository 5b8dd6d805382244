#pragma once

namespace ui {

class GestureRecognizer;
class Touch;

// The questions a recognizer asks before it takes a touch or recognizes.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    [[nodiscard]] virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    [[nodiscard]] virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, Touch&) {
        return true;
    }
    [[nodiscard]] virtual bool
    gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                        GestureRecognizer&) {
        return false;
    }
};

} // namespace ui
