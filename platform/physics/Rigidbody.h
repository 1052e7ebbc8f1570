#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

class btRigidBody;
class btCompoundShape;
class btDefaultMotionState;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque interpret their argument.
enum class ForceMode {
    Force,           // newtons, applied over the step
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// A simulated body. The solid colliders on its object and its children (without a body of their own) make
// its shape. The physics step writes the body's pose back to the object's transform; moving the transform
// from code teleports the body. Added and removed at run time like any component.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Mass in kilograms (default 1).
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // World gravity applies to this body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body follows its transform and pushes dynamic bodies without being pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    // Off: the body takes part in no contact and no trigger.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    // Off: the body never touches static triangle-mesh scenery (the grounds), while everything else still
    // meets it. For a body that code holds on its path, which would only pay for contacts it never needs.
    bool staticMeshContacts() const { return staticMeshContacts_; }
    void SetStaticMeshContacts(bool on);
    // Centre of mass in the object's local space (default the object's origin).
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    // Per-axis multipliers of rotation (0 freezes an axis).
    void SetAngularFactor(const Vector3& factor);

    // World linear velocity in m/s.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // World angular velocity in rad/s.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Pushes the body through its centre of mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Pushes along the body's own axes.
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    // Pushes at a world point (adds a turn).
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Turns the body about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Turns the body about its own axes.
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

    // Pose of the body's object.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves a kinematic body (or teleports a dynamic one) to a pose.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    // Puts the body to rest until something touches it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The colliders currently making the body's shape, in shape order.
    const std::vector<Collider*>& attachedColliders() const { return attached_; }
    // Bullet's body, for the platform's own wrappers (vehicles, joints); nullptr while disabled.
    btRigidBody* bulletBody() const { return body_.get(); }
    // Goes up whenever Bullet's body is made anew or its frame changes (shape, centre of mass, mass). A
    // wrapper that keeps geometry in the body's frame (a vehicle's wheel mounts) rebuilds when it moved on;
    // pending changes reach Bullet in the physics world's sync, before the step's pre-step work.
    unsigned bodyRevision() const { return bodyRevision_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    void ApplyMassProperties();
    void ApplyDamping();
    void ApplyFlags();
    float ForceScale(ForceMode mode) const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool staticMeshContacts_ = true;
    Vector3 centerOfMass_;
    Vector3 angularFactor_ = Vector3::one();

    std::shared_ptr<PhysicsWorld> world_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> attached_;
    bool inWorld_ = false;
    unsigned bodyRevision_ = 0;
    Vector3 writtenPos_;
    Quaternion writtenRot_;
    Vector3 preStepVelocity_;
};

}  // namespace engine
