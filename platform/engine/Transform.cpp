/*
 * Maintains the transform tree and a lazily refreshed world pose for each node. Setters write
 * local values and mark the subtree stale; the next world read recomputes from the parent, which
 * refreshes itself first. World setters convert into the parent's space and store only local
 * values. An object is listed either in its parent's children_ or, as a root, in its scene's
 * roots_, and re-parenting moves it between those lists.
 */
#include "Transform.h"

#include <algorithm>

#include "Engine.h"
#include "GameObject.h"
#include "Scene.h"

namespace engine {

std::vector<GameObject*>* Transform::RootList(GameObject& go) {
    return go.scene() ? &go.scene()->roots_ : nullptr;
}

// Leaves the object in no list, so SetParent must add it to one straight afterwards. For a root
// this needs the old scene, so it has to run before scene_ is changed.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
        MarkWorldDirty();
    } else if (auto* roots = RootList(*gameObject_)) {
        roots->erase(std::remove(roots->begin(), roots->end(), gameObject_), roots->end());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also holds for the transform itself, so this rejects parenting to itself as well
    // as to a descendant.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World pose and active state are read before detaching, because both can depend on the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();

    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        MarkWorldDirty();
        // A child lives in its parent's scene.
        Scene* s = parent->gameObject().scene();
        // The whole subtree changes scene, not just this object, so that descendants' scene_
        // agrees with their root's.
        gameObject_->VisitSubtreeImpl(true, [&](const GameObject& g) {
            const_cast<GameObject&>(g).scene_ = s;
            return true;
        });
    } else if (auto* roots = RootList(*gameObject_)) {
        // scene_ is unchanged here, so a detached child becomes the last root of the scene it was
        // already in.
        roots->push_back(gameObject_);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent scaled 4 gives local scale 0.5. Where the parent's scale is
        // 0 no local value can restore the world one, so the world value itself is stored.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        MarkWorldDirty();
    }
    gameObject_->engine().OnActiveChanged(gameObject_, wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (auto* roots = RootList(*gameObject_)) {
        auto it = std::find(roots->begin(), roots->end(), gameObject_);
        return static_cast<int>(it - roots->begin());
    }
    return 0;
}

// The index counts positions after the item has been taken out: moving A to 1 in [A, B, C] leaves
// [B, C], then gives [B, A, C]. Out-of-range values are clamped to either end.
void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (auto* roots = RootList(*gameObject_)) {
        move(*roots, gameObject_);
    }
}

void Transform::SetAsLastSibling() {
    // Any index past the end works, since SetSiblingIndex clamps it to the list size.
    SetSiblingIndex(1 << 30);
}

// Walks one level per path part, looking at direct children only and taking the first match in
// sibling order. It does not go back to try a later sibling of the same name. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // A trailing slash leaves an empty rest, so "a/" finds the same child as "a".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& t) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &t) return true;
    return false;
}

// Several moves with no world read between them raise poseRevision_ once, because the first leaves
// the pose stale and the rest return early.
void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    ++poseRevision_;
    for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::RecomputeWorld() const {
    // The same arithmetic, in the same order, as composing up the chain on every query: results are
    // identical.
    if (parent_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        // Normalizing at each level keeps rounding from building up along a deep chain.
        worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
        worldScale_ = parent_->lossyScale().Scaled(localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated parent at x = 10 scaled by 2, world x = 14 is stored as local x = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkWorldDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    // Undoes the parent's rotation, so that parent times local gives q again in RecomputeWorld.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    MarkWorldDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * local.Scaled(lossyScale());
}

// Reverses TransformPoint step by step: offset, then rotation, then scale. An axis with zero scale
// yields 0, as its local coordinate cannot be recovered.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 v = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
