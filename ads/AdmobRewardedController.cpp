#include "ads/AdmobRewardedController.h"

#include <utility>

#include "ads/AdsManager.h"

namespace Korvath::Base::Ads {

namespace {
constexpr float kOverlaySeconds = 1.0f;
}

bool AdmobRewardedController::IsAdsReady() {
    return slot_.Ready();
}

void AdmobRewardedController::LoadAds() {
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

void AdmobRewardedController::OnLoadResult(const std::string& id, std::shared_ptr<FullScreenAdSlot::Ad> ad,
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

void AdmobRewardedController::ShowAds(std::string showPosition, std::function<void()> onRewarded) {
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
    // The paid value reaches attribution one more dispatcher pass later.
    h.paid = [gate, this](engine::sdk::ads::AdValue v) {
        gate.Post([gate, this, v] {
            gate.Post([this, v] {
                AdsManager::Instance()->LogImpressionData(GetAdsNetworks(), GetAdsType(), adsUnitID, v);
            });
        });
    };
    h.impression = [gate, this] { gate.Post([this] { OnImpression(); }); };
    h.closed = [gate, this] {
        gate.Post([this] {
            AdsManager::Instance()->SetFullScreenPresenting(this, false);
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
    // One reward per show, whatever the SDK repeats.
    auto owed = std::make_shared<OwedAction>(std::move(onRewarded));
    AdsManager::Instance()->SetFullScreenPresenting(this, true);
    bool shown = slot_.Show([gate, this, owed](std::optional<engine::sdk::ads::Reward> reward) {
        gate.OnMain([this, reward, owed] { OnRewardEarned(reward, owed); });
    });
    if (!shown) AdsManager::Instance()->SetFullScreenPresenting(this, false);
}

void AdmobRewardedController::OnRewardEarned(const std::optional<engine::sdk::ads::Reward>& reward,
                                             std::shared_ptr<OwedAction> owed) {
    if (!reward || owed->claimed) return;
    owed->claimed = true;
    AdsManager::Log(Tag() + adsUnitID + " claimed");
    RunAfterOverlay(*this, kOverlaySeconds, std::move(owed));
}

void AdmobRewardedController::OnAdsShowFailed(std::string message) {
    AdsPlacementBase::OnAdsShowFailed(std::move(message));
    AdsManager::Instance()->SetFullScreenPresenting(this, false);
    slot_.Release();
    reloadCount = 0;
    LoadAds();
}

}  // namespace Korvath::Base::Ads
