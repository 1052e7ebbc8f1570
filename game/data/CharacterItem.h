#pragma once

#include <string>

#include "game/data/BaseItemData.h"
#include "platform/engine/Color.h"

// A piece of the driver's wardrobe.
struct CharacterItem : BaseItemData {
    CusItemType cusItemType = CusItemType::None;  // how the piece restyles its model
    int idPos = 0;                                // index of the piece on the figure; -1 for no piece
    std::string texture;                          // resource name of the texture applied for Texture
    engine::Color color;                          // the tint applied for Color
};
