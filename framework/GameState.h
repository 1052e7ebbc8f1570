#pragma once

#include <cstdint>
#include <string>

// The game's global state. The numbers are stored and compared by scenes, so they never change.
enum class GameState : std::int32_t {
    None = 0,
    Main = 1,
    Load = 2,
    Init = 3,
    Ready = 4,
    Play = 5,
    Pause = 6,
    ReviceContinue = 7,
    ReviceCheckPoint = 8,
    WaitGameOver = 9,
    GameOver = 10,
    WaitComplete = 11,
    Complete = 12,
    Restart = 13,
    Next = 14,
    Shop = 15,
    Tutorial = 16,
    Other = 999,
};

// The state's name as it appears in log lines and labels ("Main"); a value outside the list gives its number.
std::string GameStateName(GameState state);
