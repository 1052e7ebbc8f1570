#pragma once

namespace Korvath::Base::Ads {

// A pair of whole numbers: an ad's offset or size in density-independent screen units.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace Korvath::Base::Ads
