#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Quaternion.h"
#include "Vector3.h"

namespace engine {

class GameObject;

// Placement of an object: local position, rotation and scale relative to its parent, and the ordered list
// of its children. World values are derived from the chain of parents.
class Transform {
  public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this transform places.
    GameObject& gameObject() const { return *gameObject_; }

    // The parent, or nullptr for a root.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The topmost ancestor (this one for a root).
    Transform& root();
    // Children in sibling order.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name, or a "/"-separated path of names; nullptr when absent.
    Transform* Find(std::string_view path) const;
    // True when this is t or one of t's descendants.
    bool IsChildOf(const Transform& t) const;

    // Moves on each time the world pose may have changed (a change here or above), so a cache of something
    // derived from the pose can tell, without reading the pose, that it still holds.
    std::uint32_t poseRevision() const { return poseRevision_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q.Normalized();
        MarkWorldDirty();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkWorldDirty();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) {
        localRotation_ = Quaternion::Euler(e);
        MarkWorldDirty();
    }

    // World position.
    Vector3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    void SetPosition(const Vector3& p);
    // World rotation.
    Quaternion rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, as the product of the local scales up the chain.
    Vector3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    // Sets world position and rotation together.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Local point to world.
    Vector3 TransformPoint(const Vector3& local) const;
    // World point to local.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Local direction to world (rotation only).
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    // World direction to local (rotation only).
    Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().Inverse() * world; }
    // Moves by a world offset.
    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
    // Turns so forward points at target.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    static std::vector<GameObject*>* RootList(GameObject& go);
    // Marks the cached world pose of this transform and its whole subtree stale. A stale transform's
    // descendants are always stale too (a pose is only refreshed after its parent's), so the walk stops at
    // the first one already stale.
    void MarkWorldDirty();
    // Refreshes the cached world pose from the parent's, when stale.
    void UpdateWorld() const {
        if (worldDirty_) RecomputeWorld();
    }
    void RecomputeWorld() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // World pose cache: queries far outnumber moves, and each query used to walk the whole parent chain.
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    mutable bool worldDirty_ = true;
    std::uint32_t poseRevision_ = 0;
};

}  // namespace engine
