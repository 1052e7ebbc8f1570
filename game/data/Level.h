#pragma once

#include <string>

// A mission level: the scene template that is copied into the city when the level is played.
struct Level {
    int id = 0;         // the level's index in its list
    std::string level;  // resource name of the level's scene template
};
