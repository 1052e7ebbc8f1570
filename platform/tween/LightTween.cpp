/*
 * Builds each motion with the main library's Tweens and wraps it in a handle. The factories all go
 * through Linear, because a tween left at Ease::Unset would take the main library's default curve
 * instead of a straight line.
 */
#include "platform/tween/LightTween.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

namespace {
LightTweenHandle Linear(TweenRef t) {
    t->SetEase(Ease::Linear);
    return LightTweenHandle(std::move(t));
}
}  // namespace

LightTweenHandle LightTween::Value(float from, float to, float time, std::function<void(float)> onValue) {
    return Linear(Tweens::Value(from, to, time, std::move(onValue)));
}

LightTweenHandle LightTween::Value(Vector3 from, Vector3 to, float time,
                                   std::function<void(Vector3)> onValue) {
    // Getter and setter share this heap copy because both outlive the call: the getter reads the
    // start point until the setter first runs, then the last point written.
    auto current = std::make_shared<Vector3>(from);
    return Linear(Tweens::To([current] { return *current; },
                             [current, onValue](Vector3 v) {
                                 *current = v;
                                 if (onValue) onValue(v);
                             },
                             to, time));
}

LightTweenHandle LightTween::Move(Transform& t, Vector3 to, float time) {
    return Linear(Tweens::Move(t, to, time));
}

LightTweenHandle LightTween::MoveLocal(Transform& t, Vector3 to, float time) {
    return Linear(Tweens::LocalMove(t, to, time));
}

LightTweenHandle LightTween::Alpha(CanvasGroup& group, float to, float time) {
    return Linear(Tweens::Fade(group, to, time));
}

}  // namespace engine
