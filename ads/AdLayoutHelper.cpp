/*
 * Converts a banner's height from density-independent units to canvas units, raises the content
 * rectangle's bottom edge to it and gives the optional backdrop the same height.
 */
#include "ads/AdLayoutHelper.h"

#include "framework/services/InvariantText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Korvath::Base::Ads {

float AdLayoutHelper::GetCanvasUnitsFromDp(float dp) {
    float dpi = engine::Screen::dpi();
    if (dpi == 0) {
        engine::Log::Warning(
            "AdLayoutHelper: the screen reports 0 dots per inch; the default value 320 is used.");
        dpi = 320;
    }
    // Without a canvas the factor is 1, so the result is in screen pixels.
    const float scale = mainCanvas ? mainCanvas->scaleFactor() : 1.0f;
    // At 320 dpi and a scale factor of 2, 50 units give 320 / 160 * 50 / 2 = 50.
    return dpi / 160.0f * dp / scale;
}

void AdLayoutHelper::AdjustLayoutForNativeBanner(float bannerHeightInDp) {
    if (!mainCanvas || !mainContentRect) {
        engine::Log::Error("AdLayoutHelper: the main canvas or the main content rectangle is not set.");
        return;
    }
    const float height = GetCanvasUnitsFromDp(bannerHeightInDp);
    engine::Vector2 offset = mainContentRect->offsetMin();
    // Only y is replaced, so the left inset stays; the height is set, not added, so repeated calls
    // do not pile up.
    offset.y = height;
    mainContentRect->SetOffsetMin(offset);
    if (adBackground) {
        if (auto* rect = adBackground->gameObject().GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(engine::Vector2{mainContentRect->rect().width, height});
    }
    engine::Log::Info("Calculated banner height in Canvas Units: " + InvariantText::Number(height) +
                      ". Adjusting bottom padding.");
}

}  // namespace Korvath::Base::Ads
