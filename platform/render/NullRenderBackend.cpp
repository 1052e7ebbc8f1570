/*
 * Fills targets with a flat colour on the CPU and counts each camera draw, including those whose
 * clear flags leave the pixels untouched.
 */
#include "NullRenderBackend.h"

#include "Camera.h"
#include "RenderTexture.h"

namespace engine {

void RenderBackend::Clear(RenderTexture& target, const Color& color) {
    target.Fill(Color32::From(color));
}

void NullRenderBackend::RenderCamera(const Camera& camera, RenderTexture& target) {
    ++drawCount_;
    auto flags = camera.clearFlags();
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox)
        target.Fill(Color32::From(camera.backgroundColor()));
}

}  // namespace engine
