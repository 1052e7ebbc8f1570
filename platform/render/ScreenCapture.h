#pragma once

#include <memory>
#include <string>

#include "Texture.h"

namespace engine {

// Pictures of the whole screen, as the player sees it.
class ScreenCapture {
  public:
    // Asks for a PNG of the screen at path. It is taken after the current frame has been drawn (at the end
    // of the frame of the running engine), so it shows that frame; a failed write is logged as an error.
    static void CaptureScreenshot(const std::string& path);
    // Draws the screen now and returns a copy of its pixels.
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
};

}  // namespace engine
