#pragma once

#include <string>
#include <vector>

#include "framework/GameState.h"
#include "platform/engine/BoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Runs a scene-bound event per game state from a list of (state, event) entries, whether enabled or not,
// and optionally the current state's entry whenever the component is enabled.
class GameStateListeners : public engine::Component {
  public:
    // One entry: the state and what to run when the game enters it.
    struct GameStateEvent {
        // The state this entry is for.
        GameState state = GameState::None;
        // Run when the game enters state.
        engine::BoundEvent<> action;
        // The entry's label: the name of its state.
        std::string name() const { return GameStateName(state); }
    };

    // Run the current state's entry each time the component is enabled.
    bool actionOnEnable = false;
    // The entries; the first one of a state is the one that runs.
    std::vector<GameStateEvent> events;

    // Runs the first entry for gameState, when it has anything bound.
    void Action(GameState gameState);

  protected:
    // Subscribes to state changes.
    void Awake() override;
    // Runs the current state's entry when actionOnEnable is set.
    void OnEnable() override;
    // Unsubscribes.
    void OnDestroy() override;

  private:
    void OnGameStateChanged(GameState current);

    engine::EventToken subscription_ = 0;
};
