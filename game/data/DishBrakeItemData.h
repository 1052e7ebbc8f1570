#pragma once

#include <string>

#include "game/data/BaseItemData.h"

// A brake disc: the material of every wheel's disc.
struct DishBrakeItemData : BaseItemData {
    std::string material;  // resource name of the disc material
};
