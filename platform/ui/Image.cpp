#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

namespace {
// A sprite authored at this density shows one texture pixel per canvas unit.
constexpr float kReferencePixelsPerUnit = 100;
}  // namespace

float Image::preferredWidth() const {
    return sprite_ ? sprite_->rect().width * kReferencePixelsPerUnit / sprite_->pixelsPerUnit() : 0;
}

float Image::preferredHeight() const {
    return sprite_ ? sprite_->rect().height * kReferencePixelsPerUnit / sprite_->pixelsPerUnit() : 0;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // A stretched rectangle keeps its anchors; only its own size follows the picture.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

}  // namespace engine
