#pragma once

#include <vector>

#include "game/data/Word.h"

// The hidden words of the letter hunt, in play order.
struct LetterData {
    std::vector<Word> words;  // the words
};
