#pragma once

#include <vector>

#include "game/data/CharacterItem.h"

// The driver wardrobe catalogue, one list per kind of piece.
struct CharacterCustomData {
    std::vector<CharacterItem> glasses;    // glasses
    std::vector<CharacterItem> hair;       // hair styles
    std::vector<CharacterItem> set;        // full outfits
    std::vector<CharacterItem> shirt;      // shirts
    std::vector<CharacterItem> clothes;    // not read by code
    std::vector<CharacterItem> mask;       // masks
    std::vector<CharacterItem> pants;      // pants
    std::vector<CharacterItem> shoes;      // shoes
    std::vector<CharacterItem> hairColor;  // hair colours
    std::vector<CharacterItem> skinColor;  // not read by code
};
