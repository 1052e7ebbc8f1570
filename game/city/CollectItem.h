#pragma once

#include <string>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class RichTextLabel;
}  // namespace engine

// A city pick-up the car takes by driving through it. Once taken it greys out, switches its trigger off and
// counts down its cool-down in game seconds; the remaining time is kept in the player record when the
// pick-up is switched off (the city ends, or a challenge removes the pick-ups), so the cool-down goes on
// from there on the next visit. The kinds add what taking them gives.
class CollectItem : public engine::Component {
  public:
    CollectItemType collectItemType = CollectItemType::Nitro;  // the kind: the saved timer list
    int id = 0;                                                // number within its kind, the timer's key
    engine::Handle<engine::MeshRenderer> item;                 // the model; its colour shows the state
    engine::Handle<engine::ParticleSystem> particle;           // played when taken
    engine::Handle<engine::Collider> itemCol;                  // the trigger, off while cooling
    engine::Handle<engine::RichTextLabel> txtTime;             // the remaining time
    engine::Handle<engine::GameObject> gbTime;                 // holds the time label
    int coutDownTime = 120;                                    // the cool-down in seconds
    int currentTime = 0;                                       // seconds left; 0 or less: available
    engine::WaitForSeconds oneSecond{1};                       // one second of game time
    engine::Coroutine countDown;                               // the running countdown

    // The time label's text for a number of seconds: minutes and seconds, two digits each.
    static std::string TimeText(int seconds);

    // The car took the pick-up: its effect, then the cool-down.
    virtual void CollectedAction();
    // Starts cooling: greyed out, trigger off, countdown running.
    virtual void Off();
    // Available again.
    virtual void On();
    // The countdown; fromData goes on from the saved time instead of starting a fresh cool-down.
    engine::Routine countTime(bool fromData);

  protected:
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
