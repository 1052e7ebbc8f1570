#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

float Image::preferredWidth() const {
    return sprite_ && sprite_->pixelsPerUnit > 0 ? sprite_->size.x / sprite_->pixelsPerUnit : 0;
}

float Image::preferredHeight() const {
    return sprite_ && sprite_->pixelsPerUnit > 0 ? sprite_->size.y / sprite_->pixelsPerUnit : 0;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // A stretched rectangle keeps its anchors; only its own size follows the picture.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

}  // namespace engine
