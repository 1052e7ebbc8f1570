#pragma once

#include <memory>

#include "RenderBackend.h"
#include "RenderTexture.h"
#include "Texture.h"

namespace engine {

// Process-wide drawing state: the back end in use, the screen surface that cameras without a target draw
// into, and CPU copies between images.
class Graphics {
  public:
    // The back end cameras draw through (the null one until another is set).
    static RenderBackend& backend();
    // Replaces the back end; nullptr goes back to the null one.
    static void SetBackend(std::shared_ptr<RenderBackend> backend);

    // The screen's size in pixels (1080 x 1920 until the platform says otherwise).
    static int screenWidth();
    static int screenHeight();
    // Resizes the screen surface; sizes below 1 become 1.
    static void SetScreenSize(int width, int height);
    // The surface that cameras without a target draw into.
    static RenderTexture& screen();
    // Draws every enabled base camera of the running engine that has no target, in depth order (each
    // with its stack), into the screen surface, then the screen-space UI over them.
    static void RenderScreen();

    // The light every lit surface gets from all around, added to the directional lights'.
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);

    // Copies source into destination, scaled to its size with bilinear filtering.
    static void Blit(const Texture& source, RenderTexture& destination);
    static void Blit(const RenderTexture& source, RenderTexture& destination);

    // Back to the null back end and the default screen (tests).
    static void Reset();
};

}  // namespace engine
