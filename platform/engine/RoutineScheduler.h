#pragma once

#include <memory>
#include <vector>

#include "Routine.h"
#include "RoutineState.h"
#include "Time.h"

namespace engine {

class Component;

// Runs the step routines of every component: starts them, resumes them at the frame phase their wait names,
// and stops them by handle, by owner, or when their owner's object is deactivated or destroyed.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    // Starts a routine owned by owner and runs it up to its first wait.
    Coroutine Start(Component* owner, Routine routine);
    // Stops one routine (and the nested routine it is running). Safe from inside the routine itself.
    void Stop(const Coroutine& routine);
    // Stops every routine owned by owner.
    void StopAll(const Component* owner);
    // Stops everything (engine shutdown).
    void StopEverything();

    // Resumes the routines whose frame-based wait is over (the routine phase of the frame).
    void ResumeFramePass();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Resumes the routines waiting for the physics step that just ran.
    void ResumeAfterFixedStep();

    // Routines alive (started, not ended, not stopped).
    std::size_t Count() const;
    // Routines alive for one owner.
    std::size_t CountFor(const Component* owner) const;

    // Used by the awaiters.
    const TimeState& time() const { return time_; }
    bool StartChild(RoutineState* parent, Routine::handle_type child);

  private:
    void Resume(RoutineState* s);
    void StopState(RoutineState* s);
    bool IsReady(RoutineState* s) const;
    void ResumeWaiting(Routine::WaitKind kind);
    void Reap();
    std::shared_ptr<RoutineState> Adopt(Component* owner, Routine::handle_type h);

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace engine
