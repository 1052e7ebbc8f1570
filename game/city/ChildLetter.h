#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// One slot of the word panel: a letter, lit once it has been taken.
class ChildLetter : public engine::Component {
  public:
    // The slot's height at rest and when risen.
    static constexpr float kRestY = -50;
    static constexpr float kRiseY = -80;

    LetterType letterType = LetterType::A;                // the letter of this position
    engine::Handle<engine::Image> letter;                 // its image
    engine::Handle<engine::RectTransform> rectTransform;  // its rectangle
    bool unlock = false;                                  // taken

    // Sets the slot up: at rest, black, with the letter's sprite.
    void Init(LetterType type, engine::SpriteRef sprite, bool unlocked);
};
