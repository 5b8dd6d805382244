#pragma once

#include "AnimatableValue.h"
#include "AnimationOptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Timer;

namespace ui {

class AnimationDelegate;
class View;

// Runs the animations of all views on the main run loop's clock. A block in force
// captures every animatable change: the model value changes at once, and what is
// drawn moves from the old value to the new one over the block's duration. Each
// block reports its end once: when its time is up, or after its last animation was
// removed or replaced (not finished), or on the next turn when it captured nothing.
class Animator {
public:
    struct Parameters {
        double duration = 0.2;
        double delay = 0.0;
        AnimationOptions options;
        AnimationDelegate* delegate = nullptr;
        std::optional<std::string> identifier;
        void* context = nullptr;
        std::function<void(bool)> completion;
    };

    static Animator& shared();

    void animate(double duration, double delay, AnimationOptions options,
                 const std::function<void()>& changes, std::function<void(bool)> completion);
    void performWithoutAnimation(const std::function<void()>& changes);
    void beginAnimations(std::optional<std::string> identifier, void* context);
    // Parameters of the innermost open begin/commit block (a scratch set when none is open).
    [[nodiscard]] Parameters& pending();
    void commitAnimations();

    void captureChange(const View& view, LayerProperty property, const AnimatableValue& oldValue,
                       const AnimatableValue& newValue);
    [[nodiscard]] LayerState presentationState(const View& view) const;
    void removeAllAnimations(const View& view);
    [[nodiscard]] bool hasRunningAnimations() const { return !m_animations.empty(); }
    void forgetDelegate(const AnimationDelegate* delegate);
    // Drops every block and animation without reporting an end (a fresh start).
    void discardAll();

private:
    struct Group;
    struct Running {
        const View* view;
        LayerProperty property;
        AnimatableValue from;
        AnimatableValue to;
        double start;
        double duration;
        AnimationCurve curve;
        std::shared_ptr<Group> group;
    };

    Animator() = default;
    static void askForFrame(const Running& running);
    void openBlock(Parameters parameters);
    void closeBlock();
    [[nodiscard]] std::optional<AnimatableValue> currentValue(const View& view,
                                                              LayerProperty property) const;
    void removeWhere(const std::function<bool(const Running&)>& predicate);
    void groupEnded(const std::shared_ptr<Group>& group);
    void report(const std::shared_ptr<Group>& group, bool finished);

    std::vector<std::shared_ptr<Group>> m_blocks;
    std::vector<Running> m_animations;
    std::vector<std::shared_ptr<Group>> m_unreported;
    Parameters m_scratch;
    int m_disabled = 0;
};

} // namespace ui
