#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarInputSource.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/RaycastVehicle.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {

namespace {
constexpr float kKmh = 3.6f;
constexpr float kGearShiftTime = 0.2f;
constexpr float kPi = 3.14159265f;
// Drive force per newton-metre of engine torque at full throttle from a standstill (gearing and wheel
// radius folded in), and how much of it is left at top speed.
constexpr float kForcePerTorque = 30.0f;
constexpr float kTopEndShare = 0.45f;
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::Awake() {
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb) {
        rb = gameObject().AddComponent<Rigidbody>();
        rb->SetMass(1500);
        rb->SetCenterOfMass({0, -0.3f, 0});
    }
    body_ = rb;
    // A driver enabled before this controller existed announced itself to nobody.
    if (auto* ai = gameObject().GetComponent<AICarController>(); ai && ai->isActiveAndEnabled()) driver_ = ai;
}

void CarController::OnEnable() {
    world_ = PhysicsWorld::Acquire(gameObject().engine());
    // The vehicle is built on the chassis as the sync left it: a centre of mass, shape or mass set since
    // the last build (on a live object, after the body was made) rebuilds it here, before Bullet steps; a
    // chassis that went away (its body disabled) leaves Bullet here too.
    preStep_ = world_->AddPreStep([this](float) {
        if (vehicle_) vehicle_->Refresh();
    });
    postStep_ = world_->AddPostStep([this](float) { AfterStep(); });
}

void CarController::OnDisable() {
    vehicle_.reset();
    if (world_) {
        world_->RemovePreStep(preStep_);
        world_->RemovePostStep(postStep_);
    }
    world_.reset();
    isGrounded = false;
}

std::vector<WheelCollider*> CarController::wheels() const {
    std::vector<WheelCollider*> out;
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>())
        if (!w->isDetached()) out.push_back(w);
    return out;
}

void CarController::EnsureVehicle() {
    Rigidbody* rb = body_.get();
    if (!rb || !rb->bulletBody()) {
        vehicle_.reset();
        return;
    }
    // Bullet's side is built in the pre-step; the commands of this step wait in the vehicle until then.
    if (!vehicle_) vehicle_ = std::make_unique<RaycastVehicle>(*rb, wheels());
}

void CarController::Stop() {
    throttleInput = 0;
    brakeInput = 1;
    steerInput = 0;
    handbrakeInput = 1;
}

void CarController::DetachWheel(WheelCollider& wheel) {
    if (wheel.isDetached()) return;
    wheel.detached_ = true;
    wheel.grounded_ = false;
    if (vehicle_) {
        std::vector<WheelCollider*> rest = wheels();
        vehicle_->Rebuild(rest);
    }
    // The wheel rolls away as a loose body.
    Vector3 v = body_ ? body_->velocity() : Vector3::zero();
    wheel.transform().SetParent(nullptr, true);
    auto* ball = wheel.gameObject().AddComponent<SphereCollider>();
    ball->SetRadius(wheel.radius);
    auto* rb = wheel.gameObject().AddComponent<Rigidbody>();
    rb->SetMass(20);
    rb->SetVelocity(v);
}

void CarController::ResolveInputs() {
    if (AICarController* ai = driver_.get(); ai && ai->isActiveAndEnabled()) {
        CarInputs in = ai->Decide(*this);
        throttleInput = in.throttle;
        brakeInput = in.brake;
        steerInput = in.steer;
        handbrakeInput = in.handbrake;
        boostInput = in.boost;
        return;
    }
    if (!canControl || CarSceneManager::PlayerVehicle() != this) return;
    if (CarInputSource* src = CarSceneManager::ActiveInputSource()) {
        CarInputs in = src->Read();
        throttleInput = in.throttle;
        brakeInput = in.brake;
        steerInput = in.steer;
        handbrakeInput = in.handbrake;
        boostInput = in.boost;
    }
}

