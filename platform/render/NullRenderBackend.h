#pragma once

#include "RenderBackend.h"

namespace engine {

// The back end of headless runs and tests: a camera's draw clears its target the way the camera asks
// (solid colour or sky to its background colour, depth-only and nothing leave the pixels) and draws nothing.
class NullRenderBackend : public RenderBackend {
  public:
    void RenderCamera(const Camera& camera, RenderTexture& target) override;
    // Camera draws handled so far.
    long long drawCount() const { return drawCount_; }

  private:
    long long drawCount_ = 0;
};

}  // namespace engine
