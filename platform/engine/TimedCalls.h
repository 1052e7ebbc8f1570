#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Time.h"

namespace engine {

class Component;

// Calls by method name on game time, bound to a component (Component::Invoke and friends). A pending call
// keeps going while its component is disabled or its object inactive, and is dropped when the component
// is destroyed.
class TimedCalls {
  public:
    explicit TimedCalls(const TimeState& time) : time_(time) {}

    void Schedule(Component* owner, const std::string& name, float delay, float rate);
    bool IsPending(const Component* owner, const std::string& name) const;
    bool IsPending(const Component* owner) const;
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    // Runs every call that is due (the timed-call phase of the frame).
    void RunDue();
    std::size_t Count() const { return calls_.size(); }

  private:
    struct Call {
        Component* owner;
        std::weak_ptr<void> ownerLife;
        std::string name;
        double due;
        float rate;  // < 0: once
        long long frame;
        bool cancelled = false;
    };
    const TimeState& time_;
    std::vector<std::shared_ptr<Call>> calls_;
};

}  // namespace engine
