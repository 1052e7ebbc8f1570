#pragma once

#include "game/data/BaseItemData.h"
#include "platform/engine/Color.h"

// A paint colour (also the tyre-smoke colour of the same id).
struct ColorItemData : BaseItemData {
    engine::Color color;  // the paint colour
};
