#pragma once

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The test every city trigger makes: the object that entered is the player car, tagged "Player" on the
// collider's object or on the body it belongs to.
class CityTrigger {
  public:
    CityTrigger() = delete;

    // True when the collider belongs to the player car.
    static bool IsPlayer(engine::Collider& other);
    // True when the object, or the body it is part of, is tagged "Player".
    static bool IsPlayer(engine::GameObject* other);
};
