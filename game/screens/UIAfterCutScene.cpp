/*
 * Stages a cut scene's ending in two halves around a black layer. Init chooses the camera, text
 * and variant objects for the scene type and opens the panel; the end comes from Click for a
 * dialogue, or from a timed coroutine for the mini-game. Both ends fade the layer to black and do
 * the cleanup in the fade's completion callback, so cameras, figure and panel change while the
 * screen is covered. FadeBlackOut then uncovers play and switches the layer off.
 */
#include "game/screens/UIAfterCutScene.h"

#include "game/city/CarComponent.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/Character.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace {

// Switches the button on a dialogue variant on or off.
void SetButton(const engine::Handle<engine::GameObject>& go, bool on) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->SetEnabled(on);
}

engine::Image* BlackLayer() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->layerBlack.get() : nullptr;
}

// The component of the car the city traffic follows (the player's car).
CarComponent* FollowedCar() {
    GameManager* city = GameManager::Instance.get();
    // The result is null when the city, its traffic component or the followed player is absent, so
    // callers test it before use.
    engine::Transform* player = city && city->trafficComponent ? city->trafficComponent->player() : nullptr;
    return player ? player->gameObject().GetComponent<CarComponent>() : nullptr;
}

void DestroyCutSceneFigure() {
    GameManager* city = GameManager::Instance.get();
    if (!city || !city->curCharacter) return;
    city->gameObject().engine().Destroy(city->curCharacter.get());
    // Clearing the handle along with the object makes a repeated call return at the check above.
    city->curCharacter.reset();
}

void ShowStartCountdown() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get())
        if (engine::GameObject* go = hud->uIStartMission.gameObject()) go->SetActive(true);
}

}  // namespace

// The views point at string literals, which live as long as the program, so a Line can be kept or
// returned freely. The mini-game type has no case and gets two empty views from the default.
UIAfterCutScene::Line UIAfterCutScene::LineFor(CutSceneType type) {
    switch (type) {
        case CutSceneType::Dock:
            return {"ELEANOR",
                    "Here you can enjoy full-throttle <b><color=yellow>speed</color></b> and perform "
                    "<b><color=yellow>acrobatics</color></b> with <b><color=yellow>sports cars!</color></b>"};
        case CutSceneType::DemoCarFirstOpen:
            return {"MIYUKI",
                    "Hi, I am your sponsor. Welcome to my organization. The first time I will let your "
                    "<color=yellow>try the best car</color> we have. <color=yellow>The SVJ</color>, LET'S "
                    "DRIFT!!!"};
        case CutSceneType::PoliceWanted:
            return {
                "VERONICA",
                "Stop this <color=red><b>MADNESS!</b></color> No one can't mess up in my city. Even him!!"};
        default:
            return {};
    }
}

void UIAfterCutScene::Write(CutSceneType type, const engine::SpriteRef& portrait) {
    const Line line = LineFor(type);
    if (txtName) txtName->SetText(std::string(line.name));
    if (txtMess) txtMess->SetText(std::string(line.text));
    if (avatar) avatar->SetSprite(portrait);
}

// A screen without a ScreenPanel is switched on through its own game object. HidePanel makes the
// same test, so showing and hiding take matching routes.
void UIAfterCutScene::ShowPanel() {
    if (!ScreenPanel::Of(this)) gameObject().SetActive(true);
    ScreenPanel::Show(this);
}

void UIAfterCutScene::HidePanel() {
    if (ScreenPanel::Of(this))
        ScreenPanel::Hide(this);
    else
        gameObject().SetActive(false);
}

void UIAfterCutScene::Init(CutSceneType cutSceneType) {
    // Opens the tap again for this showing; Click sets the flag and nothing else clears it.
    ending_ = false;
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    switch (cutSceneType) {
        case CutSceneType::Dock:
            if (hud) SetShown(hud->dockCam, true);
            Write(cutSceneType, newArenaAvatar);
            SetShown(story, false);
            SetShown(newArena, true);
            SetShown(miniGame, false);
            SetShown(mess, true);
            break;
        case CutSceneType::DemoCarFirstOpen:
            if (hud) SetShown(hud->vitrualCamera, true);
            Write(cutSceneType, storyAvatar);
            SetShown(newArena, false);
            SetShown(story, true);
            SetShown(mess, true);
            break;
        case CutSceneType::PoliceWanted:
            // The first-open dialogue uses the same story object and its tap disables the button,
            // so the button is enabled again before the police dialogue is shown.
            SetButton(story, true);
            if (hud) SetShown(hud->policeCam, true);
            Write(cutSceneType, policeAvatar);
            SetShown(newArena, false);
            SetShown(miniGame, true);
            SetShown(story, true);
            SetShown(mess, true);
            break;
        case CutSceneType::MiniGame:
            SetShown(story, false);
            SetShown(newArena, false);
            SetShown(miniGame, true);
            SetShown(mess, false);
            if (CarComponent* car = FollowedCar()) car->PlayCamWin();
            ShowPanel();
            // A wait left from an earlier showing is stopped first; otherwise both routines would
            // reach the end and run the fade and countdown twice.
            if (miniGame_) StopCoroutine(miniGame_);
            miniGame_ = StartCoroutine(MiniGameRoutine());
            // Leaves early because this case has already opened the panel, which the other cases
            // do after the switch.
            return;
    }
    ShowPanel();
}

