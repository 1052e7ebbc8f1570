/*
 * Runs one banner view through load, show and hide. LoadAds destroys the old view, creates a new
 * one, opens a request and subscribes the handlers before it asks the SDK for an ad; a loaded view
 * stays hidden until ShowAds finds the status LoadAvailable and makes it visible. HideAds goes
 * through HideView and then OnAdsClosed. The view pointer and the placement's status are the
 * shared state, and SDK events reach them through the gate's posts.
 */
#include "ads/AdmobBannerController.h"

#include <exception>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/FullScreenAdSlot.h"
#include "platform/sdk/ads/MobileAds.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

void AdmobBannerController::BannerDestroy() {
    if (!_bannerView) return;
    try {
        _bannerView->Destroy();
        // Cleared only after Destroy returns, so a throw leaves the pointer set and LoadAds can
        // tell.
        _bannerView = nullptr;
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobBannerController::CreateBanner() {
    const AdsSettings& settings = AdsManager::Instance()->SettingsAds();
    sdk::AdSize size = settings.fixBannerSmallSize
                           ? sdk::AdSize::Banner()
                           : sdk::MobileAds::GetAnchoredAdaptiveBannerSize(sdk::AdSize::kFullWidth);
    sdk::AdPosition where =
        settings.bannerPosition == BannerPos::Top ? sdk::AdPosition::Top : sdk::AdPosition::Bottom;
    _bannerView = sdk::BannerView::Create(TrimUnitId(adsUnitID), size, where);
}

// Needs a view, so it runs after CreateBanner. The load handlers keep a copy of requestId so that
// AcceptLoadResult can turn away the result of an earlier request.
void AdmobBannerController::SubscribeView(const std::string& requestId) {
    Gate gate = MakeGate();
    AdmobBannerController* self = this;
    _bannerView->OnAdClicked.Add([gate, self] { gate.Post([self] { self->OnAdsClick(); }); });
    _bannerView->OnAdPaid.Add([gate, self](sdk::AdValue v) {
        gate.Post([self, v] {
            AdsManager::Instance()->LogImpressionData(self->GetAdsNetworks(), self->GetAdsType(),
                                                      self->adsUnitID, v);
        });
    });
    _bannerView->OnAdImpressionRecorded.Add([gate, self] { gate.Post([self] { self->OnImpression(); }); });
    _bannerView->OnBannerAdLoadFailed.Add([gate, self, requestId](engine::sdk::AdError error) {
        gate.Post([self, requestId, error] {
            if (!self->AcceptLoadResult(requestId, true)) return;
            self->StopHandleTimeout();
            self->OnAdsLoadFailed(error.Message());
        });
    });
    _bannerView->OnBannerAdLoaded.Add([gate, self, requestId] {
        gate.Post([self, requestId] {
            if (!self->AcceptLoadResult(requestId, false)) return;
            // Loaded views wait hidden for a show request.
            if (self->_bannerView) self->_bannerView->Hide();
            self->StopHandleTimeout();
            self->OnAdsLoadAvailable();
        });
    });
}

void AdmobBannerController::LoadAds() {
    if (!IsCanLoadAds()) return;
    BannerDestroy();
    // Still set means Destroy threw; a new view would overwrite the pointer to the old one.
    if (_bannerView) return;
    try {
        CreateBanner();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        return;
    }
    // Reached only once a view is created, so a throw from CreateBanner opens no request.
    AdsPlacementBase::LoadAds();
    const std::string id = BeginRequest();
    SubscribeView(id);
    try {
        _bannerView->LoadAd(sdk::AdRequest{});
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobBannerController::ShowAds(std::string showPosition) {
    if (Status() == AdsEvents::ShowSuccess) {
        AdsManager::LogError(Tag() + "is showing --> return");
        return;
    }
    position = std::move(showPosition);
    // The view exists from CreateBanner on, before its ad has arrived, so IsAdsReady needs the
    // status check beside it.
    if (IsAdsReady() && Status() == AdsEvents::LoadAvailable) {
        PreShow();
        _bannerView->Show();
        SetStatus(AdsEvents::ShowSuccess);
        return;
    }
    AdsManager::LogWarning(Tag() + "is not ready --> Load Ads");
    reloadCount = 0;
    LoadAds();
}

void AdmobBannerController::HideAds() {
    if (HideView()) OnAdsClosed();
}

bool AdmobBannerController::HideView() {
    // A view whose status is Click counts as showing and may be hidden too.
    if (Status() != AdsEvents::ShowSuccess && Status() != AdsEvents::Click) {
        AdsManager::LogError(Tag() + " is not showing --> return");
        return false;
    }
    if (!_bannerView) return false;
    _bannerView->Hide();
    BannerDestroy();
    return true;
}

}  // namespace Korvath::Base::Ads
