#pragma once

#include <optional>
#include <string>

namespace ui {

// Hears the end of a named animation (begin/commit) exactly once, also when it
// was removed before its end (`finished` false) or had a zero duration.
class AnimationDelegate {
public:
    AnimationDelegate() = default;
    AnimationDelegate(const AnimationDelegate&) = delete;
    AnimationDelegate& operator=(const AnimationDelegate&) = delete;
    virtual ~AnimationDelegate();

    virtual void animationDidStopFinishedContext(const std::optional<std::string>& identifier,
                                                 bool finished, void* context) = 0;
};

} // namespace ui
