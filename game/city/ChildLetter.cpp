/*
 * Prepares a letter slot for display by resetting its height, recording its taken state and
 * tinting its sprite black.
 */
#include "game/city/ChildLetter.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ChildLetter::Init(LetterType type, engine::SpriteRef sprite, bool unlocked) {
    letterType = type;
    if (rectTransform) {
        // Only y is replaced, so the slot keeps its horizontal place.
        engine::Vector2 at = rectTransform->anchoredPosition();
        at.y = kRestY;
        rectTransform->SetAnchoredPosition(at);
    }
    unlock = unlocked;
    if (letter) {
        letter->SetColor(engine::Color(0, 0, 0, 1));
        letter->SetSprite(std::move(sprite));
    }
}
