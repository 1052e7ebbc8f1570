/*
 * Shortcuts that read or change one part of a transform, such as a coordinate, a scale axis or the
 * z angle. The engine takes whole vectors, so the single-axis setters read the present value,
 * replace one component and write it all back. The scale animations build a full target the same
 * way and share ScaleTo, which starts the tween. Clearing children goes through the object pool,
 * and layers are applied down the hierarchy. No state is kept between calls.
 */
#include "framework/base/TransformExtend.h"

#include <utility>

#include "framework/base/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using engine::Transform;
using engine::Vector3;

namespace {

// An empty actionOnDone is not registered. The easing and callback are set before the tween is
// returned, so the caller gets it fully configured.
engine::TweenRef ScaleTo(engine::RectTransform& rect, const Vector3& to, float duration,
                         std::function<void()> actionOnDone, engine::Ease ease) {
    engine::TweenRef tween = engine::Tweens::Scale(rect.transform(), to, duration);
    tween->SetEase(ease);
    if (actionOnDone) tween->OnComplete(std::move(actionOnDone));
    return tween;
}

}  // namespace

// Children the pool tracks go back to it as idle copies; any other child is moved under the pool
// and destroyed at the end of the frame. Either way t loses the child at once.
Transform& TransformExtend::ClearChild(Transform& t) {
    // Each recycle moves the child away, so walking from the end keeps the remaining indexes valid.
    for (int i = t.childCount() - 1; i >= 0; --i)
        if (Transform* child = t.GetChild(i)) Base::ObjectPool::Recycle(&child->gameObject());
    return t;
}

Transform& TransformExtend::RecycleChild(Transform& t) {
    return ClearChild(t);
}

// The list is returned by value, so a caller can recycle or reparent the children while walking
// it.
std::vector<Transform*> TransformExtend::GetChilds(const Transform& t) {
    return t.children();
}

float TransformExtend::GetPosX(const Transform& t) {
    return t.position().x;
}
float TransformExtend::GetPosY(const Transform& t) {
    return t.position().y;
}
float TransformExtend::GetPosZ(const Transform& t) {
    return t.position().z;
}
void TransformExtend::SetPosition(Transform& t, const Vector3& pos) {
    t.SetPosition(pos);
}
void TransformExtend::SetPosition(Transform& t, float x, float y, float z) {
    t.SetPosition({x, y, z});
}

// Works on the world position. Under a rotated parent, this can change more than one local
// coordinate.
void TransformExtend::SetX(Transform& t, float x) {
    Vector3 p = t.position();
    t.SetPosition({x, p.y, p.z});
}

void TransformExtend::SetY(Transform& t, float y) {
    Vector3 p = t.position();
    t.SetPosition({p.x, y, p.z});
}

void TransformExtend::SetZ(Transform& t, float z) {
    Vector3 p = t.position();
    t.SetPosition({p.x, p.y, z});
}

float TransformExtend::GetLocalPosX(const Transform& t) {
    return t.localPosition().x;
}
float TransformExtend::GetLocalPosY(const Transform& t) {
    return t.localPosition().y;
}
float TransformExtend::GetLocalPosZ(const Transform& t) {
    return t.localPosition().z;
}
void TransformExtend::SetLocalPosition(Transform& t, const Vector3& pos) {
    t.SetLocalPosition(pos);
}
void TransformExtend::SetLocalPosition(Transform& t, float x, float y, float z) {
    t.SetLocalPosition({x, y, z});
}

// Works in the parent's space, so the object still follows its parent afterwards.
void TransformExtend::SetLocalX(Transform& t, float x) {
    Vector3 p = t.localPosition();
    t.SetLocalPosition({x, p.y, p.z});
}

void TransformExtend::SetLocalY(Transform& t, float y) {
    Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, y, p.z});
}

void TransformExtend::SetLocalZ(Transform& t, float z) {
    Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, z});
}

// The shift runs along the parent's x axis, so the object's own rotation does not change its
// direction.
void TransformExtend::AddLocalX(Transform& t, float dx) {
    SetLocalX(t, t.localPosition().x + dx);
}
void TransformExtend::AddLocalY(Transform& t, float dy) {
    SetLocalY(t, t.localPosition().y + dy);
}
void TransformExtend::AddLocalZ(Transform& t, float dz) {
    SetLocalZ(t, t.localPosition().z + dz);
}

