/*
 * Adds the car's current speed to the time-trial score, with a flash and a plus label that drops
 * and returns before the total is written.
 */
#include "game/city/UIRadaMission.h"

#include "game/city/UIGamePlayManager.h"
#include "game/city/UISpeedDetail.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RichTextLabel.h"

void UIRadaMission::Plus() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (hud) hud->PlayFlash();
    // Without a HUD or speedometer the gain is 0.
    const float v = hud && hud->uISpeedDetail ? hud->uISpeedDetail->speed : 0;
    if (txtPlus) txtPlus->SetText("+{0:0}KM", v);
    score += v;
    engine::Handle<UIRadaMission> self = this;
    auto showScore = [self] {
        if (self && self->txtScore) self->txtScore->SetText("{0:0}KM", self->score);
    };
    if (!gbPlus) {
        showScore();
        return;
    }
    engine::Transform& plus = gbPlus->transform();
    // A new gain restarts the label; the total is read when written, so gains of 80 and 95 from
    // zero end as 175.
    engine::Tweens::Kill(&plus);
    engine::Tweens::LocalMoveY(plus, kPlusDrop, kPlusMoveSeconds)->OnComplete([self, showScore] {
        if (!self || !self->gbPlus) return;
        engine::Tweens::LocalMoveY(self->gbPlus->transform(), 0, kPlusMoveSeconds)
            ->SetDelay(kPlusStaySeconds)
            .OnComplete(showScore);
    });
}

void UIRadaMission::OnDisable() {
    if (gbPlus) engine::Tweens::Kill(&gbPlus->transform());
}
