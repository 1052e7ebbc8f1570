#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

class CarController;
class CarCamera;
class CarInputSource;
class GameObject;
enum class CarKey;

// Steering modes of the player car (the stored setting uses the same numbers).
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

// The scene's registry of the player vehicle and its cameras, and the owner of the player's input sources.
// One per scene, made on first use.
class CarSceneManager : public Component {
  public:
    // The scene's manager, made on first use (nullptr without a running engine).
    static CarSceneManager* Instance();

    // The car the player drives, its follow camera and the main camera object (what effects shake).
    Handle<CarController> activePlayerVehicle;
    Handle<CarCamera> activePlayerCamera;
    Handle<GameObject> activeMainCamera;
    // Raised when the player vehicle changes.
    Event<CarController*> onPlayerVehicleChanged;

    // Copies a car template at a pose; optionally registers it as the player vehicle. Returns its
    // controller (nullptr when the template has none).
    static CarController* Spawn(const Prefab& carTemplate, const Vector3& position,
                                const Quaternion& rotation, bool registerAsPlayerVehicle, bool isControllable,
                                bool isEngineRunning);
    // Makes an existing car the player vehicle.
    static void RegisterPlayerVehicle(CarController* car, bool isControllable = true,
                                      bool engineRunning = true);
    // Forgets the player vehicle.
    static void DeRegisterPlayerVehicle();
    // The player vehicle, or nullptr (no manager or no car).
    static CarController* PlayerVehicle();

    // Steering mode; the joystick mode is not handled by this package.
    static void SetMobileController(MobileController mode);
    MobileController mobileController() const { return mode_; }
    // Sources for the tilt sensor, the steering-wheel widget and the keyboard (wired by the app shell).
    void SetTiltSensor(std::function<float()> tilt);
    void SetSteeringWheel(std::function<float()> degrees);
    void SetKeyboard(std::function<bool(CarKey)> held);
    // Desktop runs also take the keyboard.
    bool useKeyboard = false;
    // Replaces every source (tests, headless autoplay); nullptr restores them.
    static void SetInputOverride(std::shared_ptr<CarInputSource> source);
    // The source the player car reads now.
    static CarInputSource* ActiveInputSource();

    CarSceneManager();
    ~CarSceneManager() override;

  protected:
    void OnDestroy() override;

  private:
    CarInputSource* CurrentSource();

    MobileController mode_ = MobileController::TouchScreen;
    std::shared_ptr<CarInputSource> override_;
    std::unique_ptr<CarInputSource> touch_, tilt_, wheel_, keys_, combined_;
};

}  // namespace engine
