#pragma once

#include <string>

#include "ads/AdmobBannerController.h"
#include "ads/Vector2Int.h"

namespace Korvath::Base::Ads {

// An MREC placement: the 300 by 250 medium rectangle, placed at one of nine anchors of the safe area's size
// plus the caller's offset just before it shows.
class AdmobMrecController : public AdmobBannerController {
  public:
    // The offset of the last show request, in density-independent units.
    Vector2Int offset;
    // The anchor of the last show request.
    AdsPos mrecPosition = AdsPos::None;

    // The kind this placement reports.
    AdsType GetAdsType() override { return AdsType::Mrec; }
    // Remembers anchor and offset, then shows as a banner does.
    void ShowAds(AdsPos newPosition, Vector2Int newOffset, std::string showPosition);
    // Places the view.
    void PreShow() override;
    // A medium rectangle at the centre.
    void CreateBanner() override;
    // Moves the view's top-left corner to the anchor plus the offset.
    void SetAdCustomPosition(AdsPos anchor, Vector2Int by);

    using AdmobBannerController::ShowAds;
};

}  // namespace Korvath::Base::Ads
