#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace engine {

class RoadGraph;
class GameObject;
class Transform;

// The route line from this object (the car) to a destination over the road graph. While drawing it
// redraws the path every 0.1 s of game time; the line is kept as points, and handed to a LineRenderer on
// the same object when there is one.
class RouteLineDrawer : public Component {
  public:
    // Seconds between redraws.
    static constexpr float kRedrawInterval = 0.1f;

    // The road graph; the scene's road network when not set.
    std::shared_ptr<RoadGraph> graph;
    // Height of the line above the road.
    float lineHeight = 0.3f;

    // Sets where the line leads.
    void SetDestination(Transform* destination);
    Transform* destination() const;
    // Draws the line now and keeps it up to date.
    void Draw();
    // Takes the line away and stops redrawing.
    void Stop();
    bool isDrawing() const { return drawing_; }
    // The line as it stands: the car, the road nodes, the destination. Empty when not drawing or when no
    // road joins them.
    const std::vector<Vector3>& points() const { return points_; }
    // Times the line was rebuilt.
    int redrawCount() const { return redraws_; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Redraw();
    void Publish();

    Handle<GameObject> destination_;
    std::vector<Vector3> points_;
    bool drawing_ = false;
    float sinceRedraw_ = 0;
    int redraws_ = 0;
};

}  // namespace engine
