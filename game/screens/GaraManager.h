#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/data/CarItemData.h"
#include "game/data/GameEnums.h"
#include "game/ui/ScreenRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class PlayableDirector;
class Volume;
}  // namespace engine
class Character;
class GaraCamera;

// The garage scene's controller. On its first frame it puts the game in the Main state, plays the garage
// music, applies the bloom setting, stacks the UI camera on the garage camera and opens the first screen.
// It owns the garage's scene objects that the screens use (the car spot and the car shown on it, the
// driver, the effects, the unlock cut scene) and plays the car-unlock cut scene.
class GaraManager : public engine::Component {
  public:
    // The live controller of the garage scene; empty when there is none.
    static engine::Handle<GaraManager> Instance;

    engine::Handle<engine::Camera> camGara;             // the garage's main camera
    engine::Handle<GaraCamera> garaCamera;              // the camera view switcher
    engine::Handle<engine::GameObject> carSpot;         // parent of the car shown in the garage
    engine::Handle<engine::GameObject> car;             // the car shown; empty before the first selection
    engine::Handle<Character> character;                // the driver figure of the garage
    engine::Handle<engine::ParticleSystem> upgradeFx;   // played on every upgrade press
    engine::Handle<engine::PlayableDirector> timeline;  // the car-unlock cut scene
    engine::Handle<engine::ParticleSystem> healFx;      // played when a car is repaired
    engine::Handle<engine::Volume> bloom;               // the bloom effect, enabled by the settings
    // The scene template of a catalogue car, set by the scene builder (the car's itemObject names it).
    std::function<engine::Prefab(const CarItemData&)> carTemplate;
    // The part last previewed on the shown car (kind and id); cleared when a new car is shown.
    std::optional<std::pair<ItemType, int>> preview;

    // The screens the garage can open with.
    enum class FirstScreen { TryCharacter, ChooseCar, Garage, DailyReward, DailyRewardFirstWeek };
    // Which screen the garage opens with, from the stored first-run and daily-reward flags.
    FirstScreen DecideFirstScreen() const;
    // True when today's date is later than the day of the last daily reward claim; a missing or
    // unreadable claim date counts as never claimed.
    bool CheckTime() const;
    // Plays the car-unlock cut scene: fade to black, flash, garage camera off, timeline on.
    void UnlockCarCamera();
    // Ends the cut scene: fade, flash, garage camera back, the garage screen shown, music restored.
    void UnlockCarDone();
    // Plays the engine start as the looping music (a signal of the unlock timeline).
    void PlayEngineSound();
    // Replaces the shown car by a new copy of a catalogue car on the car spot, registered as the player
    // vehicle that cannot be driven and has its engine off. Nothing without a car spot or template.
    void ShowCar(const CarItemData& data);
    // Marks claimed the first distance achievement that pays this car, so that it cannot pay the car again.
    // Only car rewards match: a coin or gem amount equal to the car's id is not consumed.
    static void ClaimCarAchievement(int carId);
    // The name of a catalogue picture (the last part of its resource name), as analytics names use it.
    static std::string PictureName(const std::string& resource);
    // Shows a part on the shown car without owning or equipping it.
    void PreviewOnCar(ItemType type, int id);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Fades the black layer to an opacity over 0.4 s, then runs then (when this controller still lives).
    void FadeBlack(float alpha, std::function<void()> then);
};
