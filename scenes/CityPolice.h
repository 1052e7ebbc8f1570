#pragma once

namespace engine {
class GameObject;
}
struct TrafficCarParts;

// The game's components on the city's traffic cars: damage on every car, the chaser side on the
// police-flagged ones.
class CityPolice {
  public:
    CityPolice() = delete;

    // The traffic decorator: runs on every traffic-car copy the traffic makes.
    static void AddTrafficComponents(engine::GameObject& car, const TrafficCarParts& parts);
};
