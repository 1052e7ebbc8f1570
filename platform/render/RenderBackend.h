#pragma once

#include "platform/engine/Color.h"

namespace engine {

class Camera;
class RenderTexture;

// What draws the scene. The real renderer reads the presentation models (cameras, renderers, materials,
// effects) and writes pixels; the null back end only clears.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws what camera sees into target.
    virtual void RenderCamera(const Camera& camera, RenderTexture& target) = 0;
    // Sets every pixel of target to one colour (the screen when no camera draws it).
    virtual void Clear(RenderTexture& target, const Color& color);
    // Draws the screen-space UI over what the cameras drew into the screen; the null back end has none.
    virtual void RenderOverlay(RenderTexture& target) {}
    // Draw calls issued since the last call to this (0 for back ends that do not count).
    virtual long long TakeDrawCallCount() { return 0; }
};

}  // namespace engine
