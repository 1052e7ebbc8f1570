#pragma once

#include "framework/GameState.h"
#include "platform/engine/BoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Runs a scene-bound event each time the game enters one chosen state. It listens from its creation to its
// destruction; while disabled it still reacts unless listeningOnDisable is cleared.
class GameStateListener : public engine::Component {
  public:
    // The state it waits for.
    GameState state = GameState::None;
    // Run when the game enters state.
    engine::BoundEvent<> onStateChanged;
    // Also react while the component is disabled.
    bool listeningOnDisable = true;

  protected:
    // Subscribes to state changes.
    void Awake() override;
    // Marks the listener active.
    void OnEnable() override;
    // Marks it inactive.
    void OnDisable() override;
    // Unsubscribes.
    void OnDestroy() override;

  private:
    void OnGameStateChanged(GameState current);

    bool isActive_ = false;
    engine::EventToken subscription_ = 0;
};
