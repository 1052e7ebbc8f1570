#pragma once

#include <string>

#include "game/data/BaseItemData.h"

// A rim: its material and its mesh.
struct RimItemData : BaseItemData {
    std::string material;  // resource name of the rim material
    std::string mesh;      // resource name of the rim mesh
};
