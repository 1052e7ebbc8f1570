#pragma once

#include <vector>

#include "ads/Placement.h"

namespace Korvath::Base::Ads {

// Unit ids for the Max network; kept with the settings, read by nothing.
struct MaxUnitID {
    std::vector<Placement> bannerIds;
    std::vector<Placement> interIds;
    std::vector<Placement> rewardIds;
    std::vector<Placement> mrecIds;
    std::vector<Placement> appOpenIds;
};

}  // namespace Korvath::Base::Ads
