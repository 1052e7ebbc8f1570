#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace engine {

// The OpenGL ES 3.0 renderer. It reads the presentation models and draws them on the GPU: each camera
// into its target (the screen surface or a render texture) inside its viewport after its clear, a base
// camera drawing the screen at the quality level's render scale and multisampling; a gradient sky behind a
// camera that clears to the skybox; mesh renderers lit by the brightest directional light (with its shadow
// map, on the levels with shadows), the ambient light and up to four point and spot lights, meshes of one
// shape and texture drawn as one instanced call (faces culled as the material's "_Cull" says: 0 none, the
// default, 1 front, 2 back; a front face runs clockwise on screen); sprites, lines (the route line),
// particles (camera-facing quads) and world-space canvases in one blended pass; post-processing (lens
// distortion, chromatic aberration, bloom and colour adjustments of the applied volumes) as one full-screen
// pass after a base camera, skipped on quality levels without post-processing; and the screen-space UI
// over the screen. Targets keep their picture on the GPU; their CPU pixels are read back only when
// something reads them.
//
// A current OpenGL ES 3 context (a window's or a headless one) must outlive the back end, and every call
// must come from the thread it is current on.
class GlRenderBackend : public RenderBackend {
  public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // False when the shaders did not build; error() says why. A back end that is not ok draws nothing.
    bool ok() const;
    const std::string& error() const;

    void RenderCamera(const Camera& camera, RenderTexture& target) override;
    void RenderOverlay(RenderTexture& target) override;
    void Clear(RenderTexture& target, const Color& color) override;
    long long TakeDrawCallCount() override;

    // Copies the screen surface's picture to the current context's own framebuffer of width x height
    // pixels (the window), scaled to fit.
    void PresentScreen(int width, int height);
    // Waits until the GPU has finished everything asked of it (benchmarks time whole frames with it).
    void Finish();
    // Draw calls since the back end was made.
    long long drawCallsTotal() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
