#pragma once

#include <string>

#include "game/data/BaseItemData.h"

// A body decal.
struct SkinItemData : BaseItemData {
    std::string texture;  // resource name of the decal texture (empty for the plain body, id 0)
};
