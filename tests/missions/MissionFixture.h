#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "game/city/GameManager.h"
#include "game/city/MissionManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIStartMission.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIWinNew.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/levels/LevelDesigns.h"
#include "tests/city/CityFixture.h"

namespace missions_test {

inline LevelKind KindOf(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return LevelKind::RopeBank;
        case MissionType::Rada:
            return LevelKind::Rada;
        case MissionType::MegaRamp:
            return LevelKind::MegaRamp;
        case MissionType::ZigZag:
            return LevelKind::ZigZag;
        default:
            return LevelKind::Shipper;
    }
}

// The built city loaded for a challenge, stepped one physics step per frame.
class MissionFixture : public city_test::CityFixture {
  protected:
    static constexpr double kStep = 0.02;

    // Loads the city for a challenge at a saved level, past the first visit and the first police intro.
    void StartMission(MissionType type, int level) {
        PlayerPreb::SetFirstTimeOpenGame(1);
        PlayerPreb::SetFirstWanted(1);
        GameRootFirst();
        AddCatalogues();
        UIInstance::Instance->currentMission = type;
        Data().SetMissionLevel(type, level);
        StartCity();
        // The controller activates the challenge's manager in its first frame; the manager's own first
        // frame follows.
        world.Frame(kStep);
    }
    // Loads the city for free roam on a later visit with analytics on, the mission offer far off.
    void StartFreeRoam() {
        PlayerPreb::SetFirstTimeOpenGame(1);
        PlayerPreb::SetTimeToShowPopUpMission(1000);
        GameRootFirst();
        StartAnalytics();
        StartCity();
    }
    MissionManager* Manager() { return MissionManager::Running(); }
    engine::CarController* Car() { return engine::CarSceneManager::PlayerVehicle(); }
    UIWinNew& Win() { return *UIInstance::Instance->uiWin; }
    UIFail& Fail() { return *UIInstance::Instance->uiFail; }
    bool Result() { return Win().opened > 0 || Fail().opened > 0; }
    void Steps(int n) { world.Frames(n, kStep); }
    // Steps until the 3-2-1-GO has handed the car over (the intros and the mini-game dialogue take a while).
    bool RunUntilGo(double seconds = 40) {
        return world.RunUntil(
            [&] {
                engine::GameObject* go = Hud().uIStartMission.gameObject();
                return Car() && Car()->canControl && go && !go->activeSelf();
            },
            static_cast<int>(seconds / kStep), kStep);
    }
    // How many events of a name the SDK received, and the text of a parameter of the last of them.
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics->runtime().Events()) n += e.name == name;
        return n;
    }
    std::string LastParam(const std::string& name, const std::string& parameter) {
        std::string value = "<none>";
        for (const auto& e : analytics->runtime().Events()) {
            if (e.name != name) continue;
            for (const auto& p : e.parameters)
                if (p.name == parameter && std::holds_alternative<std::string>(p.value))
                    value = std::get<std::string>(p.value);
        }
        return value;
    }
};

}  // namespace missions_test
