/*
 * Runs property animations for views. Animation blocks, opened by animate or beginAnimations, nest
 * on a stack, and each block owns a Group. While a block is open, changes that views report
 * through captureChange become Running entries tied to the innermost group. closeBlock starts one
 * timer per group at delay plus duration. presentationState blends the running entries into what
 * is shown. Removal or the timer ends the entries, and report calls the completion and delegate
 * once per group. m_unreported lets forgetDelegate reach groups not yet reported.
 */
#include "Animator.h"

#include "AnimationDelegate.h"
#include "View.h"
#include "Window.h"

#include "RunLoop.h"
#include "Timer.h"

#include <algorithm>

namespace ui {

// Shared by a block and its running animations: running counts the live entries, interrupted
// records that one was removed early, reported guards the single report, and timer ends the group.
struct Animator::Group {
    Parameters parameters;
    int running = 0;
    bool interrupted = false;
    bool reported = false;
    std::shared_ptr<Timer> timer;
};

namespace {

double eased(AnimationCurve curve, double t) {
    switch (curve) {
    case AnimationCurve::EaseInOut:
        return t * t * (3.0 - 2.0 * t);
    case AnimationCurve::EaseIn:
        return t * t;
    case AnimationCurve::EaseOut:
        return 1.0 - (1.0 - t) * (1.0 - t);
    case AnimationCurve::Linear:
        return t;
    }
    return t;
}

} // namespace

Animator& Animator::shared() {
    static Animator animator;
    return animator;
}

// Opens and closes a block around `changes`, so any change the views report meanwhile is captured
// with this duration, delay and curve.
void Animator::animate(double duration, double delay, AnimationOptions options,
                       const std::function<void()>& changes, std::function<void(bool)> completion) {
    Parameters parameters;
    parameters.duration = duration;
    parameters.delay = delay;
    parameters.options = options;
    parameters.completion = std::move(completion);
    openBlock(std::move(parameters));
    if (changes)
        changes();
    closeBlock();
}

// Drops blocks, animations and unreported groups without calling any completion or delegate.
void Animator::discardAll() {
    m_blocks.clear();
    m_animations.clear();
    m_unreported.clear();
    m_scratch = {};
    m_disabled = 0;
}

// A counter, so nested calls work; captureChange ignores changes while it is above 0.
void Animator::performWithoutAnimation(const std::function<void()>& changes) {
    ++m_disabled;
    if (changes)
        changes();
    --m_disabled;
}

void Animator::beginAnimations(std::optional<std::string> identifier, void* context) {
    Parameters parameters;
    parameters.identifier = std::move(identifier);
    parameters.context = context;
    openBlock(std::move(parameters));
}

// With no open block, the settings go to m_scratch, which is reset on each call and belongs to no
// group, so they affect no animation.
Animator::Parameters& Animator::pending() {
    if (m_blocks.empty()) {
        m_scratch = Parameters{};
        return m_scratch;
    }
    return m_blocks.back()->parameters;
}

// A commit with no open block is ignored.
void Animator::commitAnimations() {
    if (!m_blocks.empty())
        closeBlock();
}

void Animator::openBlock(Parameters parameters) {
    auto group = std::make_shared<Group>();
    group->parameters = std::move(parameters);
    m_blocks.push_back(group);
    m_unreported.push_back(group);
}

// A block that captured nothing is still reported finished, but on the next run-loop turn rather
// than inside the caller. Otherwise a timer fires once, after the non-negative delay plus the
// duration.
void Animator::closeBlock() {
    std::shared_ptr<Group> group = m_blocks.back();
    m_blocks.pop_back();
    if (group->running == 0) {
        RunLoop::main().performAfterDelay(0.0, [this, group] { report(group, true); });
        return;
    }
    const Parameters& p = group->parameters;
    const std::weak_ptr<Group> weak = group; // the group holds the timer: no cycle
    group->timer = Timer::scheduledTimerWithTimeInterval(std::max(0.0, p.delay) + p.duration,
                                                         TimerRepeat::Once, [this, weak](Timer&) {
                                                             if (auto ended = weak.lock())
                                                                 groupEnded(ended);
                                                         });
}

void Animator::captureChange(const View& view, LayerProperty property,
                             const AnimatableValue& oldValue, const AnimatableValue& newValue) {
    // Nothing is animated outside a block, inside performWithoutAnimation, or with a duration that
    // is not above 0 (NaN included); the model change then shows at once.
    if (m_blocks.empty() || m_disabled > 0)
        return;
    const std::shared_ptr<Group>& group = m_blocks.back();
    const Parameters& p = group->parameters;
    if (!(p.duration > 0.0))
        return;
    AnimatableValue from = oldValue;
    // FromCurrentState starts from the value shown now only if that property is already animating;
    // otherwise the old model value is used.
    if (p.options.start == AnimationStart::FromCurrentState) {
        if (auto current = currentValue(view, property))
            from = *current;
    }
    // A property keeps at most one animation. Replacing one marks the old group interrupted, so
    // that group reports finished as false.
    removeWhere([&](const Running& r) { return r.view == &view && r.property == property; });
    const double now = RunLoop::main().now();
    m_animations.push_back(Running{&view, property, from, newValue, now + std::max(0.0, p.delay),
                                   p.duration, p.options.curve, group});
    ++group->running;
}

std::optional<AnimatableValue> Animator::currentValue(const View& view,
                                                      LayerProperty property) const {
    const bool animating =
        std::any_of(m_animations.begin(), m_animations.end(),
                    [&](const Running& r) { return r.view == &view && r.property == property; });
    if (!animating)
        return std::nullopt;
    return AnimatableValues::get(presentationState(view), property);
}

LayerState Animator::presentationState(const View& view) const {
    LayerState state = view.layerState();
    const double now = RunLoop::main().now();
    for (const Running& r : m_animations) {
        if (r.view != &view)
            continue;
        // Before the delay passes t is 0, and after the end it is 1: with a duration of 0.25, 0.1
        // seconds in gives t = 0.4 before easing. r.duration is above 0, as captureChange
        // guarantees.
        const double t = std::clamp((now - r.start) / r.duration, 0.0, 1.0);
        AnimatableValues::set(state, r.property,
                              AnimatableValues::interpolate(r.from, r.to, eased(r.curve, t)));
    }
    return state;
}

void Animator::removeAllAnimations(const View& view) {
    removeWhere([&](const Running& r) { return r.view == &view; });
}

void Animator::removeWhere(const std::function<bool(const Running&)>& predicate) {
    std::vector<std::shared_ptr<Group>> emptied;
    // Groups left with no entries have their timer stopped and report unfinished on the next
    // run-loop turn. Groups that still run keep their timer, but will report false.
    auto it = std::remove_if(m_animations.begin(), m_animations.end(), [&](const Running& r) {
        if (!predicate(r))
            return false;
        askForFrame(r);
        r.group->interrupted = true;
        if (--r.group->running == 0)
            emptied.push_back(r.group);
        return true;
    });
    m_animations.erase(it, m_animations.end());
    for (const auto& group : emptied) {
        if (group->timer)
            group->timer->invalidate();
        group->timer.reset();
        RunLoop::main().performAfterDelay(0.0, [this, group] { report(group, false); });
    }
}

// A view shows its model value again once its animation has gone; the last frame painted
// showed the animation's own end, which a change made meanwhile without animation left
// behind (a layout during the organiser's entrance), so a new frame is asked for.
void Animator::askForFrame(const Running& running) {
    if (Window* window = running.view->window())
        window->requestDisplay();
}

// Called by the group's timer at delay plus duration. It removes every entry of the group and
// reports finished unless one was removed early.
void Animator::groupEnded(const std::shared_ptr<Group>& group) {
    std::erase_if(m_animations, [&](const Running& r) {
        if (r.group != group)
            return false;
        askForFrame(r);
        return true;
    });
    group->running = 0;
    group->timer.reset();
    report(group, !group->interrupted);
}

// The reported flag turns any later report of the group into a no-op. The group leaves
// m_unreported before the callbacks run, and the completion is called before the delegate.
void Animator::report(const std::shared_ptr<Group>& group, bool finished) {
    if (group->reported)
        return;
    group->reported = true;
    std::erase(m_unreported, group);
    const Parameters& p = group->parameters;
    if (p.completion)
        p.completion(finished);
    if (p.delegate)
        p.delegate->animationDidStopFinishedContext(p.identifier, finished, p.context);
}

// Clears this delegate from every group not yet reported and from the scratch settings, so no
// later report reaches it.
void Animator::forgetDelegate(const AnimationDelegate* delegate) {
    for (const auto& group : m_unreported)
        if (group->parameters.delegate == delegate)
            group->parameters.delegate = nullptr;
    if (m_scratch.delegate == delegate)
        m_scratch.delegate = nullptr;
}

} // namespace ui
