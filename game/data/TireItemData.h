#pragma once

#include <string>

#include "game/data/BaseItemData.h"

// A tyre: the material every wheel's tyre takes.
struct TireItemData : BaseItemData {
    std::string material;  // resource name of the tyre material
};
