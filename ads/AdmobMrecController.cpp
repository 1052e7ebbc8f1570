/*
 * Shows a medium rectangle by reusing the banner's load and show path and overriding two steps of
 * it: the creation of the view and its placement just before it becomes visible.
 */
#include "ads/AdmobMrecController.h"

#include <cmath>
#include <utility>

#include "ads/AdAnchor.h"
#include "ads/FullScreenAdSlot.h"
#include "framework/services/InvariantText.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/ui/Screen.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

void AdmobMrecController::ShowAds(AdsPos newPosition, Vector2Int newOffset, std::string showPosition) {
    // Stored first because the base ShowAds calls PreShow, which reads both.
    mrecPosition = newPosition;
    offset = newOffset;
    AdmobBannerController::ShowAds(std::move(showPosition));
}

void AdmobMrecController::PreShow() {
    SetAdCustomPosition(mrecPosition, offset);
}

void AdmobMrecController::CreateBanner() {
    _bannerView = sdk::BannerView::Create(TrimUnitId(adsUnitID), sdk::AdSize::MediumRectangle(),
                                          sdk::AdPosition::Center);
}

void AdmobMrecController::SetAdCustomPosition(AdsPos anchor, Vector2Int by) {
    if (!_bannerView) return;
    const float scale = sdk::MobileAds::GetDeviceScale();
    const float w = _bannerView->GetWidthInPixels() / scale;
    const float h = _bannerView->GetHeightInPixels() / scale;
    engine::Log::Info("AAAAA adWidthMrec: " + InvariantText::Number(w) +
                      " adHeightMrec: " + InvariantText::Number(h));
    const engine::Rect safe = engine::Screen::safeArea();
    // With scale 2, a safe width of 800 pixels and an ad 300 units wide, the room is 800 / 2 - 300
    // = 100, so Top adds 50 to the offset's x and TopRight adds 100. Fractions are cut toward
    // zero.
    const int freeW = static_cast<int>(std::trunc(safe.width / scale - w));
    const int freeH = static_cast<int>(std::trunc(safe.height / scale - h));
    const Vector2Int at = AnchoredPosition(anchor, Vector2Int{freeW, freeH}, by);
    _bannerView->SetPosition(at.x, at.y);
}

}  // namespace Korvath::Base::Ads
