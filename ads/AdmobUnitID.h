#pragma once

#include <vector>

#include "ads/Placement.h"

namespace Korvath::Base::Ads {

// The AdMob unit ids of one platform: one list per ad kind, one entry per placement; a placement's order is
// its position in the list plus one.
struct AdmobUnitID {
    std::vector<Placement> bannerIds;
    std::vector<Placement> interIds;
    std::vector<Placement> rewardIds;
    std::vector<Placement> mrecIds;
    std::vector<Placement> appOpenIds;
    std::vector<Placement> interOpenIds;
    std::vector<Placement> mrecOpenIds;
    std::vector<Placement> nativeIds;
    std::vector<Placement> nativeOverlayIds;
    std::vector<Placement> nativePlatformIds;
};

}  // namespace Korvath::Base::Ads
