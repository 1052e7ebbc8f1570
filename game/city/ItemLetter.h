#pragma once

#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class GameManager;

// A letter of the letter hunt standing at its place in the city; the car takes it by driving through.
class ItemLetter : public engine::Component {
  public:
    LetterType letterType = LetterType::A;                  // the letter shown
    std::vector<engine::Handle<engine::GameObject>> model;  // one model per letter, indexed by LetterType
    engine::Handle<engine::ParticleSystem> particle;        // played when taken
    int pos = -1;                                           // the word position this letter stands for

    // Places the untaken letters of the current word at the spawn manager's letter places.
    static void SpawnLetterItem(GameManager& city);

    // Shows the model of a letter.
    void Init(LetterType type);

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