// This is the local scale; scaling by the parents is not included.
float TransformExtend::GetScaleX(const Transform& t) {
    return t.localScale().x;
}
float TransformExtend::GetScaleY(const Transform& t) {
    return t.localScale().y;
}
float TransformExtend::GetScaleZ(const Transform& t) {
    return t.localScale().z;
}
void TransformExtend::SetScale(Transform& t, float scale) {
    t.SetLocalScale({scale, scale, scale});
}
void TransformExtend::SetScale(Transform& t, const Vector3& scale) {
    t.SetLocalScale(scale);
}
void TransformExtend::SetScale(Transform& t, float x, float y, float z) {
    t.SetLocalScale({x, y, z});
}

void TransformExtend::SetScaleX(Transform& t, float x) {
    Vector3 s = t.localScale();
    t.SetLocalScale({x, s.y, s.z});
}

void TransformExtend::SetScaleY(Transform& t, float y) {
    Vector3 s = t.localScale();
    t.SetLocalScale({s.x, y, s.z});
}

void TransformExtend::SetScaleZ(Transform& t, float z) {
    Vector3 s = t.localScale();
    t.SetLocalScale({s.x, s.y, z});
}

void TransformExtend::SetLocalScale(engine::RectTransform& rect, float value) {
    rect.transform().SetLocalScale({value, value, value});
}

void TransformExtend::SetLocalScale(engine::RectTransform& rect, const Vector3& value) {
    rect.transform().SetLocalScale(value);
}

// The y and z targets are taken when the call is made, not while the tween runs. Starting this
// with 2 and DOLocalScaleY with 3 together from (1, 1, 1) gives the targets (2, 1, 1) and (1, 3,
// 1), so the two do not combine into (2, 3, 1); use one tween for that.
engine::TweenRef TransformExtend::DOLocalScaleX(engine::RectTransform& rect, float endvalue, float duration,
                                                std::function<void()> actionOnDone, engine::Ease ease) {
    Vector3 s = rect.transform().localScale();
    return ScaleTo(rect, {endvalue, s.y, s.z}, duration, std::move(actionOnDone), ease);
}

engine::TweenRef TransformExtend::DOLocalScaleY(engine::RectTransform& rect, float endvalue, float duration,
                                                std::function<void()> actionOnDone, engine::Ease ease) {
    Vector3 s = rect.transform().localScale();
    return ScaleTo(rect, {s.x, endvalue, s.z}, duration, std::move(actionOnDone), ease);
}

// Depth keeps its present value: from (1, 1, 1), an endvalue of 2 aims at (2, 2, 1), where
// SetScale with 2 gives (2, 2, 2).
engine::TweenRef TransformExtend::DOLocalScale(engine::RectTransform& rect, float endvalue, float duration,
                                               std::function<void()> actionOnDone, engine::Ease ease) {
    Vector3 s = rect.transform().localScale();
    return ScaleTo(rect, {endvalue, endvalue, s.z}, duration, std::move(actionOnDone), ease);
}

Vector3 TransformExtend::GetRotation(const Transform& t) {
    return t.eulerAngles();
}

Vector3 TransformExtend::GetLocalRotation(const Transform& t) {
    Vector3 e = t.localEulerAngles();
    // Folds z alone into a signed angle: 270 becomes -90, while 180 stays 180. The x and y angles
    // come back as the engine reports them.
    if (e.z > 180) e.z -= 360;
    return e;
}

float TransformExtend::GetRotation2D(const Transform& t) {
    return t.eulerAngles().z;
}
// Not folded as in GetLocalRotation: where that gives -90, this gives 270.
float TransformExtend::GetLocalRotation2D(const Transform& t) {
    return t.localEulerAngles().z;
}
void TransformExtend::SetRotation(Transform& t, const Vector3& rot) {
    t.SetEulerAngles(rot);
}
void TransformExtend::SetLocalRotation(Transform& t, const Vector3& rot) {
    t.SetLocalEulerAngles(rot);
}

// The x and y angles are read back and rewritten, so a tilt out of the plane is kept.
void TransformExtend::SetRotation2D(Transform& t, float angle) {
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, angle});
}

void TransformExtend::SetLocalRotation2D(Transform& t, float angle) {
    Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, angle});
}

// Calls itself for each child, so the whole subtree gets the layer, replacing layers set on single
// descendants. A child attached later is not covered until another call.
void TransformExtend::SetLayer(Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (Transform* child : t.children()) SetLayer(*child, layer);
}
