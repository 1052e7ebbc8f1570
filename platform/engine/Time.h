#pragma once

namespace engine {

// The engine's clocks for the current frame. Game time is scaled by timeScale; real time is not.
struct TimeState {
    double time = 0;                  // game time since start (scaled)
    double unscaledTime = 0;          // real time since start, with each frame's delta capped
    double realtimeSinceStartup = 0;  // real time since start, uncapped
    double fixedTime = 0;             // game time of the latest physics step
    float deltaTime = 0;              // this frame's scaled delta
    float unscaledDeltaTime = 0;      // this frame's unscaled delta
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this, so a hitch cannot explode physics
    long long frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the running engine's clocks, as game code reads them.
class Time {
  public:
    // Scaled seconds of this frame; inside a physics step, the fixed step length.
    static float deltaTime();
    // Unscaled seconds of this frame.
    static float unscaledDeltaTime();
    // Game seconds since start.
    static double time();
    // Real seconds since start (per-frame deltas capped).
    static double unscaledTime();
    // Real seconds since start, uncapped.
    static double realtimeSinceStartup();
    // The physics step length (0.02 s).
    static float fixedDeltaTime();
    // Frames begun since start.
    static long long frameCount();
    // The global time scale; 0 stops game time, physics and game-time waits while frames go on.
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