void CarController::NitroRoutine(float dt) {
    // The reserve burns while nitro and throttle are both held; it refills after a second's rest.
    if (boostInput >= 0.8f && throttleInput >= 0.8f && NoS > 0) {
        NoS -= 1.5f * NoSConsumption * dt;
        nosRegenTimer_ = 0;
        nitroBurning_ = true;
        if (!nosSound_) {
            nosSound_ = true;
            nitroSoundStarted.Invoke();
        }
    } else {
        nitroBurning_ = false;
        if (NoS < 100 && nosRegenTimer_ >= 1) NoS += 0.02f + 0.25f * nitroUsingTime;
        nosRegenTimer_ += dt;
        if (nosSound_) {
            nosSound_ = false;
            nitroSoundStopped.Invoke();
            const int count = std::max(1, blowOffClipCount);
            int clip = pickClip ? pickClip(count) : nextClip_++ % count;
            blowOffPlayed.Invoke(std::clamp(clip, 0, count - 1));
        }
    }
}

void CarController::FixedUpdate() {
    EnsureVehicle();
    ResolveInputs();
    const float dt = gameObject().engine().time().fixedDeltaTime;
    NitroRoutine(dt);
    Drive(dt);
}

void CarController::LateUpdate() {
    // The high beam reaches further in a narrower cone and brighter; either beam lights the road ahead.
    const bool on = lowBeamHeadLightsOn || highBeamHeadLightsOn;
    for (const Handle<Light>& handle : headLights) {
        Light* light = handle.get();
        if (!light) continue;
        light->SetEnabled(on);
        if (!on) continue;
        light->SetIntensity(highBeamHeadLightsOn ? 4.0f : 3.0f);
        light->SetRange(highBeamHeadLightsOn ? 60.0f : 28.0f);
        light->SetSpotAngle(highBeamHeadLightsOn ? 40.0f : 60.0f);
    }
}

void CarController::Drive(float dt) {
    Rigidbody* rb = body_.get();
    if (!vehicle_ || !rb || !CollectWheels()) return;
    DriveStep step;
    step.throttle = Clamp01(throttleInput);
    step.brake = Clamp01(brakeInput);
    step.handbrake = Clamp01(handbrakeInput);
    step.steer = std::clamp(steerInput, -1.0f, 1.0f);
    step.vel = rb->velocity();
    step.vFwd = Vector3::Dot(step.vel, transform().forward());
    step.kmh = std::fabs(step.vFwd) * kKmh;

    ChooseDirection(step);
    ShiftGears(step, dt);
    step.pedal = gear.direction > 0 ? step.throttle : step.brake;
    gear.neutral = !engineRunning_ || (step.kmh < 1.0f && step.pedal < 0.05f);
    step.drive = DriveForce(step);
    StabiliseYaw(*rb, step);
    SteerWheels(step, dt);
    CommandWheels(step, dt);
    Resist(*rb, step);
}

bool CarController::CollectWheels() {
    // A wheel destroyed since the last step leaves the vehicle at the next refresh; until then no commands.
    std::vector<WheelCollider*>& ws = wheelScratch_;
    ws.clear();
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        WheelCollider* wc = vehicle_->wheel(i);
        if (!wc) return false;
        ws.push_back(wc);
    }
    return true;
}

void CarController::ChooseDirection(const DriveStep& step) {
    // Holding brake at a standstill selects reverse (not with the handbrake on: that holds the car),
    // throttle selects forward again.
    if (gear.direction > 0 && step.brake > 0.1f && step.throttle < 0.1f && step.handbrake < 0.1f &&
        step.vFwd * kKmh < 2.0f)
        gear.direction = -1;
    if (gear.direction < 0 && step.throttle > 0.1f && -step.vFwd * kKmh < 2.0f) gear.direction = 1;
}

void CarController::ShiftGears(const DriveStep& step, float dt) {
    // Automatic gearbox: gears split the range up to top speed; a shift cuts the drive for a moment.
    const int gears = std::max(1, totalGears);
    int wanted =
        gear.direction < 0
            ? 1
            : std::clamp(1 + static_cast<int>(step.kmh / std::max(1.0f, maxspeed) * gears), 1, gears);
    if (wanted != gear.currentGear && !gear.changingGear) {
        gear.changingGear = true;
        gearTimer_ = kGearShiftTime;
        targetGear_ = wanted;
    }
    if (gear.changingGear) {
        gearTimer_ -= dt;
        if (gearTimer_ <= 0) {
            gear.changingGear = false;
            gear.currentGear = targetGear_;
        }
    }
}

