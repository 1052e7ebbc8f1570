/*
 * Runs the bank chase, in which police cars pursue the player until the countdown ends. Start
 * builds the level, has the city place the player car and parks one police car per spawn point in
 * carAiList. StartAiCar and StopAICar then work through that list, so they have nothing to act on
 * before Start has filled it. EndTime turns the base class's time-out from a loss into a win.
 */
#include "game/city/MissionBankManager.h"

#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/UICopChase.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

void MissionBankManager::Start() {
    MissionManager::Start();
    // The saved flag is 0 until the police intro has been shown once. The level is built in the
    // same frame, while the fade is still running.
    if (PlayerPreb::FirstWanted() == 0) PlayCutSceneWanted();
    if (BuildLevel()) {
        if (GameManager* city = GameManager::Instance.get()) city->SpawnCarInMission();
        for (const auto& point : levelManager->spawnAICar) {
            // An empty spawn point or an unset template costs only that police car; the level
            // still runs.
            if (!point || !policeAICar) continue;
            engine::GameObject* copy = gameObject().engine().Instantiate(
                policeAICar, point->transform().position(), point->transform().rotation());
            engine::CarController* car = copy ? copy->GetComponent<engine::CarController>() : nullptr;
            if (!car) continue;
            // They wait with their engines off until the 3-2-1-GO.
            car->KillEngine();
            // The AI is switched off along with the engine, and StartAiCar switches both back on.
            if (auto* ai = copy->GetComponent<engine::AICarController>()) ai->SetEnabled(false);
            carAiList.push_back(car);
        }
    }
    LogLevelStart();
}

void MissionBankManager::StartAiCar() {
    // The player car is looked up here because Start has only just had it placed, and it is the
    // target of every listed car.
    engine::CarController* player = engine::CarSceneManager::PlayerVehicle();
    for (const auto& car : carAiList) {
        if (!car) continue;
        car->StartEngine();
        if (auto* ai = car->gameObject().GetComponent<engine::AICarController>()) {
            // The target is set before the AI is enabled, so it does not start without one when a
            // player car exists.
            if (player) ai->Chase(&player->transform());
            ai->SetEnabled(true);
        }
    }
}

void MissionBankManager::StopAICar() {
    for (const auto& car : carAiList) {
        if (!car) continue;
        car->KillEngine();
        if (auto* ai = car->gameObject().GetComponent<engine::AICarController>()) ai->SetEnabled(false);
        car->Stop();
    }
}

void MissionBankManager::PlayCutSceneWanted() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->OffGameUI();
    UIInstance* root = UIInstance::Instance.get();
    engine::Handle<engine::Image> black = root ? root->layerBlack : engine::Handle<engine::Image>();
    auto play = [] {
        // The flag is saved only when the cut scene is about to play, so leaving during the
        // two-second fade keeps the intro for next time.
        PlayerPreb::SetFirstWanted(1);
        if (GameManager* city = GameManager::Instance.get()) city->PlayCutScene(CutSceneType::PoliceWanted);
    };
    if (!black) {
        play();
        return;
    }
    black->gameObject().SetActive(true);
    engine::Tweens::Kill(black.get());
    // The layer is checked again because its object may be gone by the time the fade ends; the cut
    // scene plays either way.
    engine::Tweens::Fade(*black, 1, kIntroFadeIn)->OnComplete([black, play] {
        if (black) engine::Tweens::Fade(*black, 0, kIntroFadeOut);
        play();
    });
}

void MissionBankManager::EndTime() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uiCopChase)
        hud->uiCopChase->Init(UIFeeling::CopChase);
    OpenWin();
}
