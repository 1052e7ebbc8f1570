/*
 * Plays a win sequence as a chain of tweens: a sweep fills, the title rises, a coach line slides
 * in, and the chest takes over. Init resets the layout and starts the sweep, whose end leads to
 * ShowMess, and ShowMess starts the chest after a short wait. A missing title, fill or bubble
 * skips its own step and the chain goes on. With all parts present the chest starts after 2.5 +
 * 0.5 + 0.5 + 1.5 = 5 seconds of tweens.
 */
#include "game/screens/UIWinTalk.h"

#include "ads/AdsManager.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "platform/app/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// The layout the screen starts from, and where its parts go.
constexpr engine::Vector2 kTitleStart{368, -540};
constexpr engine::Vector2 kTalkStart{330, 180};
constexpr float kVfxEndX = 1024;
constexpr float kTitleEndY = -300;
constexpr float kTitleEndScale = 0.8f;
constexpr float kTalkEndY = -600;
// The sweep's effect run, the sweep itself, the title's and the bubble's moves, and the wait for the chest.
constexpr float kVfxRun = 1.2f;
constexpr float kSweep = 2.5f;
// Shared by the title's rise and its scaling, so ShowMess, hung on the scaling, starts as both
// end.
constexpr float kMove = 0.5f;
constexpr float kToChest = 1.5f;
}  // namespace

void UIWinTalk::Init() {
    // A second opening while the screen plays would start a second chest.
    if (gameObject().activeSelf()) return;
    UIInstance* root = UIInstance::Instance.get();
    const MissionType mission = root ? root->currentMission : MissionType::None;
    UIWinNew::BeginWin(mission);
    SetShown(uIWinPhaseOne, false);
    SetShown(uIWinPhaseTwo, false);
    SetShown(uIWinPhaseZero, true);

    if (title) title->SetAnchoredPosition(kTitleStart);
    if (talk) talk->SetAnchoredPosition(kTalkStart);
    if (fill) fill->SetFillAmount(0);
    if (vfx) vfx->SetAnchoredPosition({0, 0});

    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);
    // Logged before the coins phase raises the mission level, so the event carries the level just
    // won.
    UIWinNew::LogWin(mission);

    if (vfx) {
        engine::Handle<engine::UIParticleEffect> effect(
            vfx->gameObject().GetComponent<engine::UIParticleEffect>());
        if (effect) effect->Play();
        // The effect has its own 1.2 second run and stops well before the 2.5 second sweep; the
        // rest of the chain hangs on the sweep alone.
        engine::Tweens::AnchorPosX(*vfx, kVfxEndX, kVfxRun)->OnComplete([effect] {
            if (effect) effect->Stop();
        });
    }
    engine::Handle<UIWinTalk> self(this);
    auto lift = [self] {
        if (!self) return;
        if (self->firework) self->firework->Play();
        if (!self->title) {
            self->ShowMess();
            return;
        }
        engine::Tweens::AnchorPosY(*self->title, kTitleEndY, kMove);
        engine::Tweens::Scale(self->title->transform(), kTitleEndScale, kMove)->OnComplete([self] {
            if (self) self->ShowMess();
        });
    };
    if (fill)
        engine::Tweens::Fill(*fill, 1, kSweep)->OnComplete(lift);
    else
        lift();
}

void UIWinTalk::ShowMess() {
    // With four lines the draw gives 0 to 3, the upper bound being left out.
    const int line = engine::Random::Shared().Range(0, static_cast<int>(kCoachLines.size()));
    if (txtMess) txtMess->SetText(kCoachLines[static_cast<std::size_t>(line)]);
    engine::Handle<UIWinTalk> self(this);
    auto toChest = [self] {
        if (!self) return;
        // The opening parts are hidden before the chest starts, so the two do not overlap.
        SetShown(self->uIWinPhaseZero, false);
        if (self->uIWinPhaseOne) self->uIWinPhaseOne->Init();
    };
    auto arrived = [self, toChest] {
        if (!self) return;
        if (PlayerPreb::ShowInterUiWin()) {
            using namespace Korvath::Base::Ads;
            AdsManager::Instance()->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "WIN");
        }
        // A timer rather than a visible move. It starts right after the interstitial is requested
        // and does not wait for a callback from it.
        engine::Tweens::Scale(self->transform(), 1.0f, kToChest)->OnComplete(toChest);
    };
    if (talk)
        engine::Tweens::AnchorPosY(*talk, kTalkEndY, kMove)->OnComplete(arrived);
    else
        arrived();
}

void UIWinTalk::OnDisable() {
    // Also covers a screen closed partway through the sequence, when the firework may still be
    // playing.
    if (firework) firework->Stop();
}
