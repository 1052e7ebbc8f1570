#pragma once

#include <string>

namespace Base::Ads {

// One unit id per ad kind, as the older record keeps them for the Max network.
struct AdUnitIdBase {
    std::string bannerUnitId;
    std::string interUnitId;
    std::string rewaredUnitId;
    std::string appOpenUnitId;
    std::string mrecUnitId;
};

}  // namespace Base::Ads
