/*
 * Picks the time trial's next target and leads from a level's intro timeline into play.
 * CutSceneDone switches the overview camera on, fades to black, and at full black switches the
 * camera off again and opens either the HUD or the story dialogue.
 */
#include "game/city/LevelManager.h"

#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/UIAfterCutScene.h"
#include "game/ui/UIInstance.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

engine::GameObject* LevelManager::NextTarget() const {
    // Empty handles are skipped, so a checkpoint whose object is gone gives way to the next: with
    // the first of three gone, the second is returned.
    for (const auto& point : shipPos)
        if (point) return point.get();
    return endPos.get();
}

void LevelManager::CutSceneDone() {
    if (timeline) timeline->Stop();
    GameManager* city = GameManager::Instance.get();
    if (city && city->virtualCamera) city->virtualCamera->SetActive(true);
    UIInstance* root = UIInstance::Instance.get();
    engine::Handle<engine::Image> black = root ? root->layerBlack : engine::Handle<engine::Image>();
    // This runs after the fade, so it looks every singleton up again instead of keeping pointers
    // from before it.
    auto after = [] {
        if (GameManager* now = GameManager::Instance.get(); now && now->virtualCamera)
            now->virtualCamera->SetActive(false);
        UIInstance* r = UIInstance::Instance.get();
        if (r && r->currentMission == MissionType::RopeBank) {
            if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->OnGameUI();
        } else if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uiAfterCutScene) {
            hud->uiAfterCutScene->Init(CutSceneType::MiniGame);
        }
    };
    // Without a black layer there is no fade to wait for, so the hand-over happens at once.
    if (!black) {
        after();
        return;
    }
    black->gameObject().SetActive(true);
    // A fade still running on the shared layer would work against the new one.
    engine::Tweens::Kill(black.get());
    engine::Tweens::Fade(*black, 1, kFadeSeconds)->OnComplete([black, after] {
        if (black) engine::Tweens::Fade(*black, 0, kFadeSeconds);
        after();
    });
}
