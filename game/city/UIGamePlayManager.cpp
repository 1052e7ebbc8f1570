/*
 * Runs the driving HUD: it fades the controls in and out, opens the screens behind its buttons and
 * pays out coin bursts. The pause, shop and daily hunt handlers hide the HUD and set the time
 * scale to 0, which is why its group fades run unscaled; OnGameUI brings it back. SpawnParCoin
 * queues a reward and plays the burst, whose completed event, subscribed in OnEnable, calls
 * BonusCoin to credit the queue. Awake keeps one recorded instance, and OnEnable and
 * EnsureFirstFrame do nothing on another.
 */
#include "game/city/UIGamePlayManager.h"

#include "framework/GameStateManager.h"
#include "game/city/CarComponent.h"
#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/MissionCall.h"
#include "game/city/SoundControl.h"
#include "game/city/UICrash.h"
#include "game/city/UIGameOtherGift.h"
#include "game/city/UIGroupWord.h"
#include "game/city/UISpeedDetail.h"
#include "game/city/UISuggestCursor.h"
#include "game/city/UITrafficFine.h"
#include "game/city/WantedStars.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIDailyHunt.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIShop.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

engine::Handle<UIGamePlayManager> UIGamePlayManager::Instance;

namespace {

// Without a UI root the mission reads as None, so the free-roam branches below are taken then too.
MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}

engine::MiniMapView* CityMiniMap() {
    GameManager* city = GameManager::Instance.get();
    return city ? city->miniMap.get() : nullptr;
}

bool CarBroken() {
    GameManager* city = GameManager::Instance.get();
    return city && city->isCarBreak;
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// BurstSource names the same kinds for the log, so a new kind needs a case in both switches.
int UIGamePlayManager::BurstCoins(ParCoinType type) {
    switch (type) {
        case ParCoinType::Wanted:
            return 3000;
        case ParCoinType::Comercial:
            return 2000;
        case ParCoinType::ComercialX2:
            return 10000;
        case ParCoinType::DestroyAiCar:
            return 100;
        case ParCoinType::None:
            break;
    }
    return 0;
}

const char* UIGamePlayManager::BurstSource(ParCoinType type) {
    switch (type) {
        case ParCoinType::Wanted:
            return FirebaseEvent::VALUE_WANTED_5_STARS;
        case ParCoinType::Comercial:
            return FirebaseEvent::VALUE_COMMERCIAL_COIN;
        case ParCoinType::ComercialX2:
            return FirebaseEvent::VALUE_COMMERCIAL_COIN_X2;
        case ParCoinType::DestroyAiCar:
            return FirebaseEvent::VALUE_DESTROY_AICAR;
        case ParCoinType::None:
            break;
    }
    return "";
}

void UIGamePlayManager::Awake() {
    UIGamePlayManager* recorded = Instance.get();
    // A recorded HUD already marked for destruction does not count, so its successor can register
    // while the old object still exists.
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void UIGamePlayManager::OnEnable() {
    // Keeps a second HUD from changing the mission views and from subscribing to the coin burst.
    if (Instance.get() != this) return;
    const MissionType mission = CurrentMission();
    if (uISpeedDetail) SetActive(uISpeedDetail->gbDis, mission == MissionType::None);
    if (mission == MissionType::Rada) {
        SetActive(uiDis, false);
        if (engine::GameObject* score = uiRadaMission.gameObject()) score->SetActive(true);
    }
    // The coin burst credits its coins when it has come to rest.
    if (parCoin) {
        // The burst is remembered apart from parCoin, so OnDisable takes the handler off the same
        // object even if parCoin has been changed since. Token 0 stands for no subscription.
        subscribedParCoin_ = parCoin;
        parCoinToken_ = parCoin->completed.Add([this] { BonusCoin(); });
    }
}

void UIGamePlayManager::OnDisable() {
    if (gameUi) engine::Tweens::Kill(gameUi.get());
    if (subscribedParCoin_ && parCoinToken_ != 0) subscribedParCoin_->completed.Remove(parCoinToken_);
    subscribedParCoin_.reset();
    parCoinToken_ = 0;
}

void UIGamePlayManager::Start() {
    EnsureFirstFrame();
}

void UIGamePlayManager::EnsureFirstFrame() {
    // The flag makes the opening set-up run once: the first call on the recorded HUD does the work
    // and later ones return.
    if (firstFrameDone_ || Instance.get() != this) return;
    firstFrameDone_ = true;
    if (PlayerPreb::FirstTimeOpenGame() != 0) {
        FadeGroup(1, kFadeInSeconds);
        if (CurrentMission() == MissionType::None) StartCountDownShowCall();
    } else {
        // The first visit opens on its cut scene; the dialogue after it brings the HUD back.
        FadeGroup(0, kFirstVisitFadeSeconds);
    }
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->nitroCursor && nitroSuggestCursor) nitroSuggestCursor->Init();
    if (uIGroupWord) uIGroupWord->Init();
}

void UIGamePlayManager::LateUpdate() {
    if (uISpeedDetail) uISpeedDetail->GetCarValue();
    // NoS is divided by 100 to give the image's fill fraction: 45 shows as 0.45.
    if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle())
        if (imgNos) imgNos->SetFillAmount(car->NoS / 100.0f);
}

