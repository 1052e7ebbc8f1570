#pragma once

#include "platform/ui/Rect.h"

namespace engine {

// Orientation of the device's screen.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Facts about the screen the game draws on. A headless run and the tests set them; the platform's window
// layer sets them from the device. Sizes are in pixels.
class Screen {
  public:
    // Screen width in pixels.
    static int width();
    // Screen height in pixels.
    static int height();
    // Dots per inch; 0 when the device does not report it.
    static float dpi();
    // The part of the screen not covered by notches and rounded corners, in pixels.
    static Rect safeArea();
    // The current orientation.
    static ScreenOrientation orientation();

    // Sets the size; the safe area becomes the whole screen and the orientation follows the longer side. A
    // negative size is refused with a warning and the old one kept.
    static void SetResolution(int width, int height);
    // Setters for tests, headless runs and the window layer. A negative or non-finite dpi is refused with
    // a warning and the old one kept.
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void SetOrientation(ScreenOrientation orientation);
    // Back to the defaults: 1920 by 1080 landscape, 160 dpi, no insets.
    static void Reset();
};

}  // namespace engine
