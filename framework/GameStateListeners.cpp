/*
 * Maps each state change to an entry in a list and runs that entry's bound event. Changes arrive
 * through the subscription made in Awake, while OnEnable can feed in the current state without any
 * change; both paths end in Action.
 */
#include "framework/GameStateListeners.h"

#include <algorithm>

#include "framework/GameStateManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"

void GameStateListeners::Awake() {
    // The handle guards a raise already under way when this component is torn down.
    engine::Handle<GameStateListeners> self(this);
    subscription_ =
        GameStateManager::OnGameStateChanged.Add([self](GameState current, GameState, const std::any&) {
            if (GameStateListeners* listeners = self.get()) listeners->OnGameStateChanged(current);
        });
}

void GameStateListeners::OnEnable() {
    if (actionOnEnable) Action(GameStateManager::CurrentState());
}

void GameStateListeners::OnDestroy() {
    GameStateManager::OnGameStateChanged.Remove(subscription_);
}

void GameStateListeners::OnGameStateChanged(GameState current) {
    engine::Log::Info(name() + " " + GameStateName(current));
    Action(current);
}

void GameStateListeners::Action(GameState gameState) {
    auto entry = std::find_if(events.begin(), events.end(),
                              [&](const GameStateEvent& e) { return e.state == gameState; });
    // The search stops at the first match, so if the first of two Play entries has nothing bound,
    // the second does not run either.
    if (entry == events.end() || entry->action.Empty()) return;
    engine::Log::Info(name() + " " + entry->name() + " " + entry->action.ToString());
    entry->action.Invoke();
}