void UIGamePlayManager::FadeGroup(float alpha, float seconds) {
    if (!gameUi) return;
    // Two fades on one group would pull its alpha both ways, so the earlier one goes first.
    engine::Tweens::Kill(gameUi.get());
    engine::Tweens::Fade(*gameUi, alpha, seconds)->SetUnscaled();
}

// The car sounds and the drag area go at once, but the group stays active until its fade has
// ended; switching it off sooner would cut the fade short.
void UIGamePlayManager::HideGroup() {
    if (SoundControl* sound = SoundControl::Instance.get()) sound->OffCarSound();
    if (gameUi) {
        engine::Tweens::Kill(gameUi.get());
        engine::Handle<engine::CanvasGroup> group = gameUi;
        engine::Tweens::Fade(*gameUi, 0, kFadeOutSeconds)->SetUnscaled().OnComplete([group] {
            if (group) group->gameObject().SetActive(false);
        });
    }
    SetActive(mobileDrag, false);
}

void UIGamePlayManager::OffGameUI() {
    HideGroup();
    if (engine::MiniMapView* map = CityMiniMap()) map->FadeOut(kFadeOutSeconds);
}

void UIGamePlayManager::OffGameUIWitthoutMiMap() {
    HideGroup();
}

void UIGamePlayManager::OnGameUI() {
    if (SoundControl* sound = SoundControl::Instance.get()) sound->OnCarSound();
    if (gameUi) {
        // A finished hide left the group inactive, so it is switched on before the fade. FadeGroup
        // then kills a hide still in progress, which would otherwise carry on to 0 and switch the
        // group off again.
        gameUi->gameObject().SetActive(true);
        FadeGroup(1, kFadeInSeconds);
    }
    // The mini-map is left alone in MegaRamp, matching ClickPause, which does not fade it out
    // there.
    if (CurrentMission() != MissionType::MegaRamp)
        if (engine::MiniMapView* map = CityMiniMap()) map->FadeIn(kFadeInSeconds);
    SetActive(mobileDrag, true);
}

void UIGamePlayManager::StartCountDownShowCall() {
    // These checks come before the stop below, so a call during a mission or with a broken car
    // leaves a running timer as it is.
    if (CurrentMission() != MissionType::None || CarBroken()) return;
    if (!gameObject().activeInHierarchy() || !missionCall) return;
    // A second timer would run beside the first and offer twice; the handle keeps only one.
    StopCountDownShowCall();
    // missionCall supplies the routine but this object runs it, so this object must be active and
    // must also be the one to stop it.
    missionShowCall = StartCoroutine(missionCall->CountTimeShow());
}

void UIGamePlayManager::StopCountDownShowCall() {
    if (missionShowCall) StopCoroutine(missionShowCall);
    missionShowCall = {};
}

void UIGamePlayManager::ClickPause() {
    if (CurrentMission() == MissionType::MegaRamp)
        OffGameUIWitthoutMiMap();
    else
        OffGameUI();
    // Stopping game time also freezes the gift widget's waits, so a bonus offer does not run out
    // behind the pause screen.
    engine::Time::SetTimeScale(0);
    if (UIInstance* root = UIInstance::Instance.get(); root && root->uIPause) root->uIPause->Init();
}

void UIGamePlayManager::ClickShop() {
    OffGameUI();
    engine::Time::SetTimeScale(0);
    if (UIInstance* root = UIInstance::Instance.get()) ScreenPanel::Show(root->uIShop.get());
}

void UIGamePlayManager::OpenDailyHunt() {
    engine::Time::SetTimeScale(0);
    OffGameUI();
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->uIDailyHunt) ui->uIDailyHunt->Click_DailyGoal();
}

void UIGamePlayManager::Click_ReSpawnCar() {
    // A broken car is not simply put back: the crash popup opens, and its FixCar clears the flag
    // and turns the car.
    if (CarBroken()) {
        if (uICrash) uICrash->Init();
        return;
    }
    if (GameManager* city = GameManager::Instance.get()) city->TurnCar(false);
}

