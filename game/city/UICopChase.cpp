/*
 * Runs two overlays that Init opens and Done closes according to the feeling passed in. The police
 * lights are a coroutine held in lightEffect, while the low-health pulse is a chain of fades on
 * lowHp, each begun when the last completes. Opening one overlay hides the other's object.
 */
#include "game/city/UICopChase.h"

#include "game/city/SoundControl.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

void UICopChase::Init(UIFeeling feeling) {
    if (feeling == UIFeeling::CopChase) {
        if (copeChase) copeChase->SetActive(true);
        if (lowHp) lowHp->gameObject().SetActive(false);
        PlayCopeChase();
        return;
    }
    if (feeling != UIFeeling::LowHP) return;
    UIInstance* root = UIInstance::Instance.get();
    // Exactly 4 stars is not enough; the pulse needs 5 or more.
    if (!root || root->currentMission != MissionType::None || PlayerPreb::WantedStars() <= 4) return;
    // An overlay already showing keeps its pulse; starting another would run two chains on one
    // alpha.
    if (!lowHp || lowHp->gameObject().activeSelf()) return;
    lowHp->SetAlpha(1);
    if (copeChase) copeChase->SetActive(false);
    lowHp->gameObject().SetActive(true);
    PlayLowHP();
}

void UICopChase::Done(UIFeeling feeling) {
    if (feeling == UIFeeling::CopChase) {
        StopLights();
        if (copeChase) copeChase->SetActive(false);
    } else if (feeling == UIFeeling::LowHP && lowHp) {
        lowHp->gameObject().SetActive(false);
        engine::Tweens::Kill(lowHp.get());
    }
}

void UICopChase::StopLights() {
    if (lightEffect) StopCoroutine(lightEffect);
    lightEffect = {};
}

void UICopChase::PlayCopeChase() {
    // One routine only: a second one would keep blinking after Done stopped the newest.
    StopLights();
    // The lights need an active object to run on, but the police sound is asked for either way.
    if (gameObject().activeInHierarchy()) lightEffect = StartCoroutine(LightEffect());
    if (SoundControl* sound = SoundControl::Instance.get()) sound->PoliceChaseSound();
}

engine::Routine UICopChase::LightEffect() {
    co_await secondtime;
    while (true) {
        if (right) right->SetActive(true);
        if (left) left->SetActive(false);
        co_await secondtime;
        if (right) right->SetActive(false);
        if (left) left->SetActive(true);
        co_await secondtime;
    }
}

void UICopChase::PlayLowHP() {
    PulseDown();
}

void UICopChase::PulseDown() {
    if (!lowHp) return;
    engine::Handle<UICopChase> self = this;
    engine::Tweens::Fade(*lowHp, 0, kPulseSeconds)->OnComplete([self] {
        if (!self || !self->lowHp) return;
        // One cycle takes 1.5 s: 0.5 s fading out, 0.5 s held invisible by the delay, 0.5 s fading
        // in. The handle is checked in each callback because the component may be gone by then.
        engine::Tweens::Fade(*self->lowHp, 1, kPulseSeconds)->SetDelay(kPulseSeconds).OnComplete([self] {
            if (self) self->PulseDown();
        });
    });
}

void UICopChase::OnDestroy() {
    StopLights();
    if (lowHp) engine::Tweens::Kill(lowHp.get());
}
