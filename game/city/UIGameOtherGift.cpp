/*
 * Alternates a sliding gift button with a timed bonus-coin offer, using coroutines for the waits
 * and tweens for the slides. CheckToShowGift starts a ShowGift cycle, and the end of its slide-out
 * calls CheckToShowGift again, which keeps the loop going. ShowBonusCoin breaks the loop, numbers
 * a new offer and starts CountTimeOn; running out or being paid leads back to CheckToShowGift. The
 * offer number ties a late ad reward to the offer it was watched for.
 */
#include "game/city/UIGameOtherGift.h"

#include "game/city/UIGamePlayManager.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/RewardedOffer.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

void UIGameOtherGift::OnEnable() {
    CheckToShowGift();
}

void UIGameOtherGift::OnDisable() {
    // The routines die with the object; the handles go with them.
    if (showGift) StopCoroutine(showGift);
    if (showOn) StopCoroutine(showOn);
    showGift = {};
    showOn = {};
}

void UIGameOtherGift::OnDestroy() {
    StopTweens();
}

// Kill works by target, so each argument must be the object its tween was started on: the rects
// for the slides, the box's transform for the punch.
void UIGameOtherGift::StopTweens() {
    if (bonusCoin) engine::Tweens::Kill(bonusCoin.get());
    if (giftBox) engine::Tweens::Kill(&giftBox->transform());
    if (gift) engine::Tweens::Kill(gift.get());
}

void UIGameOtherGift::CheckToShowGift() {
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->currentMission != MissionType::None) return;
    if (!gameObject().activeInHierarchy()) return;
    if (showGift) StopCoroutine(showGift);
    showGift = StartCoroutine(ShowGift());
}

// One cycle: 10 s hidden, half a second sliding in, on show until 20 s, then half a second sliding
// out, so the next cycle begins at about 20.5 s.
engine::Routine UIGameOtherGift::ShowGift() {
    // A pulse killed midway can leave the box at an odd size, so the scale is put back first.
    if (giftBox) giftBox->transform().SetLocalScale(engine::Vector3(1, 1, 1));
    co_await secondtime;
    if (gift) {
        gift->gameObject().SetActive(true);
        engine::Handle<engine::GameObject> box = giftBox;
        engine::Tweens::AnchorPosX(*gift, 100, 0.5f)->OnComplete([box] {
            if (!box) return;
            // A loop count of -1 repeats without end, so the box pulses until something kills the
            // tween.
            engine::Tweens::PunchScale(box->transform(), engine::Vector3(0.1f, 0.1f, 0.1f), 0.3f, 1)
                ->SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
        });
    }
    co_await secondtime;
    if (giftBox) engine::Tweens::Kill(&giftBox->transform());
    if (gift) {
        engine::Handle<UIGameOtherGift> self(this);
        engine::Tweens::Kill(gift.get());
        engine::Tweens::AnchorPosX(*gift, -100, 0.5f)->OnComplete([self] {
            if (!self) return;
            if (self->gift) self->gift->gameObject().SetActive(false);
            self->showGift = {};
            self->CheckToShowGift();
        });
    } else {
        showGift = {};
    }
}

void UIGameOtherGift::ShowBonusCoin() {
    ++offer_;
    offerOpen_ = true;
    if (bonusCoin) {
        bonusCoin->gameObject().SetActive(true);
        engine::Tweens::Kill(bonusCoin.get());
        engine::Tweens::AnchorPosX(*bonusCoin, 50, 1);
    }
    if (gift) {
        engine::Tweens::Kill(gift.get());
        engine::Handle<engine::RectTransform> button = gift;
        engine::Tweens::AnchorPosX(*gift, -100, 0.5f)->OnComplete([button] {
            if (button) button->gameObject().SetActive(false);
        });
    }
    if (giftBox) engine::Tweens::Kill(&giftBox->transform());
    // Left running, the gift cycle would bring its button back while the offer is up.
    if (showGift) StopCoroutine(showGift);
    showGift = {};
    if (showOn) StopCoroutine(showOn);
    showOn = {};
    if (gameObject().activeInHierarchy()) showOn = StartCoroutine(CountTimeOn());
}

engine::Routine UIGameOtherGift::CountTimeOn() {
    // Counting from 6 down to 0 inclusive makes seven one-second waits.
    int count = 6;
    while (count >= 0) {
        co_await oneSecondtime;
        --count;
    }
    offerOpen_ = false;
    showOn = {};
    if (bonusCoin) {
        engine::Handle<engine::RectTransform> offer = bonusCoin;
        engine::Tweens::Kill(bonusCoin.get());
        engine::Tweens::AnchorPosX(*bonusCoin, -200, 1)->OnComplete([offer] {
            if (offer) offer->gameObject().SetActive(false);
        });
    }
    CheckToShowGift();
}

void UIGameOtherGift::ClickCoin() {
    // Taps after the offer was paid (during its slide-out, say) or after it ran out pay nothing.
    if (!offerOpen_) return;
    const int offer = offer_;
    RewardedOffer::Run(kLabel, [self = engine::Handle<UIGameOtherGift>(this), offer] {
        if (self) self->Pay(offer);
    });
}

void UIGameOtherGift::Pay(int offer) {
    // One payment per offer, however many ads of it report their reward. A reward of an offer that ran
    // out while its ad was up is still paid: the player watched it.
    if (offer <= paidOffer_) return;
    // If offer 1's ad is still up when offer 2 opens, Pay(1) finds 1 > 0, pays and stores 1. A
    // second report for offer 1 then stops at the check above, while offer 2 can still be paid
    // because 2 > 1.
    paidOffer_ = offer;
    if (offer == offer_) offerOpen_ = false;
    FirebaseLog::LogEarnVirtualCurrency(kBonusCoins, kLabel);
    if (UserDataManager::Instance) UserDataManager::Instance->SetUserCoin(kBonusCoins);
    DailyProgress::CountWatchedAd();
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (hud && hud->animCollect) hud->animCollect->Init(RewardType::Coin, kBonusCoins);
    // A late reward for an older offer ends here, because the panel and countdown now belong to
    // the newer one.
    if (offer != offer_) return;
    if (bonusCoin) {
        engine::Handle<engine::RectTransform> panel = bonusCoin;
        engine::Tweens::Kill(bonusCoin.get());
        engine::Tweens::AnchorPosX(*bonusCoin, -200, 1)->OnComplete([panel] {
            if (panel) panel->gameObject().SetActive(false);
        });
    }
    // Left running, the countdown would slide the panel out again and restart the gift cycle.
    if (showOn) StopCoroutine(showOn);
    showOn = {};
    CheckToShowGift();
}
