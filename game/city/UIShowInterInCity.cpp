/*
 * Runs a countdown each time the popup is enabled, then picks an ad, restarts the city's count and
 * hides. The coroutine CountTime drives it all and is stopped by OnDisable if the popup goes away
 * early. The popup does not wait for the ad to close, so the ad callbacks capture nothing of it
 * and reach the HUD through its Instance.
 */
#include "game/city/UIShowInterInCity.h"

#include <string>

#include "ads/AdsManager.h"
#include "game/city/GameManager.h"
#include "game/city/UICormercialGift.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/ScreenPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace {

using Korvath::Base::Ads::AdsEvents;
using Korvath::Base::Ads::AdsManager;
using Korvath::Base::Ads::AdsType;
using Korvath::Base::Ads::PlacementOrder;

void OpenGift() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (hud && hud->uICormercialGift) hud->uICormercialGift->Init();
}

void LayerNative(bool on) {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (hud && hud->layerNative) hud->layerNative->SetActive(on);
}

}  // namespace

void UIShowInterInCity::OnEnable() {
    if (fill) fill->SetFillAmount(1);
    // A countdown left from an earlier enable is stopped first; two at once would write the same
    // label and each request an ad.
    if (countDown) StopCoroutine(countDown);
    countDown = StartCoroutine(CountTime());
}

void UIShowInterInCity::OnDisable() {
    if (countDown) StopCoroutine(countDown);
    countDown = {};
    if (fill) engine::Tweens::Kill(fill.get());
}

engine::Routine UIShowInterInCity::CountTime() {
    // Each pass lasts one second and moves the fill to value / 5: first to 1, where OnEnable
    // already set it, then to 0.8, and to 0 in the sixth pass. The ad is therefore chosen about
    // six seconds after the start, one second after "0" appears.
    for (int value = kSeconds; value >= 0; --value) {
        if (fill) {
            // The tween's lambdas hold a copy of the handle and test it at each call, so they
            // don't depend on this popup or on the image still existing.
            engine::Handle<engine::Image> image = fill;
            engine::Tweens::To([image] { return image ? image->fillAmount() : 0.0f; },
                               [image](float v) {
                                   if (image) image->SetFillAmount(v);
                               },
                               static_cast<float>(value) / kSeconds, 1)
                ->SetEase(engine::Ease::Linear)
                .SetTarget(fill.get(), *fill);
        }
        if (txtTime) txtTime->SetText(std::to_string(value));
        co_await oneSecondtime;
    }
    // Cleared before Hide, which may disable the object: OnDisable would otherwise stop the very
    // coroutine that is running these lines.
    countDown = {};
    ShowBreak();
    if (GameManager::Instance) GameManager::Instance->StartCountTime();
    Hide();
}

void UIShowInterInCity::ShowBreak() {
    AdsManager* ads = AdsManager::Instance();
    if (!PlayerPreb::NativeVideo()) {
        ads->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "INTER_IN_CITY",
                              [] { OpenGift(); });
        return;
    }
    switch (ads->GetAdsStatus(AdsType::NativePlatform, PlacementOrder::One)) {
        case AdsEvents::LoadAvailable:
            ads->ShowNativeVideoPlatform(
                PlacementOrder::One, "Default", "native_template",
                [] {
                    LayerNative(true);
                    AdsManager::Instance()->HideNativePlatform(PlacementOrder::Two);
                    AdsManager::Log("NativePlatform show");
                    // Game time stands still while the native ad is up, and the close callback
                    // below sets the scale back to 1 before the gift opens.
                    engine::Time::SetTimeScale(0);
                },
                [] {
                    AdsManager::Log("NativePlatform closed");
                    LayerNative(false);
                    engine::Time::SetTimeScale(1);
                    OpenGift();
                });
            break;
        case AdsEvents::LoadNotAvailable:
        case AdsEvents::LoadFail:
        case AdsEvents::ShowFail:
        case AdsEvents::LoadTimeOut:
            ads->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "INTER_IN_CITY", [] {
                OpenGift();
                LayerNative(false);
            });
            break;
        default:
            // Still loading or busy: no ad this time; the timer below brings the next break.
            break;
    }
}

void UIShowInterInCity::Hide() {
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Hide();
    else
        gameObject().SetActive(false);
}