float CarController::DriveForce(const DriveStep& step) const {
    // Falls off towards top speed and stops at it.
    float drive = 0;
    if (engineRunning_) {
        const float kmh = step.kmh;
        const float limit = gear.direction > 0 ? maxspeed : maxReverseSpeed;
        const float share = 1.0f - (1.0f - kTopEndShare) * Clamp01(kmh / std::max(1.0f, limit));
        drive = step.pedal * maxEngineTorque * kForcePerTorque * share;
        if (nitroBurning_ && gear.direction > 0) drive *= 1.0f + nitroBoost;
        drive *= Clamp01((limit - kmh) / 4.0f);  // a soft limiter holds the top speed
        if (gear.changingGear) drive *= 0.5f;
        drive *= static_cast<float>(gear.direction);
    }
    return drive;
}

void CarController::StabiliseYaw(Rigidbody& rb, DriveStep& step) {
    // Yaw control (ESP): compare the turn the steering asks for with the body's own.
    const std::vector<WheelCollider*>& ws = wheelScratch_;
    const float vFwd = step.vFwd;
    const Vector3 w = rb.angularVelocity();
    yawRate_ = w.y;
    const float vSide = Vector3::Dot(step.vel, transform().right());
    sideSlip_ = std::fabs(vFwd) > 1.0f ? std::atan2(vSide, std::fabs(vFwd)) * 180.0f / kPi : 0.0f;
    float wheelbase = 2.6f;
    {
        float front = -1e9f, rear = 1e9f;
        for (int i = 0; i < vehicle_->wheelCount(); ++i) {
            const float z = vehicle_->wheelCentre(i).z;
            front = std::max(front, z);
            rear = std::min(rear, z);
        }
        if (ws.size() >= 2 && front > rear) wheelbase = front - rear;
    }
    const float angleNow = steerNow_ * kPi / 180.0f;
    float desiredYaw = vFwd * std::tan(angleNow) / wheelbase;
    const float gripLimit = 9.81f * 0.9f / std::max(1.0f, std::fabs(vFwd));
    desiredYaw = std::clamp(desiredYaw, -gripLimit, gripLimit);
    const float yawError = yawRate_ - desiredYaw;
    espActive_ = false;
    step.espBrakeOuter = 0;
    step.outerFront = -1;
    if (ESPStrength > 0 && isGrounded && std::fabs(vFwd) > 3.0f &&
        (std::fabs(yawError) > 0.08f || std::fabs(sideSlip_) > 6.0f)) {
        espActive_ = true;
        // Counter-yaw on the body, as a braked corner would give, plus brake on the outer front wheel.
        rb.AddTorque({0, -yawError * 6.0f * ESPStrength, 0}, ForceMode::Acceleration);
        step.espBrakeOuter = std::min(1.0f, std::fabs(yawError)) * brakeTorque * 0.5f * ESPStrength;
        float bestX = 0;
        for (std::size_t i = 0; i < ws.size(); ++i) {
            if (!ws[i]->canSteer) continue;
            const float x = vehicle_->wheelCentre(static_cast<int>(i)).x;
            // Oversteer to the right (yaw error > 0) is caught by braking the left (outer) front wheel.
            if ((yawError > 0 && x < bestX) || (yawError < 0 && x > bestX)) {
                bestX = x;
                step.outerFront = static_cast<int>(i);
            }
        }
        step.drive *= 1.0f - 0.5f * ESPStrength * std::min(1.0f, std::fabs(yawError));
    }
}

