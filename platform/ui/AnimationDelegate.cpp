#include "AnimationDelegate.h"

#include "Animator.h"

namespace ui {

AnimationDelegate::~AnimationDelegate() {
    // A report still pending must not reach a delegate that is gone.
    Animator::shared().forgetDelegate(this);
}

} // namespace ui
