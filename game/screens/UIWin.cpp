/*
 * Plays a win screen on a chain of tween callbacks: the banners slide in, a timer hides the intro,
 * the rows' panel opens and the claim controls appear last. Init works out the coins before it
 * raises the mission's level, and the two claim handlers pay from the stored reward and bonus.
 * Stopping the game, logging, paying and scene loading are delegated to UIWinNew and
 * UIWinPhaseTwo. The isClaimed flag is shared by both claim handlers, so it has to be cleared at
 * each opening before either can be used.
 */
#include "game/screens/UIWin.h"

#include <optional>

#include "ads/AdsManager.h"
#include "framework/ui/UIAnim.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/UserDataManager.h"
#include "game/screens/ChildWin.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// The intro waits this long before the banners move, and they move for this long.
constexpr float kIntroDelay = 1.2f;
constexpr float kTitleMove = 1.5f;
// The intro's whole length after its delay, and when the claim shows after the rows' panel starts to show.
constexpr float kIntroLength = 3.5f;
constexpr float kClaimAfter = 7.5f;
}  // namespace

std::string UIWin::ModeText(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return "Robber";
        case MissionType::Shipper:
            return "Taxi";
        case MissionType::Rada:
            return "Time trial";
        case MissionType::MegaRamp:
            return "MegaRamp";
        case MissionType::ZigZag:
            return "ZigZag";
        default:
            return "";
    }
}

void UIWin::Init() {
    // A second opening while the screen plays would raise the level and count the win again.
    if (gameObject().activeSelf()) return;
    UIInstance* root = UIInstance::Instance.get();
    const MissionType mission = root ? root->currentMission : MissionType::None;
    UIWinNew::BeginWin(mission);
    isClaimed = false;
    if (intro) intro->Show();
    // The rows and the claim controls start hidden because they appear one after another once the
    // intro is over.
    for (const engine::Handle<ChildWin>& row : childWins) SetShown(row, false);
    SetShown(claim, false);

    using namespace Korvath::Base::Ads;
    AdsManager::Instance()->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::CenterLeft, {0, 0},
                                     "Default");
    if (title) title->SetAnchoredPosition({kTitleStartX, title->anchoredPosition().y});
    if (title2) title2->SetAnchoredPosition({kTitle2StartX, title2->anchoredPosition().y});

    if (std::optional<int> base = UIWinPhaseTwo::BaseReward(mission)) {
        reward = *base;
        if (txtMode) txtMode->SetText(ModeText(mission));
    }
    UserDataManager* data = UserDataManager::Instance.get();
    // The level is read before CountWin raises it, so the coins match the level just played. With
    // a base of 500 at level 3 the reward is 500 + 3 * 100 = 800; if the bonus is 80, the total
    // shows 880 and the tripled amount 2640.
    reward += 100 * (data ? data->GetMissionLevel(mission) : 0);
    bonus = UIWinPhaseTwo::Bonus(reward);
    if (txtX3) txtX3->SetText("{0}", (reward + bonus) * 3);
    if (txtTotalReward) txtTotalReward->SetText("{0}", reward + bonus);
    // This screen raises the level before it logs, so its win event carries the raised level.
    UIWinPhaseTwo::CountWin(mission);

    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);
    UIWinNew::LogWin(mission);

    if (title) engine::Tweens::AnchorPosX(*title, kTitleEndX, kTitleMove)->SetDelay(kIntroDelay);
    if (!title2) return;
    engine::Tweens::AnchorPosX(*title2, kTitle2EndX, kTitleMove)->SetDelay(kIntroDelay);
    engine::Handle<UIWin> self(this);
    // This scale tween is used for its completion, as the clock of the intro. It ends 1.2 + 3.5 =
    // 4.7 s after it starts, while the banners have already settled at 1.2 + 1.5 = 2.7 s. The
    // callbacks hold a handle and test it, since the screen can be gone by the time they run.
    engine::Tweens::Scale(title2->transform(), 1.0f, kIntroLength)->SetDelay(kIntroDelay).OnComplete([self] {
        if (!self) return;
        if (self->intro) self->intro->Hide();
        engine::Handle<engine::GameObject> controls = self->claim;
        if (controls)
            engine::Tweens::Scale(controls->transform(), 1.0f, kClaimAfter)->OnComplete([controls] {
                if (controls) controls->SetActive(true);
            });
        if (self->win)
            self->win->Show({}, [self] {
                if (self) self->InitDes();
            });
        else
            self->InitDes();
    });
}

void UIWin::InitDes() {
    // Reached from a delayed callback, when the screen may already have been closed; the rows are
    // then not started.
    if (gameObject().activeInHierarchy()) StartCoroutine(ChildWin::PlayRows(childWins, true));
}

void UIWin::ClickClaim() {
    // The flag goes to Pay along with the amount, since nothing else here turns it on.
    UIWinPhaseTwo::Pay(isClaimed, reward + bonus, FirebaseEvent::VALUE_COIN_WIN, parCoin.get());
}

void UIWin::ClickClaimX3() {
    // Tested before the offer so that no ad is shown for a win already paid. The flag goes to Pay
    // again in the callback, because a plain claim can come in between.
    if (isClaimed) return;
    engine::Handle<UIWin> self(this);
    // The amount is fixed at the tap. If the screen is gone when the callback runs, it answers
    // false and pays nothing.
    UIWinPhaseTwo::OfferX3((reward + bonus) * 3, [self](int amount) {
        return self && UIWinPhaseTwo::Pay(self->isClaimed, amount, FirebaseEvent::VALUE_X3_COINS,
                                          self->parCoin.get());
    });
}

void UIWin::MoveScene() {
    UIWinPhaseTwo::LoadScene();
}

void UIWin::ClickNext() {
    // A broken car ends the tap here, and the next level is not loaded.
    if (UIWinPhaseTwo::CarBroken()) return;
    UIWinPhaseTwo::LoadNext();
}

bool UIWin::CheckOn() const {
    return (win && win->gameObject().activeSelf()) || (intro && intro->gameObject().activeSelf());
}

void UIWin::OnDisable() {
    // Both values live on the shared root and outlast this screen, so they are zeroed here to keep
    // one run's obstacles and air time out of the next.
    if (UIInstance* root = UIInstance::Instance.get()) {
        root->obtacle = 0;
        root->airTime = 0;
    }
}
