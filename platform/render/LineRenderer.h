#pragma once

#include <vector>

#include "Renderer.h"
#include "platform/engine/Vector3.h"

namespace engine {

// Draws a strip through a list of points (the route line to a destination).
class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Resizes the point list; new points sit at the origin.
    void SetPositionCount(int count);
    // The point at index, or the origin for an index outside the list.
    Vector3 GetPosition(int index) const;
    // Sets one point; an index outside the list is ignored.
    void SetPosition(int index, const Vector3& p);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }
    // Points are in world space, else relative to the object.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    // Joins the last point back to the first.
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }

  private:
    std::vector<Vector3> positions_;
    float startWidth_ = 1, endWidth_ = 1;
    Color startColor_ = Color::white(), endColor_ = Color::white();
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace engine
