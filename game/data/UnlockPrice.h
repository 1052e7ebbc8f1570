#pragma once

#include "game/data/GameEnums.h"

// One way of unlocking a catalogue item: its kind and the amount in that kind (coins, gems, kilometres
// driven, ads or login day).
struct UnlockPrice {
    UnlockType unlockType = UnlockType::None;  // the kind of price
    int unlockPrice = 0;                       // the amount in that kind
};
