#pragma once

#include <memory>
#include <vector>

#include "RenderTexture.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {

// What a camera clears its target to before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A base camera draws the scene to the screen or its target; overlay cameras draw only as part of a base
// camera's stack, over what it drew (the UI camera over the scene).
enum class CameraRenderType { Base, Overlay };

// The part of its target a camera draws into, as shares of the target's size from the lower-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

// A viewpoint the renderer draws from. Enabled base cameras are drawn every frame in depth order; a
// disabled camera draws only when Render is called (render on demand).
class Camera : public Component {
  public:
    // Vertical field of view in degrees, 1..179.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float deg);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthoSize_; }
    void SetOrthographicSize(float size) { orthoSize_ = size; }
    // Draw order among base cameras: lower first.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    // Layers drawn, one bit per layer.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    // The viewport; clears and drawing stay inside it.
    ViewportRect rect() const { return rect_; }
    // Sets the viewport, clipped to the unit square.
    void SetRect(const ViewportRect& r);

    CameraRenderType renderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { renderType_ = type; }
    // Appends a camera to this camera's stack; it is drawn over this one, with its own clear flags,
    // whatever its render type. Refused (with a warning) for this camera itself and for a camera already
    // in the stack.
    bool AddToStack(Camera* overlay);
    // Removes a camera from the stack; false when it was not there.
    bool RemoveFromStack(Camera* overlay);
    // The stacked cameras still alive, in drawing order.
    std::vector<Camera*> cameraStack() const;

    // Where it draws: a render target, or the screen when none.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }
    // Size in pixels of what it draws into: its target's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;

    // Draws the camera once now, with its stack, through the render back end.
    void Render();
    // How many times the camera has been drawn.
    long long renderCount() const { return renderCount_; }

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

  private:
    friend class Graphics;
    void RenderInto(RenderTexture& target);

    float fieldOfView_ = 60;
    float near_ = 0.3f, far_ = 1000;
    bool orthographic_ = false;
    float orthoSize_ = 5;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.3f, 0.47f, 0};
    int cullingMask_ = -1;
    ViewportRect rect_;
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Handle<Camera>> stack_;
    std::shared_ptr<RenderTexture> target_;
    long long renderCount_ = 0;
};

}  // namespace engine
