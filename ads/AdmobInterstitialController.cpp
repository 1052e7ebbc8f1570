#include "ads/AdmobInterstitialController.h"

#include <utility>

#include "ads/AdsManager.h"

namespace Korvath::Base::Ads {

namespace {
constexpr float kOverlaySeconds = 1.0f;
}

bool AdmobInterstitialController::IsAdsReady() {
    return slot_.Ready();
}

void AdmobInterstitialController::LoadAds() {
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

void AdmobInterstitialController::OnLoadResult(const std::string& id,
                                               std::shared_ptr<FullScreenAdSlot::Ad> ad,
                                               std::optional<engine::sdk::AdError> error) {
    if (!AcceptLoadResult(id, ad == nullptr)) {
        FullScreenAdSlot::Discard(ad);
        return;
    }
    StopHandleTimeout();
    if (error) {
        AdsManager::LogError(Tag() + "ad failed to load with error : " + error->ToString());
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

void AdmobInterstitialController::ShowAds(std::string showPosition, std::function<void()> onClose) {
    position = std::move(showPosition);
    OnClose = std::move(onClose);
    if (!(IsAdsReady() && Status() == AdsEvents::LoadAvailable)) {
        AdsManager::LogWarning(Tag() + "is not ready --> Load Ads");
        reloadCount = 0;
        LoadAds();
        return;
    }
    Gate gate = MakeGate();
    const bool startUp = GetAdsType() == AdsType::InterOpen;
    FullScreenAdSlot::Handlers h;
    h.clicked = [gate, this] { gate.Post([this] { OnAdsClick(); }); };
    h.paid = [gate, this](engine::sdk::ads::AdValue v) {
        gate.Post([this, v] {
            AdsManager::Instance()->LogImpressionData(GetAdsNetworks(), GetAdsType(), adsUnitID, v);
        });
    };
    h.impression = [gate, this] { gate.Post([this] { OnImpression(); }); };
    // The start-up interstitial's close is handled where the SDK raises it.
    h.closed = [gate, this, startUp] {
        if (startUp)
            gate.OnMain([this] { OnInterClosed(); });
        else
            gate.Post([this] { OnInterClosed(); });
    };
    h.failed = [gate, this](std::string message) {
        gate.Post([this, message] { OnAdsShowFailed(message); });
    };
    h.opened = [gate, this] { gate.Post([this] { OnAdsShowSuccess(); }); };
    slot_.Subscribe(h);
    AdsManager::Instance()->SetFullScreenPresenting(this, true);
    if (!slot_.Show()) AdsManager::Instance()->SetFullScreenPresenting(this, false);
}

void AdmobInterstitialController::OnAdsShowFailed(std::string message) {
    AdsPlacementBase::OnAdsShowFailed(std::move(message));
    AdsManager::Instance()->SetFullScreenPresenting(this, false);
    // An SDK that still calls this ad showable would refuse every later load; start again from a new ad.
    slot_.Release();
    reloadCount = 0;
    LoadAds();
}

void AdmobInterstitialController::OnInterClosed() {
    AdsManager::Instance()->SetFullScreenPresenting(this, false);
    auto owed = std::make_shared<OwedAction>(std::move(OnClose));
    OnClose = nullptr;
    RunAfterOverlay(*this, kOverlaySeconds, owed);
    // A shown ad is used up, whatever the SDK says of it; keeping it would stop the reload.
    slot_.Release();
    OnAdsClosed();
}

}  // namespace Korvath::Base::Ads
