#pragma once

#include <string>

#include "game/data/BaseItemData.h"

// A brake calliper: the material of every wheel's calliper. No catalogue list holds these yet.
struct BrakeItemData : BaseItemData {
    std::string material;  // resource name of the calliper material
};
