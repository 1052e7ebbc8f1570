#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Prefab.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
class ParticleSystem;
}  // namespace engine

// The letter pick-ups of the letter hunt: block letters A..Z built from cubes of a 5 x 7 dot font, each
// one mesh, standing 2.1 m tall.
class LetterModels {
  public:
    LetterModels() = delete;

    static constexpr int kLetters = 26;

    // The mesh of letter index (0 A .. 25 Z), shared; nullptr outside that range.
    static std::shared_ptr<engine::Mesh> Mesh(int letter);

    // What a letter pick-up is made of.
    struct Parts {
        std::vector<engine::GameObject*> models;     // one per letter, indexed A..Z, all hidden
        engine::ParticleSystem* particle = nullptr;  // played when taken
        engine::Collider* trigger = nullptr;         // the trigger the car drives through
    };
    // Builds a letter pick-up into root: the trigger on root, the 26 hidden models, the effect.
    static Parts BuildInto(engine::GameObject& root);
    // A letter pick-up template ("ItemLetter"), for a caller that adds its own components by wrapping it.
    static engine::Prefab ItemLetterTemplate();
};
