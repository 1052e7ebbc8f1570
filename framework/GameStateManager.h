#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "framework/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

// The one holder of the game's global state for the whole run: the current and the previous GameState and
// the payload of the latest transition. Placed in the first scene; it survives every scene load after.
// Code moves the game on with the static transitions; each real change is logged and raised through
// OnGameStateChanged before the transition returns.
class GameStateManager : public engine::Component {
  public:
    // A handler of state changes: the new state, the one before it and the transition's payload.
    using StateDelegate = std::function<void(GameState current, GameState last, const std::any& data)>;

    // Raised synchronously on every real change of state.
    static engine::Event<GameState, GameState, const std::any&> OnGameStateChanged;

    // The message of the error every transition but Pause raises when no manager exists.
    static constexpr std::string_view kMissingManagerMessage =
        "GameStateManager could not find the GameStateManager object. Please ensure you have added the "
        "Base/GameStateManager Prefab to your scene.";

    // The current state; None while there is no manager.
    static GameState CurrentState();
    // The state before the latest change; None while there is no manager.
    static GameState Last();

    // Enters Main; with force it passes through None first, so listeners of Main hear it again.
    static void Main(bool force = false, std::any data = {});
    // Enters Load.
    static void Load(std::any data = {});
    // Enters Init.
    static void Init(std::any data = {});
    // Enters Ready.
    static void Ready(std::any data = {});
    // Enters Play.
    static void Play(std::any data = {});
    // Enters Pause, keeping the payload; does nothing without a manager.
    static void Pause();
    // Enters Restart.
    static void Restart(std::any data = {});
    // Enters ReviceCheckPoint when isCheckpoint, else ReviceContinue.
    static void Revice(bool isCheckpoint = false, std::any data = {});
    // Enters WaitGameOver.
    static void WaitGameOver(std::any data = {});
    // Enters GameOver.
    static void GameOver(std::any data = {});
    // Enters WaitComplete.
    static void WaitComplete(std::any data = {});
    // Enters Complete.
    static void Complete(std::any data = {});
    // Enters Next.
    static void Next(std::any data = {});
    // Enters Shop.
    static void Shop(std::any data = {});
    // Enters Other.
    static void Other(std::any data = {});

    // Button bindings for scenes, each forwarding to its transition with an empty payload.
    // Main, for a button.
    void SetMain(bool force = false);
    // Load, for a button.
    void SetLoad();
    // Init, for a button.
    void SetInit();
    // Ready, for a button; the one binding that passes a payload on.
    void SetReady(std::any data = {});
    // Play, for a button.
    void SetPlay();
    // Restart, for a button.
    void SetRestart();
    // Revice, for a button.
    void SetRevice(bool isCheckpoint = false);
    // GameOver, for a button.
    void SetGameOver();
    // Complete, for a button.
    void SetComplete();

    // The payload of the latest transition, also of one that did not change the state.
    const std::any& data() const { return data_; }

  protected:
    // The first manager records itself and survives scene loads; a later one removes its own object.
    void Awake() override;

  private:
    // The manager, or throws the missing-manager error.
    static GameStateManager& Require();
    // Stores the payload and enters target.
    static void Enter(GameState target, std::any data);
    // The one place the state changes: logs and raises the event when value differs from the current one.
    static void SetCurrentState(GameState value);

    GameState last_ = GameState::None;
    GameState current_ = GameState::None;
    std::any data_;
    inline static engine::Handle<GameStateManager> instance;
};
