#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

// The shape of a light.
enum class LightType { Directional, Point, Spot };

// A light source in the scene (sun, headlights, street lamps).
class Light : public Component {
  public:
    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    // Negative intensities are stored as 0.
    void SetIntensity(float v) { intensity_ = v < 0 ? 0 : v; }
    // Reach of point and spot lights in world units.
    float range() const { return range_; }
    void SetRange(float v) { range_ = v < 0 ? 0 : v; }
    // Cone angle of spot lights in degrees, 1..179.
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float deg);
    bool shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }

  private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white();
    float intensity_ = 1;
    float range_ = 10;
    float spotAngle_ = 30;
    bool shadows_ = false;
};

}  // namespace engine
