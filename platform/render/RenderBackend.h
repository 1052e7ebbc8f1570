#pragma once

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
};

}  // namespace engine
