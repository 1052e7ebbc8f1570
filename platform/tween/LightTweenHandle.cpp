/*
 * Forwards each option to the held tween, does nothing on an empty handle, and returns the handle
 * so that calls chain.
 */
#include "platform/tween/LightTweenHandle.h"

namespace engine {

LightTweenHandle& LightTweenHandle::SetDelay(float seconds) {
    if (tween_) tween_->SetDelay(seconds);
    return *this;
}

LightTweenHandle& LightTweenHandle::SetOnComplete(std::function<void()> action) {
    if (tween_) tween_->OnComplete(std::move(action));
    return *this;
}

LightTweenHandle& LightTweenHandle::SetRepeat(int count) {
    if (tween_) tween_->SetLoops(count, LoopType::Restart);
    return *this;
}

void LightTweenHandle::Cancel() {
    if (tween_) tween_->Kill(false);
}

}  // namespace engine
