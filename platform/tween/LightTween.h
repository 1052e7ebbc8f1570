#pragma once

#include <functional>

#include "platform/engine/Vector3.h"
#include "platform/tween/LightTweenHandle.h"

namespace engine {

class CanvasGroup;
class Transform;

// The light tweening library: straight-line motions on game time (they stand still while the time scale
// is 0), for the loading overlay, the toast and the brand screen. Built on the main library.
class LightTween {
  public:
    // A number from one value to another over time seconds, handed to onValue at every step.
    static LightTweenHandle Value(float from, float to, float time, std::function<void(float)> onValue);
    // A point from one place to another.
    static LightTweenHandle Value(Vector3 from, Vector3 to, float time, std::function<void(Vector3)> onValue);
    // Moves a transform's world position to a point.
    static LightTweenHandle Move(Transform& t, Vector3 to, float time);
    // Moves a transform's local position to a point.
    static LightTweenHandle MoveLocal(Transform& t, Vector3 to, float time);
    // Fades a canvas group to an alpha.
    static LightTweenHandle Alpha(CanvasGroup& group, float to, float time);
    // Cancels a motion without its completion action.
    static void Cancel(LightTweenHandle& handle) { handle.Cancel(); }
};

}  // namespace engine
