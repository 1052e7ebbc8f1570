#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Prefab.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The driver: a block figure (origin between the feet, 1.75 m tall, facing +z) carrying one piece per
// wardrobe id of each kind, all hidden, for the game's figure component to show. Every piece has its
// own material, so tinting one piece leaves the others alone; the body and head share the skin material.
class DriverFigure {
  public:
    DriverFigure() = delete;

    // Pieces per kind (the wardrobe catalogue's counts: piece n is the item whose idPos is n).
    static constexpr int kGlasses = 11, kHair = 16, kSets = 6, kShirts = 30, kMasks = 17, kPants = 29,
                         kShoes = 28;
    // The top of the tallest hair style above the feet: what a seat must have room for.
    static constexpr float kTallest = 1.9f;

    // What a built figure is made of.
    struct Parts {
        engine::GameObject* root = nullptr;
        engine::GameObject* body = nullptr;  // bare body (torso, arms, legs and head), under shirt and pants
        engine::GameObject* head = nullptr;  // the head alone, shown above a full set (hidden otherwise)
        std::vector<engine::GameObject*> glasses, hair, set, shirt, mask, pants, shoes;
        // States "Idle1", "Walk3", "Idle1ShakeHand", "Gangnam Style".
        engine::Animator* animator = nullptr;
    };
    // Runs on a figure copy after its build (add the figure component here).
    using Decorator = std::function<void(engine::GameObject& figure, const Parts& parts)>;

    // Builds the figure into root.
    static Parts BuildInto(engine::GameObject& root);
    // The figure as a template ("Driver").
    static engine::Prefab Template(Decorator decorate = {});
};
