#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/render/Sprite.h"

namespace engine {

// The UI shows the renderer's sprites; they are shared by reference, and two images show the same picture
// when they hold the same pointer.
using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite of the given pixel size with no pixels behind it yet (tests and generated content).
inline SpriteRef MakeSprite(std::string name, Vector2 size) {
    auto sprite = Sprite::Create(nullptr, RectInt{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    sprite->SetName(std::move(name));
    return sprite;
}

}  // namespace engine
