#pragma once

#include <vector>

#include "game/city/MissionManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"

namespace engine {
class CarController;
}

// The bank chase: outlast the police until the countdown runs out. A broken car loses.
class MissionBankManager : public MissionManager {
  public:
    // Seconds of the black fade before the first police intro, and of the fade back.
    static constexpr float kIntroFadeIn = 2.0f;
    static constexpr float kIntroFadeOut = 0.4f;

    engine::Prefab policeAICar;                                    // the template of a chasing police car
    std::vector<engine::Handle<engine::CarController>> carAiList;  // the police cars of the level

    // Switches the police engines on and sets them after the player car.
    void StartAiCar();
    // Switches the police engines off.
    void StopAICar();
    // The first-time police intro: a black fade, then the city's police cut scene.
    void PlayCutSceneWanted();
    // Outlasting the countdown wins: the police lights and music again, then the win flow.
    void EndTime() override;

  protected:
    void Start() override;
    MissionType Type() const override { return MissionType::RopeBank; }
};