engine::Routine UIAfterCutScene::MiniGameRoutine() {
    // Real time passes even while the game's time scale is changed, but the fade after it counts
    // game seconds. At normal speed the cleanup therefore comes 7 + 2 = 9 seconds after the start.
    co_await engine::WaitForSecondsRealtime{kMiniGameSeconds};
    // The callback can run after this component is gone, so it tests a handle instead of using the
    // raw pointer. The rest of the cleanup goes through the singletons and still happens.
    engine::Handle<UIAfterCutScene> self(this);
    auto resume = [self] {
        FadeBlackOut();
        DestroyCutSceneFigure();
        if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->OnGameUI();
        if (CarComponent* car = FollowedCar()) car->EndCamWin();
        if (self) self->HidePanel();
        ShowStartCountdown();
    };
    engine::Image* black = BlackLayer();
    // With no layer to fade there is no completion to wait for, so the cleanup runs at once and
    // the player still gets back into play.
    if (!black) {
        resume();
        co_return;
    }
    black->gameObject().SetActive(true);
    // A fade still running on the layer, such as an earlier fade out, would pull the alpha the
    // other way.
    engine::Tweens::Kill(black);
    engine::Tweens::Fade(*black, 1, kMiniGameFadeIn)->OnComplete(resume);
}

void UIAfterCutScene::FadeBlackOut() {
    engine::Image* black = BlackLayer();
    if (!black) return;
    engine::Handle<engine::Image> layer(black);
    engine::Tweens::Fade(*black, 0, kFadeOut)->OnComplete([layer] {
        // The layer is switched off only when fully clear, 0.2 game seconds after the start.
        if (layer) layer->gameObject().SetActive(false);
    });
}

void UIAfterCutScene::Click() {
    GameManager* city = GameManager::Instance.get();
    // The flag is set only when a city exists, so a tap that came without one does not use up the
    // dialogue's single ending.
    if (ending_ || !city) return;
    ending_ = true;
    // The type is read from the city, not remembered from Init, so the two must agree for the
    // right button to be disabled.
    switch (city->cutSceneType) {
        case CutSceneType::PoliceWanted:
            SetButton(story, false);
            break;
        case CutSceneType::DemoCarFirstOpen:
            SetButton(story, false);
            if (city->curCharacter)
                if (auto* figure = city->curCharacter->GetComponent<Character>()) figure->AnimOpenCar();
            break;
        case CutSceneType::Dock:
            SetButton(newArena, false);
            break;
        case CutSceneType::MiniGame:
            break;
    }
    // The timeline object goes off and the city's virtual camera comes on before the fade begins;
    // the callback switches that camera off again once the screen is black.
    if (city->timeline) city->timeline->gameObject().SetActive(false);
    SetShown(city->virtualCamera, true);

    engine::Handle<UIAfterCutScene> self(this);
    auto resume = [self] {
        GameManager* gm = GameManager::Instance.get();
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        // Only the rope bank mission has its police cut scene object destroyed here and its start
        // countdown shown from this callback. Other missions go straight on to the camera and HUD
        // steps.
        if (gm && UIInstance::Instance && UIInstance::Instance->currentMission == MissionType::RopeBank) {
            if (gm->policeCutscene) gm->gameObject().engine().Destroy(gm->policeCutscene.get());
            gm->policeCutscene.reset();
            ShowStartCountdown();
        }
        if (hud) {
            SetShown(hud->dockCam, false);
            SetShown(hud->policeCam, false);
        }
        // Starting the fade out here does not reveal the steps below, because they finish within
        // this same call while the layer is still opaque.
        FadeBlackOut();
        DestroyCutSceneFigure();
        if (hud) {
            hud->OnGameUI();
            hud->StartCountDownShowCall();
        }
        if (gm) SetShown(gm->virtualCamera, false);
        // The panel closes last, and only this step depends on the component still existing.
        if (self) self->HidePanel();
    };
    engine::Image* black = BlackLayer();
    if (!black) {
        resume();
        return;
    }
    black->gameObject().SetActive(true);
    engine::Tweens::Kill(black);
    engine::Tweens::Fade(*black, 1, kTapFadeIn)->OnComplete(resume);
}
