/*
 * Reads the clocks of the current engine, or of a static fallback TimeState when there is none, so
 * no caller has to test for an engine.
 */
#include "Time.h"

#include "Engine.h"

namespace engine {

namespace {
TimeState& T() {
    static TimeState none;
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
double Time::time() {
    return T().time;
}
double Time::unscaledTime() {
    return T().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return T().realtimeSinceStartup;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
long long Time::frameCount() {
    return T().frameCount;
}
float Time::timeScale() {
    return T().timeScale;
}
// A negative scale is stored as 0, so -1 halts game time instead of running it backwards.
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace engine
