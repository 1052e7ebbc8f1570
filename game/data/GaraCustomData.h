#pragma once

#include <vector>

#include "game/data/BaseItemData.h"
#include "game/data/ColorItemData.h"
#include "game/data/DishBrakeItemData.h"
#include "game/data/RimItemData.h"
#include "game/data/SkinItemData.h"
#include "game/data/TireItemData.h"

// The car customisation catalogue.
struct GaraCustomData {
    std::vector<TireItemData> tire;            // tyres
    std::vector<RimItemData> rim;              // rims
    std::vector<DishBrakeItemData> dishBrake;  // brake discs
    std::vector<SkinItemData> skin;            // body decals
    std::vector<ColorItemData> color;          // paint colours (also the smoke colours)
    std::vector<BaseItemData> light;           // headlight styles (not offered by any screen)
    std::vector<BaseItemData> smoke;           // tyre smokes, coloured by the paint colour of the same id
};
