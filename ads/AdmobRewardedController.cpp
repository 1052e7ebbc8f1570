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
    slot_.LoadFor(*this);
}

void AdmobRewardedController::ShowAds(std::string showPosition, std::function<void()> onRewarded) {
    position = std::move(showPosition);
    if (!slot_.ReadyToShow(*this)) return;
    Gate gate = MakeGate();
    FullScreenAdSlot::Handlers h = slot_.CommonHandlers(*this, gate);
    // The paid value reaches attribution one more dispatcher pass later.
    h.paid = [gate, this](engine::sdk::ads::AdValue v) {
        gate.Post([gate, this, v] {
            gate.Post([this, v] {
                AdsManager::Instance()->LogImpressionData(GetAdsNetworks(), GetAdsType(), adsUnitID, v);
            });
        });
    };
    h.closed = [gate, this] {
        gate.Post([this] {
            FullScreenAdSlot::EndPresenting(*this);
            // A shown ad is used up, whatever the SDK says of it; keeping it would stop the reload.
            slot_.Release();
            OnAdsClosed();
        });
    };
    // One reward per show, whatever the SDK repeats.
    auto owed = std::make_shared<OwedAction>(std::move(onRewarded));
    slot_.Present(*this, h, [gate, this, owed](std::optional<engine::sdk::ads::Reward> reward) {
        gate.OnMain([this, reward, owed] { OnRewardEarned(reward, owed); });
    });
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
    slot_.RecoverFromFailedShow(*this);
}

}  // namespace Korvath::Base::Ads
