#include "ads/AdmobMrecController.h"

#include <cmath>
#include <utility>

#include "ads/FullScreenAdSlot.h"
#include "framework/services/InvariantText.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/ui/Screen.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

void AdmobMrecController::ShowAds(AdsPos newPosition, Vector2Int newOffset, std::string showPosition) {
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
    const int freeW = static_cast<int>(std::trunc(safe.width / scale - w));
    const int freeH = static_cast<int>(std::trunc(safe.height / scale - h));
    int x = by.x, y = by.y;
    switch (anchor) {
        case AdsPos::Top:
            x += freeW / 2;
            break;
        case AdsPos::TopLeft:
            break;
        case AdsPos::TopRight:
            x += freeW;
            break;
        case AdsPos::Center:
            y += freeH / 2;
            x += freeW / 2;
            break;
        case AdsPos::CenterLeft:
            y += freeH / 2;
            break;
        case AdsPos::CenterRight:
            y += freeH / 2;
            x += freeW;
            break;
        case AdsPos::Bottom:
            y += freeH;
            x += freeW / 2;
            break;
        case AdsPos::BottomLeft:
            y += freeH;
            break;
        case AdsPos::BottomRight:
            y += freeH;
            x += freeW;
            break;
        default:
            x = 0;
            y = 0;
            break;
    }
    _bannerView->SetPosition(x, y);
}

}  // namespace Korvath::Base::Ads
