#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class RectTransform;

// How a canvas is placed: over the screen, in front of a camera (laid out and hit-tested like the overlay
// here; the renderer places the plane), or as an object in the world.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in screen space takes the screen's size divided by its scale
// factor, so its world space is screen pixels; its layouts are rebuilt once per frame before rendering.
// Canvases with a higher sort order are drawn, and hit, above lower ones.
class Canvas : public Component {
  public:
    // Where the canvas is drawn.
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // Drawing order among canvases; higher is on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas sorts by its own order only when this is set.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    // Canvas units to pixels: from a canvas scaler on the same object when there is one, else as set.
    float scaleFactor() const;
    void SetScaleFactor(float f) { scaleFactor_ = f; }
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The topmost canvas of this tree.
    Canvas* rootCanvas();
    // The sort order this canvas is drawn with (its own, or the one of the canvas it inherits from).
    int EffectiveSortingOrder() const;

  private:
    friend class RectTransform;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Gives a root screen-space canvas its screen-sized rectangle.
    void DriveRoot(RectTransform& rt) const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    EventToken layoutHook_ = 0;
    bool hooked_ = false;
};

}  // namespace engine
