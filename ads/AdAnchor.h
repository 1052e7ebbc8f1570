#pragma once

#include "ads/AdsEnums.h"
#include "ads/Vector2Int.h"

namespace Korvath::Base::Ads {

// Where an ad placed at anchor sits, in density-independent units from the safe area's top left: the free
// room (the safe area less the ad) split as the anchor says, plus offset. An anchor without a place puts
// the ad at the corner and ignores the offset.
constexpr Vector2Int AnchoredPosition(AdsPos anchor, Vector2Int freeRoom, Vector2Int offset) {
    int x = offset.x, y = offset.y;
    switch (anchor) {
        case AdsPos::Top:
            x += freeRoom.x / 2;
            break;
        case AdsPos::TopLeft:
            break;
        case AdsPos::TopRight:
            x += freeRoom.x;
            break;
        case AdsPos::Center:
            y += freeRoom.y / 2;
            x += freeRoom.x / 2;
            break;
        case AdsPos::CenterLeft:
            y += freeRoom.y / 2;
            break;
        case AdsPos::CenterRight:
            y += freeRoom.y / 2;
            x += freeRoom.x;
            break;
        case AdsPos::Bottom:
            y += freeRoom.y;
            x += freeRoom.x / 2;
            break;
        case AdsPos::BottomLeft:
            y += freeRoom.y;
            break;
        case AdsPos::BottomRight:
            y += freeRoom.y;
            x += freeRoom.x;
            break;
        default:
            x = 0;
            y = 0;
            break;
    }
    return Vector2Int{x, y};
}

}  // namespace Korvath::Base::Ads
