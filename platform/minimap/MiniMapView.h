#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

class GameObject;

// The mini-map: a top-down view centred on m_Target, turning with its heading. The UI layer draws it
// with opacity alpha, which fades in and out here on real time (a paused game still fades its HUD).
class MiniMapView : public Component {
  public:
    // The object at the centre of the map.
    Handle<GameObject> m_Target;
    // World metres from the centre to the map's edge.
    float viewRadius = 120;
    // True: the map turns so the target's heading points up.
    bool rotateWithTarget = true;

    // Opacity the UI draws the map with, 0..1.
    float alpha() const { return alpha_; }
    // Fades to fully shown or hidden over seconds of real time (0 snaps).
    void FadeIn(float seconds = 0.5f);
    void FadeOut(float seconds = 0.2f);
    bool isFading() const { return rate_ != 0; }

    // Centre of the map in the world, and the heading (degrees) shown as up.
    Vector3 center() const { return center_; }
    float heading() const { return heading_; }
    // A world point on the map: (0, 0) the centre, the edge at length 1; x right, y up.
    Vector2 WorldToMap(const Vector3& world) const;

  protected:
    void LateUpdate() override;

  private:
    void Follow();
    float alpha_ = 1;
    float goal_ = 1;
    float rate_ = 0;
    Vector3 center_;
    float heading_ = 0;
};

}  // namespace engine
