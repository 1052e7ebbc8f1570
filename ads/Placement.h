#pragma once

#include <string>
#include <vector>

namespace Korvath::Base::Ads {

// The unit ids of one placement: it loads with one at a time and moves to the next after a failed load.
struct Placement {
    std::vector<std::string> stringIDs;
};

}  // namespace Korvath::Base::Ads
