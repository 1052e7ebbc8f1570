#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// Placement shortcuts for transforms: single axes of position and scale, Euler rotations, children, layers
// and the scale tweens of UI rectangles.
class TransformExtend {
  public:
    // Gives every direct child back to the object pool, last first (pool copies go idle, other objects
    // are destroyed). Both forms do the same; they return t.
    static engine::Transform& ClearChild(engine::Transform& t);
    static engine::Transform& RecycleChild(engine::Transform& t);
    // The direct children, in order.
    static std::vector<engine::Transform*> GetChilds(const engine::Transform& t);

    // World position, whole or one axis.
    static float GetPosX(const engine::Transform& t);
    static float GetPosY(const engine::Transform& t);
    static float GetPosZ(const engine::Transform& t);
    static void SetPosition(engine::Transform& t, const engine::Vector3& pos);
    static void SetPosition(engine::Transform& t, float x, float y, float z = 0);
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);

    // Local position, whole, one axis, or moved along one axis.
    static float GetLocalPosX(const engine::Transform& t);
    static float GetLocalPosY(const engine::Transform& t);
    static float GetLocalPosZ(const engine::Transform& t);
    static void SetLocalPosition(engine::Transform& t, const engine::Vector3& pos);
    static void SetLocalPosition(engine::Transform& t, float x, float y, float z = 0);
    static void SetLocalX(engine::Transform& t, float x);
    static void SetLocalY(engine::Transform& t, float y);
    static void SetLocalZ(engine::Transform& t, float z);
    static void AddLocalX(engine::Transform& t, float dx);
    static void AddLocalY(engine::Transform& t, float dy);
    static void AddLocalZ(engine::Transform& t, float dz);

    // Local scale, whole, uniform or one axis.
    static float GetScaleX(const engine::Transform& t);
    static float GetScaleY(const engine::Transform& t);
    static float GetScaleZ(const engine::Transform& t);
    static void SetScale(engine::Transform& t, float scale);
    static void SetScale(engine::Transform& t, const engine::Vector3& scale);
    static void SetScale(engine::Transform& t, float x, float y, float z = 1);
    static void SetScaleX(engine::Transform& t, float x);
    static void SetScaleY(engine::Transform& t, float y);
    static void SetScaleZ(engine::Transform& t, float z);

    // Local scale of a UI rectangle, uniform or whole.
    static void SetLocalScale(engine::RectTransform& rect, float value);
    static void SetLocalScale(engine::RectTransform& rect, const engine::Vector3& value);
    // Tweens the rectangle's x scale, y scale, or both (never z) to endvalue over duration seconds of game
    // time; actionOnDone runs when the tween completes.
    static engine::TweenRef DOLocalScaleX(engine::RectTransform& rect, float endvalue, float duration,
                                          std::function<void()> actionOnDone = nullptr,
                                          engine::Ease ease = engine::Ease::InCubic);
    static engine::TweenRef DOLocalScaleY(engine::RectTransform& rect, float endvalue, float duration,
                                          std::function<void()> actionOnDone = nullptr,
                                          engine::Ease ease = engine::Ease::InCubic);
    static engine::TweenRef DOLocalScale(engine::RectTransform& rect, float endvalue, float duration,
                                         std::function<void()> actionOnDone = nullptr,
                                         engine::Ease ease = engine::Ease::InCubic);

    // Euler angles in degrees: world, and local with a z above 180 given as z − 360.
    static engine::Vector3 GetRotation(const engine::Transform& t);
    static engine::Vector3 GetLocalRotation(const engine::Transform& t);
    // The z angle, world or local.
    static float GetRotation2D(const engine::Transform& t);
    static float GetLocalRotation2D(const engine::Transform& t);
    static void SetRotation(engine::Transform& t, const engine::Vector3& rot);
    static void SetLocalRotation(engine::Transform& t, const engine::Vector3& rot);
    // Replaces the z angle, keeping x and y.
    static void SetRotation2D(engine::Transform& t, float angle);
    static void SetLocalRotation2D(engine::Transform& t, float angle);

    // Puts the object and its whole subtree on a layer.
    static void SetLayer(engine::Transform& t, int layer);
};
