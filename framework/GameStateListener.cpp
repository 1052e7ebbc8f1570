/*
 * Filters the manager's state changes down to one chosen state and runs a bound event for it.
 * Enabling and disabling only flip a flag that the filter reads, so the subscription made in Awake
 * stays until OnDestroy.
 */
#include "framework/GameStateListener.h"

#include "framework/GameStateManager.h"
#include "platform/engine/Handle.h"

void GameStateListener::Awake() {
    // The handle guards a raise already under way when this listener is torn down.
    engine::Handle<GameStateListener> self(this);
    subscription_ =
        GameStateManager::OnGameStateChanged.Add([self](GameState current, GameState, const std::any&) {
            if (GameStateListener* listener = self.get()) listener->OnGameStateChanged(current);
        });
}

void GameStateListener::OnEnable() {
    isActive_ = true;
}

void GameStateListener::OnDisable() {
    isActive_ = false;
}

void GameStateListener::OnDestroy() {
    GameStateManager::OnGameStateChanged.Remove(subscription_);
}

void GameStateListener::OnGameStateChanged(GameState current) {
    // Only the entered state counts: with state set to Play, Pause to Play fires, but Play to
    // Pause does not.
    if ((isActive_ || listeningOnDisable) && current == state) onStateChanged.Invoke();
}
