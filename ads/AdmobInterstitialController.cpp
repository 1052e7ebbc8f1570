#include "ads/AdmobInterstitialController.h"

#include <utility>

namespace Korvath::Base::Ads {

namespace {
constexpr float kOverlaySeconds = 1.0f;
}

bool AdmobInterstitialController::IsAdsReady() {
    return slot_.Ready();
}

void AdmobInterstitialController::LoadAds() {
    slot_.LoadFor(*this);
}

void AdmobInterstitialController::ShowAds(std::string showPosition, std::function<void()> onClose) {
    position = std::move(showPosition);
    OnClose = std::move(onClose);
    if (!slot_.ReadyToShow(*this)) return;
    Gate gate = MakeGate();
    const bool startUp = GetAdsType() == AdsType::InterOpen;
    FullScreenAdSlot::Handlers h = slot_.CommonHandlers(*this, gate);
    // The start-up interstitial's close is handled where the SDK raises it.
    h.closed = [gate, this, startUp] {
        if (startUp)
            gate.OnMain([this] { OnInterClosed(); });
        else
            gate.Post([this] { OnInterClosed(); });
    };
    slot_.Present(*this, h);
}

void AdmobInterstitialController::OnAdsShowFailed(std::string message) {
    AdsPlacementBase::OnAdsShowFailed(std::move(message));
    slot_.RecoverFromFailedShow(*this);
}

void AdmobInterstitialController::OnInterClosed() {
    FullScreenAdSlot::EndPresenting(*this);
    auto owed = std::make_shared<OwedAction>(std::move(OnClose));
    OnClose = nullptr;
    RunAfterOverlay(*this, kOverlaySeconds, owed);
    // A shown ad is used up, whatever the SDK says of it; keeping it would stop the reload.
    slot_.Release();
    OnAdsClosed();
}

}  // namespace Korvath::Base::Ads
