#pragma once

#include <vector>

#include "game/ui/ScreenRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Animator;
class CarController;
class GameObject;
class ParticleSystem;
class RouteLineDrawer;
class Transform;
}  // namespace engine

class CarCustomManager;
class DirectionArrow;

// The game's side of a player car: driving stats from the catalogue and the upgrades, the brake light, a
// light coasting brake, the distance driven, the nitro look, air time, speed pads, the direction arrow of
// two challenges, the route line, the win camera and the seated driver. Its per-step work runs only while
// the game plays, so the same car sits idle in the garage.
class CarComponent : public engine::Component {
  public:
    // Units driven per kilometre counted.
    static constexpr float kUnitsPerKm = 800;
    // Top speed added while nitro burns, km/h.
    static constexpr float kNitroSpeed = 30;
    // Force of a speed pad's push, along the car's forward direction.
    static constexpr float kSpeedPadForce = 1000000;

    engine::Handle<engine::CarController> carController;  // the car's controller
    engine::Handle<engine::GameObject> brakeLight;        // shown while braking
    ScreenRef<DirectionArrow> directionArrow;             // the arrow of the delivery and time-trial runs
    float defaultSpeed = 0;                               // top speed after upgrades, restored after nitro
    engine::Vector3 previousLoc;                          // position at the last distance step
    engine::Handle<engine::GameObject> charPos;           // the driver's seat
    std::vector<engine::Handle<engine::ParticleSystem>> nitros;  // exhaust flames; the first tells the look
    engine::Handle<engine::Animator> camWin;                     // the car's win camera
    engine::Handle<CarCustomManager> carCustomManager;           // the cosmetics; its id is the car id
    engine::Handle<engine::RouteLineDrawer> routeLine;           // the route line to a destination

    // Applies the catalogue stats and the upgrade levels of car id to the controller.
    void GetCarData(int id);
    // Both headlight beams on exactly when the game state is not Main.
    void OnOffLight();
    // Shows the brake light exactly when input is 0.05 or more.
    void OnOffBrakeLight(float input);
    // The nitro look, each step.
    void OnOffNitro();
    // Adds the distance since the last step to the HUD's running total.
    void RecordDistance();
    // Leads the route line to target and draws it.
    void DrawPath(engine::Transform* target);
    // Takes the route line away.
    void StopPath();
    // Seats a copy of the city's driver at charPos.
    void SpawCharacterInMiniGame();
    // Shows the car's win camera.
    void PlayCamWin();
    // Ends the win camera; the city camera shows for 3 s of real time.
    void EndCamWin();
    // What the 3-2-1-GO calls to hand the player control: a broken car gets none and shows its break-down
    // flow again instead. True when control was given.
    bool GiveControl();

  protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    bool NitroLookOn() const;
    void SetFlames(bool on);
    void StoreDistance();
    bool nitroLook_ = false;  // the look's state when the car has no flames to tell it
};
