#pragma once

#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/Gift.h"

// A hidden word of the letter hunt.
struct Word {
    std::vector<LetterType> letter;  // the word's letters in order
    Gift gift;                       // paid when the last letter is found, coins or gems
};
