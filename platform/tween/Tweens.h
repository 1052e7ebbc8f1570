#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Transform;

// How a rotation tween turns: the short way between the two orientations, or through the Euler angles as
// given (so 0 to 360 is a full turn).
enum class RotateMode { Fast, FastBeyond360 };

// The main tweening library: value tweens through a getter and a setter, shortcuts for transforms and
// widgets, punches and shakes, and control of running tweens by id or target. Every tween runs in the
// current engine's tween phase (see TweenManager); making one with no engine running throws
// std::logic_error. The shortcuts target the thing they animate (the
// transform, the rectangle, the graphic, the group) and stop by themselves when it is destroyed.
class Tweens {
  public:
    // The curve of tweens that set none (out-quad unless changed).
    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);

    // Value tweens: from the getter's value when the tween starts, to end.
    static TweenRef To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenRef To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                       float duration);
    static TweenRef To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float duration);
    static TweenRef To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    static TweenRef To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                       float duration);
    // A number running from one value to another, handed to onValue at every step.
    static TweenRef Value(float from, float to, float duration, std::function<void(float)> onValue);

    // World position of a transform, whole or one axis.
    static TweenRef Move(Transform& t, Vector3 to, float duration);
    static TweenRef MoveX(Transform& t, float to, float duration);
    static TweenRef MoveY(Transform& t, float to, float duration);
    static TweenRef MoveZ(Transform& t, float to, float duration);
    // Local position, whole or one axis.
    static TweenRef LocalMove(Transform& t, Vector3 to, float duration);
    static TweenRef LocalMoveX(Transform& t, float to, float duration);
    static TweenRef LocalMoveY(Transform& t, float to, float duration);
    static TweenRef LocalMoveZ(Transform& t, float to, float duration);
    // World or local rotation to Euler angles in degrees.
    static TweenRef Rotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenRef LocalRotate(Transform& t, Vector3 toEuler, float duration,
                                RotateMode mode = RotateMode::Fast);
    // Local scale, per axis or uniform.
    static TweenRef Scale(Transform& t, Vector3 to, float duration);
    static TweenRef Scale(Transform& t, float to, float duration);
    // A knock that springs back: the offset peaks at punch, swings back vibrato times (the far side scaled
    // by elasticity, 0..1) and dies out, ending exactly on the start value.
    static TweenRef PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenRef PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static TweenRef PunchRotation(Transform& t, Vector3 punchEuler, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // A shake of the local position: vibrato jolts per second, each turning up to randomness degrees from
    // the opposite of the previous one, strength on each axis, fading out over the tween when asked; it
    // ends exactly on the start value.
    static TweenRef ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenRef ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

    // Anchored position of a rectangle, whole or one axis.
    static TweenRef AnchorPos(RectTransform& r, Vector2 to, float duration);
    static TweenRef AnchorPosX(RectTransform& r, float to, float duration);
    static TweenRef AnchorPosY(RectTransform& r, float to, float duration);
    // Alpha of an image or label, or of a canvas group.
    static TweenRef Fade(Graphic& g, float toAlpha, float duration);
    static TweenRef Fade(CanvasGroup& g, float toAlpha, float duration);
    // Colour of an image or label.
    static TweenRef ColorTo(Graphic& g, Color to, float duration);
    // Fill amount of an image.
    static TweenRef Fill(Image& image, float toAmount, float duration);
    // Value of a slider (raising its change event).
    static TweenRef SliderValue(Slider& slider, float to, float duration);

    // Control by target, by id, or of all tweens; each returns how many tweens it acted on. Kill stops
    // where the tween stands; complete jumps to the end and runs the completion callbacks.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target);
    static int KillById(const TweenId& id, bool complete = false);
    static int CompleteById(const TweenId& id);
    static int KillAll(bool complete = false);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);
    // Live tweens of the current engine.
    static int ActiveCount();
    // Seeds the random source of the shakes (tests and replays).
    static void SetRandomSeed(std::uint32_t seed);
};

}  // namespace engine
