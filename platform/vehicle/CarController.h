#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/vehicle/CarDamage.h"
#include "platform/vehicle/CarInputs.h"
#include "platform/vehicle/GearState.h"

namespace engine {

class Rigidbody;
class WheelCollider;
class RaycastVehicle;
class PhysicsWorld;
class AICarController;
class Light;

// The driving model of one car: reads the controls, runs the engine, gearbox, brakes, steering, nitro
// and traction aids each physics step and drives the car's ray-cast vehicle. The car's object carries a
// Rigidbody (added with a 1,500 kg default when missing) and WheelColliders on child objects.
class CarController : public Component {
  public:
    CarController();
    ~CarController() override;

    // Controls, 0..1 (steer -1..1). The player's input source writes them while canControl is on and this
    // is the player vehicle; an enabled AI driver on the object writes them otherwise; code may set them.
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float boostInput = 0;
    // False ignores the player's controls (the inputs stay as code sets them).
    bool canControl = true;

    // Speed in km/h (magnitude), updated after each physics step.
    float speed = 0;
    // True while any wheel touches the ground.
    bool isGrounded = false;
    // The gearbox as the dashboard shows it.
    GearState gear;
    // Gears going forward.
    int totalGears = 6;

    // Tuning.
    float maxspeed = 180;                    // km/h
    float maxReverseSpeed = 35;              // km/h
    float maxEngineTorque = 300;             // Nm; the drive force scales with it
    float brakeTorque = 3800;                // brake force per wheel at full pedal, newtons
    float steerAngle = 35;                   // full lock at a standstill, degrees
    float highSpeedSteerAngle = 10;          // full lock at high speed
    float highSpeedSteerAngleAtSpeed = 120;  // km/h where the high-speed lock applies
    float ESPStrength = 0.5f;       // 0 off .. 1 strongest: holds the car's yaw to what the steering asks
    float TCSStrength = 0.5f;       // 0 off .. 1 strongest: cuts drive while driven wheels slide
    float downforce = 0.4f;         // N per (m/s)^2
    float airDrag = 0.42f;          // N per (m/s)^2
    float rollingResistance = 150;  // N

    // Headlight beams.
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    // The spot lights of the headlamps, which the beams switch after each frame's updates: off, the low
    // beam's short dipped pool, or the high beam's long reach.
    std::vector<Handle<Light>> headLights;

    // Nitro reserve, 0..100 (pick-ups may push it past 100), its drain rate and the refill rate factor.
    float NoS = 100;
    float NoSConsumption = 25;
    float nitroUsingTime = 1;
    // Extra drive while nitro burns (fraction of the engine's).
    float nitroBoost = 0.6f;
    // Seconds since nitro was last burnt (refill starts at 1 s).
    float nitroRegenerateTimer() const { return nosRegenTimer_; }
    // True while the nitro sound plays.
    bool nitroSoundPlaying() const { return nosSound_; }
    // Raised when the nitro sound starts and stops, and with the index of the blow-off clip played.
    Event<> nitroSoundStarted;
    Event<> nitroSoundStopped;
    Event<int> blowOffPlayed;
    // Number of blow-off clips to pick from, and the pick (default: in turn).
    int blowOffClipCount = 3;
    std::function<int(int)> pickClip;

    // The engine; off means no drive at all.
    bool engineRunning() const { return engineRunning_; }
    void StartEngine() { engineRunning_ = true; }
    void KillEngine() { engineRunning_ = false; }
    void SetEngine(bool running) { engineRunning_ = running; }

    // Stops driving: no throttle, full brake, wheel straight, handbrake on.
    void Stop();

    // The damage module.
    CarDamage damage;

    // Traction aids acting in the latest step.
    bool ESPActive() const { return espActive_; }
    bool TCSActive() const { return tcsActive_; }
    // Yaw rate (rad/s, positive turning right) and slip angle of the body (degrees) after the latest step.
    float yawRate() const { return yawRate_; }
    float sideSlip() const { return sideSlip_; }

    // The car's body and wheels.
    Rigidbody* body() const { return body_.get(); }
    std::vector<WheelCollider*> wheels() const;

    // Takes a wheel off (through the damage module).
    void DetachWheel(WheelCollider& wheel);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    friend class AICarController;
    void EnsureVehicle();
    void ResolveInputs();
    void NitroRoutine(float dt);
    // One physics step of driving, as its steps below: the wheels, the direction and gear, the drive force,
    // yaw control, steering, each wheel's commands, and the resistance of air and road.
    void Drive(float dt);
    // What one driving step reads and works out, handed from step to step.
    struct DriveStep {
        float throttle = 0, brake = 0, handbrake = 0, steer = 0;  // the inputs, clamped
        Vector3 vel;                                              // the body's velocity
        float vFwd = 0;                                           // its forward part, m/s
        float kmh = 0;                                            // the speed along the car
        float pedal = 0;                                          // the pedal of the direction selected
        float drive = 0;                                          // the drive force of all the wheels
        int outerFront = -1;                                      // the front wheel yaw control brakes
        float espBrakeOuter = 0;                                  // and how hard
    };
    // This step's wheels into wheelScratch_; false when one was destroyed since the last step.
    bool CollectWheels();
    void ChooseDirection(const DriveStep& step);
    void ShiftGears(const DriveStep& step, float dt);
    float DriveForce(const DriveStep& step) const;
    void StabiliseYaw(Rigidbody& rb, DriveStep& step);
    void SteerWheels(const DriveStep& step, float dt);
    void CommandWheels(const DriveStep& step, float dt);
    void Resist(Rigidbody& rb, const DriveStep& step);
    void AfterStep();

    Handle<Rigidbody> body_;
    Handle<AICarController> driver_;  // the enabled AI driver on the object, set by the driver itself
    std::unique_ptr<RaycastVehicle> vehicle_;
    std::shared_ptr<PhysicsWorld> world_;
    EventToken preStep_ = 0, postStep_ = 0;
    bool engineRunning_ = true;
    float nosRegenTimer_ = 0;
    bool nosSound_ = false;
    int nextClip_ = 0;
    bool nitroBurning_ = false;
    float steerNow_ = 0;
    float gearTimer_ = 0;
    int targetGear_ = 1;
    bool espActive_ = false, tcsActive_ = false;
    float yawRate_ = 0, sideSlip_ = 0;
    std::vector<float> tcsLimit_, lastForce_;
    std::vector<WheelCollider*> wheelScratch_;  // this step's wheels, only within Drive
};

}  // namespace engine
