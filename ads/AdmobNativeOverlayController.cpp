/*
 * Takes one native overlay ad through load, render, show and hide. LoadAds sends a request under
 * an id, and OnLoadResult keeps the ad only when the base class takes the answer. ShowAds either
 * presents the held ad, going through RenderAd, SetAdCustomPosition and Subscribe, or starts a
 * load and returns. HideAds ends the show and gives the ad up. Callbacks from the SDK reach the
 * controller through a Gate, and the status kept by the base class decides which of these steps
 * may run.
 */
#include "ads/AdmobNativeOverlayController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "ads/AdAnchor.h"
#include "ads/AdsManager.h"
#include "ads/DestroyQuietly.h"
#include "ads/FullScreenAdSlot.h"
#include "framework/services/InvariantText.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/ui/Screen.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

namespace {
// To the nearest whole number, halves to the even neighbour.
int RoundEven(double value) {
    // nearbyint follows the current rounding mode; the default one turns 2.5 into 2 and 3.5 into
    // 4.
    return static_cast<int>(std::nearbyint(value));
}
}  // namespace

void AdmobNativeOverlayController::NativeDestroy() {
    if (!_nativeOverlayAd) return;
    try {
        _nativeOverlayAd->Destroy();
        // Cleared only after Destroy has returned. A throw skips this line, so IsAdsReady still
        // answers true for the kept ad.
        _nativeOverlayAd = nullptr;
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobNativeOverlayController::OnNativeOverlayLoadFailed(const engine::sdk::AdError& error) {
    OnAdsLoadFailed(error.Message());
}

void AdmobNativeOverlayController::LoadAds() {
    // A held ad blocks a new request whether it is on the screen or not, so the pointer has to be
    // cleared before another load can start.
    if (!IsCanLoadAds() || _nativeOverlayAd) return;
    NativeDestroy();
    AdsPlacementBase::LoadAds();
    // The id travels through both lambdas to TakeLoadAnswer, telling it which request is being
    // answered.
    const std::string id = BeginRequest();
    sdk::NativeAdOptions options;
    options.mediaAspectRatio = sdk::NativeAdOptions::MediaAspectRatio::Any;
    options.adChoicesPlacement = sdk::NativeAdOptions::AdChoicesPlacement::TopRight;
    options.videoStartMuted = true;
    options.videoClickToExpandRequested = true;
    options.videoCustomControlsRequested = true;
    // The SDK's callback holds the gate by value and uses the captured this pointer only in the
    // work it gives to gate.OnMain.
    Gate gate = MakeGate();
    try {
        sdk::NativeOverlayAd::Load(TrimUnitId(adsUnitID), sdk::AdRequest{}, options,
                                   [gate, this, id](std::shared_ptr<sdk::NativeOverlayAd> ad,
                                                    std::optional<engine::sdk::AdError> error) {
                                       gate.OnMain([this, id, ad, error] { OnLoadResult(id, ad, error); });
                                   });
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobNativeOverlayController::OnLoadResult(const std::string& id,
                                                std::shared_ptr<sdk::NativeOverlayAd> ad,
                                                std::optional<engine::sdk::AdError> error) {
    // The first lambda dereferences ad, so it must not run for a null one; a missing response
    // becomes an empty string. Both lambdas refer to this method's own parameter and may be run
    // only during this call.
    bool taken = TakeLoadAnswer(
        id, error, ad != nullptr,
        [&ad] {
            auto response = ad->GetResponseInfo();
            return response ? response->ToString() : std::string();
        },
        [this, &ad] { _nativeOverlayAd = ad; });
    // When the answer is not taken, nothing here holds the ad, so it is destroyed now.
    if (!taken) DestroyQuietly(ad);
}

void AdmobNativeOverlayController::ShowAds(const sdk::NativeTemplateStyle& style, AdsPos anchor,
                                           Vector2Int size, Vector2Int offset, std::string showPosition,
                                           std::function<void()> OnShow, std::function<void()> onClose) {
    // Tested before anything is assigned, so a second call during a show leaves the running show's
    // OnClose and position as they are.
    if (Status() == AdsEvents::ShowSuccess) {
        AdsManager::LogError(Tag() + "is showing --> return");
        return;
    }
    OnClose = std::move(onClose);
    position = std::move(showPosition);
    // Holding an ad is not enough: the status has to be LoadAvailable too. In this branch OnShow
    // is dropped, and the load does not lead to a show by itself.
    if (!(_nativeOverlayAd && Status() == AdsEvents::LoadAvailable)) {
        AdsManager::LogWarning(Tag() + "is not ready --> Load Ads");
        reloadCount = 0;
        LoadAds();
        return;
    }
    // The order counts: the template is rendered and placed before Show makes it visible, and the
    // handlers are attached before Show so that its events find them.
    RenderAd(style, anchor, size, offset);
    Subscribe();
    _nativeOverlayAd->Show();
    if (OnShow) OnShow();
    SetStatus(AdsEvents::ShowSuccess);
}

// Handlers are added without removing earlier ones, so a second call for the same ad would report
// each event twice, paid impressions included.
void AdmobNativeOverlayController::Subscribe() {
    Gate gate = MakeGate();
    AdmobNativeOverlayController* self = this;
    _nativeOverlayAd->OnAdClicked.Add([gate, self] { gate.Post([self] { self->OnAdsClick(); }); });
    _nativeOverlayAd->OnAdPaid.Add([gate, self](sdk::AdValue v) {
        gate.Post([self, v] {
            AdsManager::Instance()->LogImpressionData(self->GetAdsNetworks(), self->GetAdsType(),
                                                      self->adsUnitID, v);
        });
    });
    _nativeOverlayAd->OnAdImpressionRecorded.Add(
        [gate, self] { gate.Post([self] { self->OnImpression(); }); });
    _nativeOverlayAd->OnAdFullScreenContentClosed.Add(
        [gate, self] { gate.Post([self] { self->HideAds(); }); });
    _nativeOverlayAd->OnAdFullScreenContentOpened.Add(
        [gate, self] { gate.Post([self] { self->OnAdsShowSuccess(); }); });
}

void AdmobNativeOverlayController::RenderAd(const sdk::NativeTemplateStyle& style, AdsPos anchor,
                                            Vector2Int size, Vector2Int offset) {
    if (!_nativeOverlayAd) return;
    const float scale = sdk::MobileAds::GetDeviceScale();
    engine::Log::Info("Rendering Native Overlay ad.");
    engine::Log::Info("AAAAAAAAAAAA deviceScale: " + InvariantText::Number(scale));
    // The request is bounded in units by the safe area in units (pixels divided by the scale), so an
    // oversized request is cut to what the screen can show.
    const engine::Rect safe = engine::Screen::safeArea();
    const double boundW = safe.width / scale;
    const double boundH = safe.height / scale;
    // The smaller value is chosen in units and only then scaled to pixels. With a scale of 2.5 and
    // a safe area 1000 pixels wide, boundW is 400: a request for 500 units gives 1000 pixels, one
    // for 300 gives 750.
    const int width = RoundEven(static_cast<double>(scale) * std::min<double>(size.x, boundW));
    const int height = RoundEven(static_cast<double>(scale) * std::min<double>(size.y, boundH));
    // Center is only a starting place; SetAdCustomPosition moves the template right after.
    _nativeOverlayAd->RenderTemplate(style, sdk::AdSize::Custom(width, height), sdk::AdPosition::Center);
    SetAdCustomPosition(anchor, Vector2Int{width, height}, offset);
}

void AdmobNativeOverlayController::SetAdCustomPosition(AdsPos anchor, Vector2Int size, Vector2Int offset) {
    if (!_nativeOverlayAd) return;
    const float scale = sdk::MobileAds::GetDeviceScale();
    const engine::Rect safe = engine::Screen::safeArea();
    // The space left beside the template, in units. At scale 2, a safe width of 1000 and a
    // template of 600 pixels leave 500 - 300 = 200. The floor of 0 covers a template larger than
    // the safe area and keeps the upper bound of the clamps below from falling under the lower
    // one, which std::clamp forbids.
    const int freeW = std::max(0, RoundEven(safe.width / scale - size.x / scale));
    const int freeH = std::max(0, RoundEven(safe.height / scale - size.y / scale));
    // The anchor is resolved within the free space, not the whole screen. With freeW at 200, an x
    // of 230 after the offset ends at 200 and an x of -10 at 0.
    Vector2Int at = AnchoredPosition(anchor, Vector2Int{freeW, freeH}, offset);
    // An offset never pushes the template off the screen.
    at.x = std::clamp(at.x, 0, freeW);
    at.y = std::clamp(at.y, 0, freeH);
    _nativeOverlayAd->SetTemplatePosition(at.x, at.y);
}

void AdmobNativeOverlayController::HideAds() {
    // A shown ad may also stand at Click, and it must still be possible to hide it then.
    if (Status() != AdsEvents::ShowSuccess && Status() != AdsEvents::Click) {
        AdsManager::LogError(Tag() + " is not showing --> return");
        return;
    }
    if (!_nativeOverlayAd) return;
    _nativeOverlayAd->Hide();
    if (OnClose) {
        // The action is moved out and the member emptied before the call, so it may set a new
        // OnClose and is not run twice if it leads back here.
        std::function<void()> onClose = std::move(OnClose);
        OnClose = nullptr;
        onClose();
    }
    // LoadAds refuses to start while an ad is held, so the ad has to go before OnAdsClosed brings
    // on the next load.
    NativeDestroy();
    OnAdsClosed();
}

}  // namespace Korvath::Base::Ads
