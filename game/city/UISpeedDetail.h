#pragma once

#include <optional>

#include "game/data/AchievementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RichTextLabel;
}  // namespace engine

// The HUD's speedometer: speed and gear of the player car and, in free roam, the lifetime distance with
// the bar toward the next distance achievement, the distance milestones and the high-speed look. The hub
// runs GetCarValue after each frame; the player car adds the running drive to totalDistance.
class UISpeedDetail : public engine::Component {
  public:
    // The distance milestones, in km, each logged once per install.
    static constexpr int kMilestones[] = {5, 10, 15, 20, 30, 40};
    // Speed (km/h) from which the high-speed look builds up.
    static constexpr float kHighSpeed = 100;

    engine::Handle<engine::Image> fill;                  // progress toward the next distance achievement
    engine::Handle<engine::RichTextLabel> txtSpeed;      // speed
    engine::Handle<engine::RichTextLabel> txtGear;       // gear: a number, "N" or "R"
    engine::Handle<engine::RichTextLabel> txtRecordDis;  // lifetime distance and the next goal
    engine::Handle<engine::ParticleSystem> parWind;      // wind at high speed
    std::optional<AchievementData> achievementData;      // the next distance achievement, or none
    int nextDis = 0;                                     // its distance in km, 0 until one is found
    float disRecord = 0;                                 // km driven in total, the running drive included
    float speed = 0;                                     // the last displayed speed of 10 or more
    engine::Handle<engine::GameObject> gbDis;            // the distance group
    float totalDistance = 0;                             // km of the running drive, not yet stored

    // Finds the first distance achievement beyond the record that is not claimed.
    void CheckDisRecord();
    // The per-frame update of the read-outs.
    void GetCarValue();
    // The distance label of the completed state, when no distance achievement is left to reach.
    static constexpr const char* kCompletedFormat = "{0:0.00}KM";

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    void UpdateDistance();
    void UpdateHighSpeed(float v);
};
