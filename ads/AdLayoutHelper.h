#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Canvas;
class RectTransform;
class Image;
}  // namespace engine

namespace Korvath::Base::Ads {

// Moves a canvas content rectangle clear of a plug-in native banner at the bottom of the screen, and sizes
// an optional backdrop under the banner.
class AdLayoutHelper : public engine::Component {
  public:
    // The canvas whose scale factor converts units.
    engine::Handle<engine::Canvas> mainCanvas;
    // The rectangle to pad from below.
    engine::Handle<engine::RectTransform> mainContentRect;
    // The banner's backdrop, optional.
    engine::Handle<engine::Image> adBackground;

    // Density-independent units in canvas units: dpi / 160 x dp / the canvas scale factor (320 dpi when the
    // screen reports none).
    float GetCanvasUnitsFromDp(float dp);
    // Sets the content's bottom offset to the banner's height and sizes the backdrop to it.
    void AdjustLayoutForNativeBanner(float bannerHeightInDp);
};

}  // namespace Korvath::Base::Ads
