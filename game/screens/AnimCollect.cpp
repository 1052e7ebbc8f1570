/*
 * Plays a reward reveal as a chain of tweens: Init resets the card to zero size and half a turn,
 * shows the panel, then grows the card, turns it and at last switches its back off. Click runs the
 * way out, shrinking the card and hiding the panel once the shrink ends. The steps of the card all
 * use its transform as their tween target, which lets StopTweens and Click cut off whichever one
 * is running.
 */
#include "game/screens/AnimCollect.h"

#include "game/ui/ScreenPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

void AnimCollect::StopTweens() {
    if (card) engine::Tweens::Kill(&card->transform());
    if (bg) engine::Tweens::Kill(bg.get());
}

void AnimCollect::OnDisable() {
    StopTweens();
}

void AnimCollect::Init(RewardType rewardType, int value) {
    StopTweens();
    if (card) {
        // Puts the card back at the start of the reveal, so a replay does not begin from the pose
        // the last one left.
        card->transform().SetLocalScale(engine::Vector3::zero());
        card->transform().SetLocalEulerAngles({0, 180, 0});
    }
    if (spawPar) spawPar->Play();
    if (backCard) backCard->SetActive(true);
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);
    if (txtPrice) txtPrice->SetText("{0}", value);
    const bool isCoin = rewardType == RewardType::Coin;
    if (imgCard) {
        imgCard->SetSprite(isCoin ? coin : gem);
        imgCard->SetNativeSize();
    }
    if (iconSmall) iconSmall->SetSprite(isCoin ? smallCoin : smallGem);

    if (bg) engine::Tweens::Fade(*bg, kDimAlpha, 0.3f)->SetUnscaled();
    if (!card) return;
    engine::Handle<engine::GameObject> face = card;
    engine::Handle<engine::GameObject> back = backCard;
    engine::Tweens::Scale(card->transform(), 1.0f, 0.5f)
        ->SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .OnComplete([face, back] {
            if (!face) return;
            // The empty Value tween is only a 0.3 s timer beside the 1 s turn; with the card's
            // transform as its target, the same Kill stops it.
            engine::Tweens::LocalRotate(face->transform(), {0, 0, 0}, kTurnSeconds)->SetUnscaled();
            // The back goes once the card has turned past its edge.
            engine::Tweens::Value(0, 1, 0.3f, [](float) {})
                ->SetUnscaled()
                .SetTarget(&face->transform(), *face)
                .OnComplete([back] {
                    if (back) back->SetActive(false);
                });
        });
}

void AnimCollect::Click() {
    if (bg) engine::Tweens::Fade(*bg, 0, 0.3f)->SetUnscaled();
    if (spawPar) spawPar->Stop();
    engine::Handle<AnimCollect> self(this);
    auto hide = [self] {
        if (!self) return;
        if (UIAnim* panel = ScreenPanel::Of(self.get()))
            panel->Hide();
        else
            self->gameObject().SetActive(false);
    };
    if (card) {
        // Stops a reveal still under way, so that its growth does not fight the shrink to zero.
        engine::Tweens::Kill(&card->transform());
        engine::Tweens::Scale(card->transform(), 0.0f, 0.3f)->SetUnscaled().OnComplete(hide);
    } else {
        // Without a card there is no shrink to wait for.
        hide();
    }
}
