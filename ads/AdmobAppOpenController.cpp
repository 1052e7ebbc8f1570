#include "ads/AdmobAppOpenController.h"

#include <utility>

#include "framework/ui/UILoadingController.h"

namespace Korvath::Base::Ads {

namespace {
constexpr float kOverlaySeconds = 1.0f;
}

bool AdmobAppOpenController::IsAdsReady() {
    return slot_.Ready();
}

void AdmobAppOpenController::LoadAds() {
    // This kind's failure line has always read without "ad"; log readers match it as it is.
    slot_.LoadFor(*this, "failed to load with error : ");
}

void AdmobAppOpenController::ShowAds(std::string showPosition) {
    position = std::move(showPosition);
    if (!slot_.ReadyToShow(*this)) return;
    Gate gate = MakeGate();
    FullScreenAdSlot::Handlers h = slot_.CommonHandlers(*this, gate);
    h.closed = [gate, this] {
        gate.Post([this] {
            FullScreenAdSlot::EndPresenting(*this);
            UI::UILoadingController::Show(kOverlaySeconds);
            // A shown ad is used up, whatever the SDK says of it; keeping it would stop the reload.
            slot_.Release();
            OnAdsClosed();
        });
    };
    slot_.Present(*this, h);
}

void AdmobAppOpenController::OnAdsShowFailed(std::string message) {
    AdsPlacementBase::OnAdsShowFailed(std::move(message));
    slot_.RecoverFromFailedShow(*this);
}

}  // namespace Korvath::Base::Ads
