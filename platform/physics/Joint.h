#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// The kinds of joint between two bodies.
enum class JointType {
    Fixed,  // welds the bodies together
    Hinge,  // lets them turn about one axis, within limits
};

// A joint from this object's body to another body (or to the world when none is given). It breaks when the
// force through it goes above breakForce; a broken joint stays broken and its onBreak runs once, after the
// physics step.
class Joint : public Component {
  public:
    Joint();
    ~Joint() override;

    JointType type() const { return type_; }
    void SetType(JointType type);
    // The other body; empty joins to the world.
    Handle<Rigidbody> connectedBody() const { return connected_; }
    void SetConnectedBody(Rigidbody* body);
    // Pivot in this object's local space.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    // Hinge axis in this object's local space.
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& a);
    // Hinge limits in degrees (min <= max).
    void SetLimits(float minDeg, float maxDeg);
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    // Force in newtons above which the joint breaks (infinite never breaks).
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);

    // True once the joint broke (or was broken by Break).
    bool isBroken() const { return broken_; }
    // Breaks the joint at once.
    void Break();
    // Runs once when the joint breaks.
    std::function<void(Joint&)> onBreak;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void Changed();

    JointType type_ = JointType::Fixed;
    Handle<Rigidbody> connected_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    float minAngle_ = 0, maxAngle_ = 0;
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool broken_ = false;
    bool breakReported_ = false;

    std::shared_ptr<PhysicsWorld> world_;
    std::unique_ptr<btTypedConstraint> constraint_;
    bool needsBuild_ = true;
};

}  // namespace engine
