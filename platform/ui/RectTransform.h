#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

// The UI placement of an object, kept beside its Transform: anchors in the parent's rectangle, a pivot,
// the pivot's offset from the anchors and the size beyond the anchored span. The rectangle and the
// object's local position are worked out from the parent's rectangle whenever they are read, so a parent
// that grows moves and stretches its children the way the anchors say. A move made directly on the
// Transform (a transform tween, a re-parent that keeps the world position) is taken into the anchored
// position.
class RectTransform : public Component {
  public:
    // An axis of the rectangle.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // An edge of the parent's rectangle.
    enum class Edge { Left, Right, Top, Bottom };

    // Lower-left anchor, as a share of the parent's rectangle.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
    // Upper-right anchor, as a share of the parent's rectangle.
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
    // Sets both anchors.
    void SetAnchors(const Vector2& min, const Vector2& max);
    // The point the rectangle turns and scales about, as a share of its size.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& v) { pivot_ = v; }
    // The pivot's offset from the anchor point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    // The size minus the span of the anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }
    // Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    // Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Width and height of the rectangle.
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rectangle at an inset from a parent edge with a size, anchoring it to that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right. For an overlay
    // canvas world space is screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when a screen point (pixels) falls inside the rectangle.
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // The screen point at the rectangle's centre.
    Vector2 ScreenCenter() const;

    // The parent's rectangle component, or nullptr at the top of a UI tree.
    RectTransform* parentRect() const;
    // Writes the placement into the Transform of this object and its UI ancestors, so world values read
    // from the Transform are current.
    void SyncTransforms() const;

  private:
    friend class Canvas;
    void OnDestroy() override;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void AdoptTransformMove() const;
    void WriteLocalPosition() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    mutable Vector3 written_;
    mutable bool hasWritten_ = false;
    Canvas* drivingCanvas_ = nullptr;  // a root canvas on this object sets the size from the screen
};

}  // namespace engine
