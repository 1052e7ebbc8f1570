#include "ads/AdmobAppOpenController.h"

#include <utility>

#include "ads/AdsManager.h"
#include "framework/ui/UILoadingController.h"

namespace Korvath::Base::Ads {

namespace {
constexpr float kOverlaySeconds = 1.0f;
}

bool AdmobAppOpenController::IsAdsReady() {
    return slot_.Ready();
}

void AdmobAppOpenController::LoadAds() {
    if (!IsCanLoadAds() || IsAdsReady()) return;
    slot_.Release();
    AdsPlacementBase::LoadAds();
    std::string id = BeginRequest();
    slot_.Load(
        adsUnitID, MakeGate(),
        [this, id](std::shared_ptr<FullScreenAdSlot::Ad> ad, std::optional<engine::sdk::AdError> error) {
            OnLoadResult(id, std::move(ad), std::move(error));
        });
}

void AdmobAppOpenController::OnLoadResult(const std::string& id, std::shared_ptr<FullScreenAdSlot::Ad> ad,
                                          std::optional<engine::sdk::AdError> error) {
    if (!AcceptLoadResult(id, ad == nullptr)) {
        FullScreenAdSlot::Discard(ad);
        return;
    }
    StopHandleTimeout();
    if (error) {
        AdsManager::LogError(Tag() + "failed to load with error : " + error->ToString());
        OnAdsLoadFailed(error->Message());
    } else if (ad) {
        auto response = ad->GetResponseInfo();
        AdsManager::Log(Tag() + "ad loaded with response : " + (response ? response->ToString() : ""));
        slot_.Keep(std::move(ad));
        OnAdsLoadAvailable();
    } else {
        AdsManager::LogError(Tag() + "Unexpected error: load event fired with null ad and null error.");
        OnAdsLoadFailed("");
    }
}

void AdmobAppOpenController::ShowAds(std::string showPosition) {
    position = std::move(showPosition);
    if (!(IsAdsReady() && Status() == AdsEvents::LoadAvailable)) {
        AdsManager::LogWarning(Tag() + "is not ready --> Load Ads");
        reloadCount = 0;
        LoadAds();
        return;
    }
    Gate gate = MakeGate();
    FullScreenAdSlot::Handlers h;
    h.clicked = [gate, this] { gate.Post([this] { OnAdsClick(); }); };
    h.paid = [gate, this](engine::sdk::ads::AdValue v) {
        gate.Post([this, v] {
            AdsManager::Instance()->LogImpressionData(GetAdsNetworks(), GetAdsType(), adsUnitID, v);
        });
    };
    h.impression = [gate, this] { gate.Post([this] { OnImpression(); }); };
    h.closed = [gate, this] {
        gate.Post([this] {
            AdsManager::Instance()->SetFullScreenPresenting(this, false);
            UI::UILoadingController::Show(kOverlaySeconds);
            // A shown ad is used up, whatever the SDK says of it; keeping it would stop the reload.
            slot_.Release();
            OnAdsClosed();
        });
    };
    h.failed = [gate, this](std::string message) {
        gate.Post([this, message] { OnAdsShowFailed(message); });
    };
    h.opened = [gate, this] { gate.Post([this] { OnAdsShowSuccess(); }); };
    slot_.Subscribe(h);
    AdsManager::Instance()->SetFullScreenPresenting(this, true);
    if (!slot_.Show()) AdsManager::Instance()->SetFullScreenPresenting(this, false);
}

void AdmobAppOpenController::OnAdsShowFailed(std::string message) {
    AdsPlacementBase::OnAdsShowFailed(std::move(message));
    AdsManager::Instance()->SetFullScreenPresenting(this, false);
    slot_.Release();
    reloadCount = 0;
    LoadAds();
}

}  // namespace Korvath::Base::Ads