void UIGamePlayManager::ClickRepairCar() {
    CarHP* health = carComponent ? carComponent->gameObject().GetComponent<CarHP>() : nullptr;
    // The popup opens below 80: health 79 opens it, 80 does not.
    if (health && health->hp < 80 && uICrash) uICrash->Init();
}

void UIGamePlayManager::OpenTrafficFine() {
    if (PlayerPreb::WantedStars() <= 0) return;
    if (uITrafficFine) uITrafficFine->Init();
    if (wantedStars) wantedStars->HideCursor();
}

void UIGamePlayManager::PlayFlash() {
    // A coroutine cannot start on an inactive object, so a flash asked for while this object is
    // off is dropped.
    if (!flash || !gameObject().activeInHierarchy()) return;
    StartCoroutine(FlashRoutine());
}

engine::Routine UIGamePlayManager::FlashRoutine() {
    flash->SetActive(true);
    co_await engine::WaitForSeconds{kFlashSeconds};
    // The object can be destroyed during the wait, so the handle is tested again.
    if (flash) flash->SetActive(false);
}

void UIGamePlayManager::BlackEffect() {
    UIInstance* root = UIInstance::Instance.get();
    if (!root || !root->layerBlack) return;
    engine::Image& layer = *root->layerBlack;
    layer.gameObject().SetActive(true);
    engine::Tweens::Kill(&layer);
    engine::Handle<engine::Image> black = root->layerBlack;
    // The layer takes 0.3 s to turn opaque and 0.2 s to clear. The second fade is started by the
    // end of the first, so they do not compete for the alpha.
    engine::Tweens::Fade(layer, 1, 0.3f)->OnComplete([black] {
        if (black) engine::Tweens::Fade(*black, 0, 0.2f);
    });
}

void UIGamePlayManager::SpawnParCoin(ParCoinType type) {
    if (type == ParCoinType::None) return;
    // Several bursts can be asked for before the particles come to rest, so each is queued with
    // its own amount. Wanted followed by DestroyAiCar leaves 3000 and 100 in the queue, and one
    // BonusCoin call credits both.
    pendingBursts_.push_back({type, BurstCoins(type)});
    parCoinType = type;
    // Without a burst to watch nothing would ever end it, and the coins would be lost.
    if (!parCoin || !parCoin->isActiveAndEnabled()) {
        BonusCoin();
        return;
    }
    parCoin->Play();
}

void UIGamePlayManager::BonusCoin() {
    // Kept for callers that set the kind themselves before the burst ends.
    if (pendingBursts_.empty() && parCoinType != ParCoinType::None)
        pendingBursts_.push_back({parCoinType, BurstCoins(parCoinType)});
    std::deque<CoinBurst> bursts;
    // The swap empties the queue before any coin is paid, so a burst added while SetUserCoin runs
    // waits for the next call instead of changing the list being walked.
    bursts.swap(pendingBursts_);
    // Left set, the kind would be taken for a caller's own request on the next call with an empty
    // queue, and paid again.
    parCoinType = ParCoinType::None;
    UserDataManager* data = UserDataManager::Instance.get();
    creditingBursts_ = true;
    for (const CoinBurst& burst : bursts) {
        if (data) data->SetUserCoin(burst.coins);
        FirebaseLog::LogEarnVirtualCurrency(burst.coins, BurstSource(burst.type));
    }
    creditingBursts_ = false;
}

void UIGamePlayManager::ShowNotiDestroyCar() {
    if (!notiDestroyCar) return;
    engine::CanvasGroup& notice = *notiDestroyCar;
    engine::Tweens::Kill(&notice);
    notice.SetAlpha(0);
    if (auto* rect = notice.gameObject().GetComponent<engine::RectTransform>()) {
        // The rise is a tween on the rect, not on the canvas group, so it needs its own Kill.
        engine::Tweens::Kill(rect);
        rect->SetAnchoredPosition({11, -160});
        engine::Tweens::AnchorPosY(*rect, -120, 2);
    }
    // In for 1 s, held while the rise ends at 2 s, then out for 1 s; the wreck's coins follow.
    engine::Tweens::Fade(notice, 1, 1);
    engine::Handle<UIGamePlayManager> self = this;
    // The 2 s delay starts this fade a second after the fade-in has finished, so the two do not
    // overlap. It ends at 3 s, when the callback asks for the burst worth 100 coins; the handle
    // covers a HUD destroyed before then.
    engine::Tweens::Fade(notice, 0, 1)->SetDelay(2).OnComplete([self] {
        if (self) self->SpawnParCoin(ParCoinType::DestroyAiCar);
    });
}
