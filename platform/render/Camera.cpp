/*
 * Holds a camera's settings within usable ranges and sends its drawing to the render back end.
 * Render picks the target, and RenderInto draws this camera and then its stack into that same
 * target. The stack holds handles, which go empty when a camera is gone, so its users test each
 * one.
 */
#include "Camera.h"

#include <algorithm>

#include "Graphics.h"
#include "RenderBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void Camera::SetFieldOfView(float deg) {
    fieldOfView_ = std::clamp(deg, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    near_ = std::max(0.01f, nearPlane);
    // Keeps far beyond near: planes given as 0 and 0 become 0.01 and 0.02.
    far_ = std::max(near_ + 0.01f, farPlane);
}

void Camera::SetRect(const ViewportRect& r) {
    float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    // Width comes from the clipped edges: x -0.25 with width 0.5 gives edges 0 and 0.25, so width
    // 0.25.
    rect_ = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Camera::AddToStack(Camera* overlay) {
    if (!overlay) return false;
    if (overlay == this) {
        Log::Warning("Camera stack: a camera cannot stack itself (" + name() + ")");
        return false;
    }
    for (auto& h : stack_)
        if (h.get() == overlay) {
            Log::Warning("Camera stack: " + overlay->name() + " is already stacked on " + name());
            return false;
        }
    // Handles that went empty are dropped here so a stack refilled on every scene visit does not grow.
    std::erase_if(stack_, [](const Handle<Camera>& h) { return !h; });
    stack_.emplace_back(overlay);
    return true;
}

bool Camera::RemoveFromStack(Camera* overlay) {
    auto before = stack_.size();
    std::erase_if(stack_, [&](const Handle<Camera>& h) { return !h || h.get() == overlay; });
    return stack_.size() != before && overlay != nullptr;
}

std::vector<Camera*> Camera::cameraStack() const {
    std::vector<Camera*> out;
    for (auto& h : stack_)
        if (h) out.push_back(h.get());
    return out;
}

int Camera::pixelWidth() const {
    return target_ ? target_->width() : Graphics::screenWidth();
}

int Camera::pixelHeight() const {
    return target_ ? target_->height() : Graphics::screenHeight();
}

void Camera::Render() {
    if (target_) {
        RenderInto(*target_);
    } else {
        RenderInto(Graphics::screen());
    }
}

void Camera::RenderInto(RenderTexture& target) {
    Graphics::backend().RenderCamera(*this, target);
    ++renderCount_;
    // An overlay drawn on its own leaves its stack undrawn.
    if (renderType_ != CameraRenderType::Base) return;
    for (Camera* overlay : cameraStack()) {
        // Goes straight to the back end, so an overlay's own target and stack play no part here.
        Graphics::backend().RenderCamera(*overlay, target);
        ++overlay->renderCount_;
    }
}

Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine
