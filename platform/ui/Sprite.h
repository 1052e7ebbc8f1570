#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vector2.h"

namespace engine {

// A picture as the UI sees it: a name and its size in pixels. Drawing is the renderer's business; the
// widget tree only needs the identity and the native size.
struct Sprite {
    std::string name;
    Vector2 size;
    // Pixels per canvas unit at native size.
    float pixelsPerUnit = 1;
};

// Sprites are shared by reference; two images show the same picture when they hold the same pointer.
using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite made on the spot (tests and generated content).
inline SpriteRef MakeSprite(std::string name, Vector2 size) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), size, 1});
}

}  // namespace engine
