/*
 * Keeps track of which car the player drives and decides which input source steers it. The static
 * functions work through one shared handle to the scene's manager; some create the manager when it
 * is absent, while others only look and give up. Registering a car updates the handle, then the
 * camera, then raises the event. Reading the controls goes through CurrentSource, which puts an
 * override first, then the steering mode, with the keyboard merged in when enabled.
 */
#include "platform/vehicle/CarSceneManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/KeyboardInput.h"
#include "platform/vehicle/SteeringWheelInput.h"
#include "platform/vehicle/TiltInput.h"
#include "platform/vehicle/TouchButtonInput.h"

namespace engine {

namespace {

// Keyboard on top of the mobile source: whichever is pressed harder wins.
class CombinedInput : public CarInputSource {
  public:
    CombinedInput(CarInputSource* a, CarInputSource* b) : a_(a), b_(b) {}
    CarInputs Read() override {
        CarInputs x = a_->Read(), y = b_->Read();
        // Compares magnitudes so that left and right steering count alike: -1 from the first
        // source beats 0.4 from the second. A tie goes to the first, and each control is picked
        // separately, so throttle and steering may come from different sources.
        auto pick = [](float p, float q) { return std::abs(p) >= std::abs(q) ? p : q; };
        return {pick(x.throttle, y.throttle), pick(x.brake, y.brake), pick(x.steer, y.steer),
                pick(x.handbrake, y.handbrake), pick(x.boost, y.boost)};
    }
    CarInputSource* a_;
    CarInputSource* b_;
};

// A handle, not a raw pointer, so that a destroyed manager reads as empty here.
Handle<CarSceneManager>& Current() {
    static Handle<CarSceneManager> current;
    return current;
}

}  // namespace

CarSceneManager::CarSceneManager()
    : touch_(std::make_unique<TouchButtonInput>()),
      tilt_(std::make_unique<TiltInput>(nullptr)),
      wheel_(std::make_unique<SteeringWheelInput>(nullptr)),
      keys_(std::make_unique<KeyboardInput>(nullptr)) {}

CarSceneManager::~CarSceneManager() = default;

void CarSceneManager::OnDestroy() {
    // Clears the handle only if it still points at this manager; another one may have taken the
    // place already.
    if (Current().get() == this) Current().reset();
}

CarSceneManager* CarSceneManager::Instance() {
    // A manager already marked for destruction is passed over, although its handle still resolves.
    if (CarSceneManager* m = Current().get(); m && !m->IsDestroyRequested()) return m;
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    CarSceneManager* found = e->FindObjectOfType<CarSceneManager>();
    if (!found) found = e->CreateGameObject("CarSceneManager")->AddComponent<CarSceneManager>();
    Current() = found;
    return found;
}

CarController* CarSceneManager::Spawn(const Prefab& carTemplate, const Vector3& position,
                                      const Quaternion& rotation, bool registerAsPlayerVehicle,
                                      bool isControllable, bool isEngineRunning) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    GameObject* go = e->Instantiate(carTemplate, position, rotation);
    CarController* car = go ? go->GetComponent<CarController>() : nullptr;
    if (!car) return nullptr;
    car->SetEngine(isEngineRunning);
    car->canControl = isControllable;
    if (registerAsPlayerVehicle) RegisterPlayerVehicle(car, isControllable, isEngineRunning);
    return car;
}

void CarSceneManager::RegisterPlayerVehicle(CarController* car, bool isControllable, bool engineRunning) {
    CarSceneManager* m = Instance();
    if (!m) return;
    // A null car is accepted: it empties the handle, and the camera and listeners are handed null
    // as well.
    m->activePlayerVehicle = car;
    if (car) {
        car->canControl = isControllable;
        car->SetEngine(engineRunning);
    }
    if (CarCamera* cam = m->activePlayerCamera.get()) cam->SetTarget(car);
    // Raised last, so listeners that call PlayerVehicle() already get the new car. It is raised
    // even when the same car is registered again.
    m->onPlayerVehicleChanged.Invoke(car);
}

void CarSceneManager::DeRegisterPlayerVehicle() {
    if (CarSceneManager* m = Current().get()) {
        m->activePlayerVehicle.reset();
        m->onPlayerVehicleChanged.Invoke(nullptr);
    }
}

// Looks for an existing manager but never creates one, so asking for the player's car leaves the
// scene unchanged. A manager found this way is remembered for later calls.
CarController* CarSceneManager::PlayerVehicle() {
    CarSceneManager* m = Current().get();
    if (!m) {
        Engine* e = Engine::Current();
        if (!e) return nullptr;
        m = e->FindObjectOfType<CarSceneManager>();
        if (!m) return nullptr;
        Current() = m;
    }
    return m->activePlayerVehicle.get();
}

void CarSceneManager::SetMobileController(MobileController mode) {
    // The previous mode stays in force.
    if (mode == MobileController::Joystick) return;
    if (CarSceneManager* m = Instance()) m->mode_ = mode;
}

void CarSceneManager::SetTiltSensor(std::function<float()> tilt) {
    // Destroys the previous tilt source, so a pointer obtained earlier from ActiveInputSource must
    // not be kept across this call.
    tilt_ = std::make_unique<TiltInput>(std::move(tilt));
}

void CarSceneManager::SetSteeringWheel(std::function<float()> degrees) {
    wheel_ = std::make_unique<SteeringWheelInput>(std::move(degrees));
}

void CarSceneManager::SetKeyboard(std::function<bool(CarKey)> held) {
    keys_ = std::make_unique<KeyboardInput>(std::move(held));
}

void CarSceneManager::SetInputOverride(std::shared_ptr<CarInputSource> source) {
    if (CarSceneManager* m = Instance()) m->override_ = std::move(source);
}

CarInputSource* CarSceneManager::ActiveInputSource() {
    CarSceneManager* m = Current().get();
    return m ? m->CurrentSource() : nullptr;
}

CarInputSource* CarSceneManager::CurrentSource() {
    // An override hides the keyboard as well as the mobile source.
    if (override_) return override_.get();
    CarInputSource* mobile = touch_.get();
    if (mode_ == MobileController::Gyro) mobile = tilt_.get();
    if (mode_ == MobileController::SteeringWheel) mobile = wheel_.get();
    if (!useKeyboard) return mobile;
    // Rebuilt on each call because the mode or the sources may have changed since. The pointer
    // returned by the previous call dies here, so callers should fetch the source anew for each
    // reading.
    combined_ = std::make_unique<CombinedInput>(keys_.get(), mobile);
    return combined_.get();
}

}  // namespace engine
