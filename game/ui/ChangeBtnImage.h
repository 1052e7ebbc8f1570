#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Sprite.h"

// A button that swaps its picture while the pointer is on it. On the nitro button, the first touch also
// takes the nitro hint away.
class ChangeBtnImage : public engine::Component, public engine::PointerHandler {
  public:
    engine::Handle<engine::Image> img;  // the image whose picture changes
    engine::SpriteRef swapImg;          // the picture while the pointer is on the button
    engine::SpriteRef defaultImg;       // the picture otherwise
    bool nitro = false;                 // this is the nitro button

    // The pointer entering and leaving.
    engine::PointerEventMask handledPointerEvents() const override;
    // Shows swapImg; on the nitro button, hides the HUD's nitro hint when one was asked for.
    void OnPointerEnter(engine::PointerEventData& e) override;
    // Shows defaultImg.
    void OnPointerExit(engine::PointerEventData& e) override;
};
