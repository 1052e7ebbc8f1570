/*
 * Holds the game's state machine: the static transitions go through Enter, which stores the
 * payload, and then SetCurrentState, which changes the state, logs and notifies. Pause goes
 * straight to SetCurrentState. All of them act on the instance recorded by Awake, so a manager
 * must have awoken before a transition can take effect.
 */
#include "framework/GameStateManager.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

engine::Event<GameState, GameState, const std::any&> GameStateManager::OnGameStateChanged;

GameState GameStateManager::CurrentState() {
    return instance ? instance->current_ : GameState::None;
}

GameState GameStateManager::Last() {
    return instance ? instance->last_ : GameState::None;
}

void GameStateManager::Awake() {
    // A second manager leaves here before it can replace the recorded one, so the state and
    // payload held there are untouched.
    if (instance && instance.get() != this) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
}

GameStateManager& GameStateManager::Require() {
    if (!instance) throw std::runtime_error(std::string(kMissingManagerMessage));
    return *instance;
}

void GameStateManager::SetCurrentState(GameState value) {
    GameStateManager* manager = instance.get();
    if (!manager || manager->current_ == value) return;
    manager->last_ = manager->current_;
    manager->current_ = value;
    // These locals fix the pair for this raise: a handler that makes its own transition rewrites
    // the fields but not these. Going from Play to Pause gives last Play and current Pause.
    const GameState current = manager->current_;
    const GameState last = manager->last_;
    engine::Log::Info("StateChanged: " + GameStateName(last) + " --> " + GameStateName(current));
    // Handlers get their own copy of the payload, so one that makes a transition cannot pull it from
    // under the others.
    if (OnGameStateChanged.HasSubscribers()) {
        const std::any data = manager->data_;
        OnGameStateChanged.Invoke(current, last, data);
    }
}

void GameStateManager::Enter(GameState target, std::any data) {
    // The payload is stored first because SetCurrentState copies it for the handlers. It is
    // replaced even when target is already the current state and no event follows.
    Require().data_ = std::move(data);
    SetCurrentState(target);
}

void GameStateManager::Main(bool force, std::any data) {
    Require();
    // From Main, force raises Main to None and then None to Main, and Last ends as None. The first
    // raise still carries the earlier payload, since Enter stores the new one afterwards. Without
    // force, only the payload would change.
    if (force) SetCurrentState(GameState::None);
    Enter(GameState::Main, std::move(data));
}

void GameStateManager::Load(std::any data) {
    Enter(GameState::Load, std::move(data));
}
void GameStateManager::Init(std::any data) {
    Enter(GameState::Init, std::move(data));
}
void GameStateManager::Ready(std::any data) {
    Enter(GameState::Ready, std::move(data));
}
void GameStateManager::Play(std::any data) {
    Enter(GameState::Play, std::move(data));
}
void GameStateManager::Pause() {
    // Skipping Enter means handlers receive the payload of the transition before the pause.
    SetCurrentState(GameState::Pause);
}
void GameStateManager::Restart(std::any data) {
    Enter(GameState::Restart, std::move(data));
}

void GameStateManager::Revice(bool isCheckpoint, std::any data) {
    Enter(isCheckpoint ? GameState::ReviceCheckPoint : GameState::ReviceContinue, std::move(data));
}

void GameStateManager::WaitGameOver(std::any data) {
    Enter(GameState::WaitGameOver, std::move(data));
}
void GameStateManager::GameOver(std::any data) {
    Enter(GameState::GameOver, std::move(data));
}
void GameStateManager::WaitComplete(std::any data) {
    Enter(GameState::WaitComplete, std::move(data));
}
void GameStateManager::Complete(std::any data) {
    Enter(GameState::Complete, std::move(data));
}
void GameStateManager::Next(std::any data) {
    Enter(GameState::Next, std::move(data));
}
void GameStateManager::Shop(std::any data) {
    Enter(GameState::Shop, std::move(data));
}
void GameStateManager::Other(std::any data) {
    Enter(GameState::Other, std::move(data));
}

void GameStateManager::SetMain(bool force) {
    Main(force);
}
void GameStateManager::SetLoad() {
    Load();
}
void GameStateManager::SetInit() {
    Init();
}
void GameStateManager::SetReady(std::any data) {
    Ready(std::move(data));
}
void GameStateManager::SetPlay() {
    Play();
}
void GameStateManager::SetRestart() {
    Restart();
}
void GameStateManager::SetRevice(bool isCheckpoint) {
    Revice(isCheckpoint);
}
void GameStateManager::SetGameOver() {
    GameOver();
}
void GameStateManager::SetComplete() {
    Complete();
}
