/*
 * Works out the coins of a win, shows them and pays them once, then takes the player to the next
 * scene. Init sets the amounts and counts the win before anything is claimed, so the level rises
 * even if no claim follows. Both claims go through Pay, where isClaimed lets only the first one
 * through. Leaving is separate: MoveScene clears the current mission, while ClickNext keeps it so
 * that the same challenge loads again. Several steps are static and take their state as arguments,
 * so they need no instance of this screen.
 */
#include "game/screens/UIWinPhaseTwo.h"

#include "ads/AdsManager.h"
#include "game/city/GameManager.h"
#include "game/city/SoundControl.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace {
MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}
void LoadScence(const char* scene) {
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->uiLoading) root->uiLoading->LoadScence(scene);
}
}  // namespace

std::optional<int> UIWinPhaseTwo::BaseReward(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return 3500;
        case MissionType::Shipper:
            return 3000;
        case MissionType::Rada:
            return 4000;
        case MissionType::MegaRamp:
            return 4500;
        case MissionType::ZigZag:
            return 2000;
        default:
            return std::nullopt;
    }
}

void UIWinPhaseTwo::Init() {
    // Phase one reaches here on several paths; the level and the counts go up once per win.
    if (gameObject().activeSelf()) return;
    // The claim controls stay hidden until the coin run has ended and the wait after it is over.
    if (claim) claim->SetActive(false);
    isClaimed = false;
    const MissionType mission = CurrentMission();
    if (std::optional<int> base = BaseReward(mission)) reward = *base;
    if (btnClaimX3) btnClaimX3->SetFillAmount(0);
    if (parSpawn) parSpawn->SetAnchoredPosition({0, 0});
    gameObject().SetActive(true);

    // The level must be read before CountWin raises it, so the reward matches the level just
    // played. RopeBank at level 2 gives 3500 + 200 = 3700 and a bonus of 370: a plain claim pays
    // 4070, and the tripled label shows 12210.
    UserDataManager* data = UserDataManager::Instance.get();
    const int level = data ? data->GetMissionLevel(mission) : 0;
    reward += 100 * level;
    bonus = Bonus(reward);
    if (txtX3) txtX3->SetText("{0}", (reward + bonus) * 3);
    CountWin(mission);

    engine::Handle<engine::UIParticleEffect> effect(
        parSpawn ? parSpawn->gameObject().GetComponent<engine::UIParticleEffect>() : nullptr);
    if (effect) effect->Play();
    if (parSpawn) engine::Tweens::AnchorPosX(*parSpawn, kParSpawnEndX, 1);
    // The callbacks capture these two handles instead of the screen, and test each before use.
    engine::Handle<engine::GameObject> controls = claim;
    auto reveal = [effect, controls] {
        if (effect) effect->Stop();
        if (!controls) return;
        // Used as a 2 second wait after the coin run; the controls appear when it completes.
        engine::Tweens::Scale(controls->transform(), 1.0f, 2)->OnComplete([controls] {
            if (controls) controls->SetActive(true);
        });
    };
    if (btnClaimX3)
        engine::Tweens::Fill(*btnClaimX3, 1, 1)->OnComplete(reveal);
    else
        reveal();
}

void UIWinPhaseTwo::CountWin(MissionType mission) {
    // Without user data the level stays as it is, but the goal and the daily achievement still go
    // up.
    if (UserDataManager* data = UserDataManager::Instance.get())
        data->SetMissionLevel(mission, data->GetMissionLevel(mission) + 1);
    const int type = EnumNumber(mission);
    const int finished = EnumNumber(AchievementType::FinishMission);
    PlayerPreb::SetGoalMission(type, PlayerPreb::GetGoalMission(type) + 1);
    PlayerPreb::SetDailyAchievement(finished, PlayerPreb::GetDailyAchievement(finished) + 1);
}

// The flag is passed by reference and set before anything else, so a second claim returns false
// without logging or paying again.
bool UIWinPhaseTwo::Pay(bool& claimed, int amount, const char* source, engine::UIParticleEffect* effect) {
    if (claimed) return false;
    claimed = true;
    using namespace Korvath::Base::Ads;
    AdsManager::Instance()->HideMrec(AdsType::Mrec, PlacementOrder::One);
    if (SoundControl* sound = SoundControl::Instance.get()) sound->PlayShot(sound->claim);
    FirebaseLog::LogEarnVirtualCurrency(amount, source);
    if (UserDataManager* data = UserDataManager::Instance.get()) data->SetUserCoin(amount);
    if (effect) effect->Play();
    return true;
}

// The amount is fixed at the tap. What pay returns decides whether the ad counts towards the daily
// progress.
void UIWinPhaseTwo::OfferX3(int amount, std::function<bool(int amount)> pay) {
    RewardedOffer::Run("WIN_REWARD_X3", [pay = std::move(pay), amount] {
        // A plain claim made while the ad ran has paid already.
        if (pay(amount)) DailyProgress::CountWatchedAd();
    });
}

void UIWinPhaseTwo::ClickClaim() {
    Pay(isClaimed, reward + bonus, FirebaseEvent::VALUE_COIN_WIN, parCoin.get());
}

void UIWinPhaseTwo::ClickClaimX3() {
    // Refuses before an ad is offered; Pay tests the flag again afterwards, because a plain claim
    // can come in between.
    if (isClaimed) return;
    engine::Handle<UIWinPhaseTwo> self(this);
    OfferX3((reward + bonus) * 3, [self](int amount) {
        return self && Pay(self->isClaimed, amount, FirebaseEvent::VALUE_X3_COINS, self->parCoin.get());
    });
}

void UIWinPhaseTwo::HideScreen() {
    UIInstance* root = UIInstance::Instance.get();
    // A screen without a panel animation is simply switched off.
    if (root && ScreenPanel::Of(root->uiWin.get()))
        ScreenPanel::Hide(root->uiWin.get());
    else if (root && root->uiWin)
        root->uiWin->gameObject().SetActive(false);
    // The MREC belongs to this screen; it must not stay over the loading screen and the next scene.
    using namespace Korvath::Base::Ads;
    // Pay hides it too, but the player can reach this point without a claim.
    AdsManager::Instance()->HideMrec(AdsType::Mrec, PlacementOrder::One);
}

void UIWinPhaseTwo::MoveScene() {
    HideScreen();
    LoadScene();
}

void UIWinPhaseTwo::LoadScene() {
    // Cleared before loading, so the next scene does not start with the finished challenge still
    // set.
    if (UIInstance* root = UIInstance::Instance.get()) root->currentMission = MissionType::None;
    LoadScence(PlayerPreb::FirstTimeTryCar() != 0 ? "BigCity" : "Garage");
}

bool UIWinPhaseTwo::CarBroken() {
    // With no city running, the car counts as whole.
    GameManager* city = GameManager::Instance.get();
    return city && city->isCarBreak;
}

void UIWinPhaseTwo::LoadNext() {
    // The current mission is left set here, unlike in LoadScene; with the level raised by
    // CountWin, the challenge comes back one level higher.
    LoadScence("BigCity");
    engine::Time::SetTimeScale(1);
}

void UIWinPhaseTwo::ClickNext() {
    // Tested before hiding, so with a broken car the screen stays up and the player can still
    // leave another way.
    if (CarBroken()) return;
    HideScreen();
    LoadNext();
}
