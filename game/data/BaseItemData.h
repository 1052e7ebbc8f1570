#pragma once

#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/UnlockPrice.h"

// What every catalogue item has: its kind, its id, its picture and the ways to unlock it.
struct BaseItemData {
    ItemType itemType = ItemType::None;    // the kind of item
    int id = 0;                            // the item's id within its kind
    std::string itemAvatar;                // resource name of the item's picture
    std::vector<UnlockPrice> unlockPrice;  // the ways to unlock it, in the order the screens offer them
};
