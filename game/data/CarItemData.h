#pragma once

#include <string>

#include "game/data/BaseItemData.h"

// A car of the catalogue with its base driving stats, which the player car combines with the upgrades.
struct CarItemData : BaseItemData {
    std::string itemObject;  // resource name of the car's scene template
    std::string name;        // the name shown in the garage
    std::string tier;        // the tier badge text: "C", "B", "A", "S", "S+" or "SS"
    int star = 0;            // stars shown on the detail board
    float speed = 0;         // base top speed stat
    float accel = 0;         // base engine torque stat
    float handling = 0;      // base stability stat (a percentage)
    float nitro = 0;         // base nitro stat
};
