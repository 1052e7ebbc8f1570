/*
 * Plays a banner that announces an achievement reward: two halves slide apart, the reward picture
 * fades in, and after a hold the banner hides itself. Init resets the pieces and starts the
 * tweens, whose completion callbacks lead on to Hide. A click cuts this short and opens the pause
 * screen instead. The tweens run on unscaled time, so a time scale of 0 does not freeze them.
 */
#include "game/screens/AchievementAnim.h"

#include "game/city/UIGamePlayManager.h"
#include "game/screens/UIPause.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace {
// Gives nullptr for an empty handle or an object without an image, so callers need only one check.
engine::Image* ImageOf(const engine::Handle<engine::RectTransform>& r) {
    return r ? r->gameObject().GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void AchievementAnim::StopTweens() {
    for (const auto* r : {&leftBA, &leftA, &rightBA, &rightA})
        if (*r) engine::Tweens::Kill(r->get());
    for (const auto* i : {&car, &coin, &gem})
        if (*i) engine::Tweens::Kill(i->get());
    // The halves' fades run on their images, not their transforms, and the hold timer is targeted
    // at the right image, so these need their own kills.
    if (engine::Image* img = ImageOf(leftBA)) engine::Tweens::Kill(img);
    if (engine::Image* img = ImageOf(rightBA)) engine::Tweens::Kill(img);
}

void AchievementAnim::OnDestroy() {
    StopTweens();
}

void AchievementAnim::Hide() {
    // The halves' endless swing goes with the banner.
    if (leftA) engine::Tweens::Kill(leftA.get());
    if (rightA) engine::Tweens::Kill(rightA.get());
    // Without a panel to animate the closing, the object is simply switched off; Init mirrors this
    // when showing.
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Hide();
    else
        gameObject().SetActive(false);
}

void AchievementAnim::Init(const AchievementData& data) {
    // Init may run while an earlier banner is still playing; its old tweens would fight the
    // positions and colours set below.
    StopTweens();
    engine::Image* left = ImageOf(leftBA);
    engine::Image* right = ImageOf(rightBA);
    if (left) left->SetColor(engine::Color::white());
    if (right) right->SetColor(engine::Color::white());
    // Pictures start transparent, so only the one chosen by reward type appears.
    for (const auto* i : {&car, &coin, &gem})
        if (*i) (*i)->SetColor(engine::Color(1, 1, 1, 0));
    if (leftBA) leftBA->SetAnchoredPosition({-130, 1});
    if (leftA) leftA->SetAnchoredPosition({-190, 1});
    if (rightBA) rightBA->SetAnchoredPosition({130, 1});
    if (rightA) rightA->SetAnchoredPosition({190, 1});
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);

    engine::Image* picture = nullptr;
    switch (data.rewardType) {
        case RewardType::Coin:
            picture = coin.get();
            break;
        case RewardType::Gem:
            picture = gem.get();
            break;
        case RewardType::Car:
            picture = car.get();
            if (picture) picture->SetSprite(engine::MakeSprite(data.avatar, {256, 128}));
            break;
        default:
            break;
    }
    if (picture) engine::Tweens::Fade(*picture, 1, 0.8f)->SetUnscaled();

    engine::Handle<engine::Image> leftImage(left), rightImage(right);
    engine::Handle<AchievementAnim> self(this);
    if (leftBA)
        engine::Tweens::AnchorPosX(*leftBA, -380, 0.8f)->SetUnscaled().OnComplete([leftImage] {
            if (leftImage) engine::Tweens::Fade(*leftImage, 0, 0.2f)->SetUnscaled();
        });
    if (rightBA)
        engine::Tweens::AnchorPosX(*rightBA, 380, 0.8f)->SetUnscaled().OnComplete([rightImage, self] {
            // The image may be gone by the time a stage ends, so the handles are checked again at
            // each step.
            if (!rightImage) return;
            engine::Tweens::Fade(*rightImage, 0, 0.2f)->SetUnscaled().OnComplete([rightImage, self] {
                if (!rightImage) return;
                // An empty tween used as a timer. Only the right half carries this chain to Hide.
                engine::Tweens::Value(0, 1, kHoldSeconds, [](float) {})
                    ->SetUnscaled()
                    .SetTarget(rightImage.get(), *rightImage)
                    .OnComplete([self] {
                        if (self) self->Hide();
                    });
            });
        });
    // Swings between -190 and -195 without end, until Hide or StopTweens kills it.
    if (leftA)
        engine::Tweens::AnchorPosX(*leftA, -195, 0.3f)->SetUnscaled().SetLoops(-1, engine::LoopType::Yoyo);
    if (rightA)
        engine::Tweens::AnchorPosX(*rightA, 195, 0.3f)->SetUnscaled().SetLoops(-1, engine::LoopType::Yoyo);
}

void AchievementAnim::ClickClaim() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->OffGameUI();
    engine::Time::SetTimeScale(0);
    if (UIInstance* root = UIInstance::Instance.get(); root && root->uIPause) root->uIPause->Init();
    // Ends the slide, fade and hold tweens before the banner is hidden early.
    StopTweens();
    Hide();
}
