/*
 * Runs the garage scene around one shared Instance. Start prepares the scene and opens a screen
 * chosen from stored flags, while ShowCar and PreviewOnCar keep the displayed car and its
 * previewed part in step. UnlockCarCamera and UnlockCarDone are the two halves of a cut scene,
 * both built on FadeBlack: the first leaves the garage camera off and the black layer active, and
 * the second undoes both.
 */
#include "game/screens/GaraManager.h"

#include "framework/GameStateManager.h"
#include "game/city/CarCustomManager.h"
#include "game/city/SoundControl.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UITryCharacter.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Volume.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

engine::Handle<GaraManager> GaraManager::Instance;

namespace {
constexpr float kFadeSeconds = 0.4f;
}

void GaraManager::Awake() {
    // The first controller to wake keeps the slot, and OnDestroy empties it only for the
    // controller that holds it.
    if (!Instance) Instance = this;
}

void GaraManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GaraManager::Start() {
    GameStateManager::Main();
    if (SoundControl::Instance) SoundControl::Instance->ChangeMusic();
    if (bloom) bloom->SetEnabled(PlayerPreb::BloomEffect() == 1);
    UIInstance* ui = UIInstance::Instance.get();
    // Without a UI root the state, music and bloom are already applied, but no camera is stacked
    // and no screen opens.
    if (!ui) return;
    if (camGara && ui->uiCam) camGara->AddToStack(ui->uiCam.get());

    switch (DecideFirstScreen()) {
        case FirstScreen::TryCharacter:
            ScreenPanel::Show(ui->uITryCharacter.get());
            if (garaCamera) garaCamera->SwitchState(CameraType::FirstTimeCam);
            break;
        case FirstScreen::Garage:
            ScreenPanel::Show(ui->uiGara.get());
            break;
        case FirstScreen::ChooseCar:
            ScreenPanel::Show(ui->uIChooseCar.get());
            break;
        case FirstScreen::DailyReward:
            ui->uIDailyReward.Show();
            break;
        case FirstScreen::DailyRewardFirstWeek:
            ui->uIDailyRewardFirstWeek.Show();
            break;
    }
}

GaraManager::FirstScreen GaraManager::DecideFirstScreen() const {
    // Tested before the daily reward, so a first opening leads to the character screen even when a
    // reward is due.
    if (PlayerPreb::FirstTimeOpenGame() == 0) return FirstScreen::TryCharacter;
    // The reward was claimed in this run, or its day has not passed yet.
    if (PlayerPreb::ShowDaily() != 0 || !CheckTime())
        return PlayerPreb::FirstTimeTryCar() != 0 ? FirstScreen::Garage : FirstScreen::ChooseCar;
    return PlayerPreb::EndFirstWeek() != 0 ? FirstScreen::DailyReward : FirstScreen::DailyRewardFirstWeek;
}

bool GaraManager::CheckTime() const {
    std::optional<engine::DateTime> last = PlayerPreb::LastDailyClaim();
    if (!last) return true;
    // Now is cut to its date, so a claim on the 10th gives false for the rest of the 10th and true
    // from midnight on the 11th. A clock set back to the 9th also gives false.
    return engine::LocalClock::Now().Date() > *last;
}

void GaraManager::FadeBlack(float alpha, std::function<void()> then) {
    UIInstance* ui = UIInstance::Instance.get();
    engine::Image* black = ui ? ui->layerBlack.get() : nullptr;
    // With no layer to fade, the continuation runs inside this call, so the cut scene still goes
    // through all its steps, only without the delay.
    if (!black) {
        then();
        return;
    }
    // The continuation is dropped if the controller is destroyed during the fade. The lambdas
    // passed in by the cut scene capture a plain this and depend on that check.
    engine::Handle<GaraManager> self(this);
    engine::Tweens::Fade(*black, alpha, kFadeSeconds)->OnComplete([self, then = std::move(then)] {
        if (self) then();
    });
}

void GaraManager::UnlockCarCamera() {
    UIInstance* ui = UIInstance::Instance.get();
    // UnlockCarDone switches the layer object off when it finishes, so it has to be active again
    // before the next fade.
    if (ui && ui->layerBlack) ui->layerBlack->gameObject().SetActive(true);
    if (ui) ScreenPanel::Hide(ui->uiGara.get());
    FadeBlack(1, [this] {
        if (SoundControl::Instance) SoundControl::Instance->PlayShot(SoundControl::Instance->CameraFlash);
        // The fade back takes 0.4 s and only starts here; the camera and timeline are swapped in
        // the same call, while the layer still hides the change.
        FadeBlack(0, [] {});
        if (camGara) camGara->gameObject().SetActive(false);
        if (timeline) {
            // The object is inactive after an earlier UnlockCarDone, so it is activated before
            // Play.
            timeline->gameObject().SetActive(true);
            timeline->Play();
        }
    });
}

void GaraManager::UnlockCarDone() {
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->layerBlack) ui->layerBlack->gameObject().SetActive(true);
    FadeBlack(1, [this] {
        if (SoundControl::Instance) SoundControl::Instance->PlayShot(SoundControl::Instance->CameraFlash);
        // The layer is switched off only once it is clear again. The UI root is looked up anew
        // because it may have gone during the fade.
        FadeBlack(0, [] {
            UIInstance* root = UIInstance::Instance.get();
            if (root && root->layerBlack) root->layerBlack->gameObject().SetActive(false);
        });
        if (camGara) camGara->gameObject().SetActive(true);
        if (timeline) {
            timeline->Stop();
            timeline->gameObject().SetActive(false);
        }
        if (UIInstance::Instance) ScreenPanel::Show(UIInstance::Instance->uiGara.get());
        // Replaces the engine loop that PlayEngineSound may have started during the timeline.
        if (SoundControl::Instance) SoundControl::Instance->ChangeMusic();
    });
}

void GaraManager::PlayEngineSound() {
    if (SoundControl::Instance)
        SoundControl::Instance->ChangeSoundLoop(SoundControl::Instance->openCarEngine);
}

void GaraManager::ShowCar(const CarItemData& data) {
    // The old car and its preview go before the checks below, so a missing spot, template or
    // prefab leaves the garage empty with car unset, not showing the previous car.
    if (car) gameObject().engine().Destroy(car.get());
    car.reset();
    preview.reset();
    if (!carSpot || !carTemplate) return;
    engine::Prefab prefab = carTemplate(data);
    if (!prefab) return;
    engine::GameObject* copy = gameObject().engine().Instantiate(prefab, &carSpot->transform());
    car = copy;
    if (auto* controller = copy->GetComponent<engine::CarController>())
        engine::CarSceneManager::RegisterPlayerVehicle(controller, false, false);
}

void GaraManager::PreviewOnCar(ItemType type, int id) {
    if (!car) return;
    // Recorded even when the car has no CarCustomManager to show the part.
    preview = std::make_pair(type, id);
    if (auto* look = car->GetComponent<CarCustomManager>()) look->CustomCar(type, id);
}

void GaraManager::ClaimCarAchievement(int carId) {
    if (!GameDataManager::Instance || !UserDataManager::Instance) return;
    for (const AchievementData& a : GameDataManager::Instance->achievementDatas.achievementData) {
        if (a.rewardType != RewardType::Car || a.value != carId) continue;
        UserDataManager::Instance->SetClaimAchievement(a.id, true);
        return;
    }
}

std::string GaraManager::PictureName(const std::string& resource) {
    const auto slash = resource.find_last_of('/');
    // "cars/red/body" gives "body"; a name without a slash comes back whole, and one ending in a
    // slash gives an empty string.
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}