void CarController::SteerWheels(const DriveStep& step, float dt) {
    // The lock narrows with speed, and the wheel turns at a finite rate.
    const float lock = steerAngle + (highSpeedSteerAngle - steerAngle) *
                                        Clamp01(step.kmh / std::max(1.0f, highSpeedSteerAngleAtSpeed));
    const float target = step.steer * lock;
    const float rate = 180.0f * dt;
    steerNow_ += std::clamp(target - steerNow_, -rate, rate);
}

void CarController::CommandWheels(const DriveStep& step, float dt) {
    const std::vector<WheelCollider*>& ws = wheelScratch_;
    // Traction control: cut the drive on wheels that slid in the last step.
    int driven = 0;
    for (WheelCollider* wc : ws) driven += wc->canPower;
    tcsActive_ = false;
    if (tcsLimit_.size() != ws.size()) {
        tcsLimit_.assign(ws.size(), 1e9f);
        lastForce_.assign(ws.size(), 0.0f);
    }
    for (std::size_t i = 0; i < ws.size(); ++i) {
        WheelCollider* wc = ws[i];
        int idx = static_cast<int>(i);
        float force = 0;
        if (wc->canPower && driven > 0) {
            force = step.drive / static_cast<float>(driven);
            // The limit follows what the tyre could pass on: cut to the share that gripped when it slid,
            // then let it grow back step by step.
            float& limit = tcsLimit_[i];
            if (wc->slip() > 0.02f)
                limit =
                    std::max(50.0f, std::min(limit, std::fabs(lastForce_[i])) * (1.0f - wc->slip()) * 0.97f);
            else
                limit = std::min(1e9f, limit * 1.08f + 50.0f);
            if (TCSStrength > 0 && std::fabs(force) > limit) {
                tcsActive_ = true;
                const float capped = std::copysign(limit, force);
                force += (capped - force) * Clamp01(TCSStrength);
            }
        }
        lastForce_[i] = force;
        vehicle_->SetDriveForce(idx, force);
        float b = gear.direction > 0 ? step.brake * brakeTorque : 0.0f;
        if (gear.direction < 0 && step.throttle > 0.1f) b = step.throttle * brakeTorque;
        if (wc->canHandbrake) b = std::max(b, step.handbrake * brakeTorque * 1.5f);
        if (idx == step.outerFront) b += step.espBrakeOuter;
        // A car left without throttle rolls to a halt instead of creeping.
        if (step.pedal < 0.05f && step.kmh < 3.0f && step.brake < 0.05f) b = std::max(b, 1500.0f);
        vehicle_->SetBrake(idx, b, dt);
        vehicle_->SetGrip(idx, wc->canHandbrake && step.handbrake > 0.1f ? wc->grip * 0.55f : wc->grip);
        vehicle_->SetSteering(idx, wc->canSteer ? steerNow_ : 0.0f);
    }
}

void CarController::Resist(Rigidbody& rb, const DriveStep& step) {
    // Air and rolling resistance, and downforce that keeps fast cars planted.
    const Vector3& vel = step.vel;
    const float v2 = vel.SqrMagnitude();
    if (v2 > 1e-4f) {
        const Vector3 dir = vel.Normalized();
        const float resist = airDrag * v2 + (isGrounded ? rollingResistance : 0.0f);
        rb.AddForce(dir * -resist);
    }
    if (isGrounded) rb.AddForce(transform().up() * (-downforce * v2));
}

void CarController::AfterStep() {
    if (!vehicle_ || !vehicle_->valid()) {
        isGrounded = false;
        speed = body_ ? body_->velocity().Magnitude() * kKmh : 0.0f;
        return;
    }
    vehicle_->ReadBack();
    bool grounded = false;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) grounded = grounded || vehicle_->wheel(i)->isGrounded();
    isGrounded = grounded;
    // Bullet applies the springs after integrating, so a grounded body carries the step's spring impulse in
    // its vertical velocity; the speed a driver sees is the one along the road.
    Vector3 v = body_->velocity();
    if (grounded) {
        const Vector3 up = transform().up();
        v -= up * Vector3::Dot(v, up);
    }
    speed = v.Magnitude() * kKmh;
}

}  // namespace engine
