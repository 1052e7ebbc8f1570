#pragma once

#include <functional>
#include <memory>

#include "Routine.h"

namespace engine {
class RoutineScheduler;
}

namespace engine {

// The scheduler's record of one started routine.
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::handle_type handle;
    Component* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    Routine::WaitKind wait = Routine::WaitKind::None;
    double until = 0;         // game or real time at which a timed wait ends
    long long waitFrame = 0;  // frame in which the current wait began
    std::function<bool()> condition;
    bool conditionValue = true;           // WaitUntil waits for true, WaitWhile for false
    std::weak_ptr<RoutineState> awaited;  // an independent routine this one waits for
    RoutineState* child = nullptr;        // a nested routine this one runs as its part
    RoutineState* parent = nullptr;       // the routine waiting for this nested one
    bool running = false;                 // between a resume and the next suspension
    bool stopped = false;
    bool finished = false;
};

}  // namespace engine
