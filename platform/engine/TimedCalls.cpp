/*
 * Keeps a list of named calls and, on each RunDue pass, looks up the due ones in their owner's
 * invokables_ and runs them. Cancelling only sets a flag on the shared Call record; the end of the
 * pass removes flagged entries, so until then Count still includes them.
 */
#include "TimedCalls.h"

#include <algorithm>

#include "Component.h"
#include "Log.h"

namespace engine {

void TimedCalls::Schedule(Component* owner, const std::string& name, float delay, float rate) {
    auto c = std::make_shared<Call>(
        Call{owner, owner->LifeToken(), name, time_.time + std::max(0.0f, delay), rate, time_.frameCount});
    calls_.push_back(std::move(c));
}

bool TimedCalls::IsPending(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](auto& c) { return !c->cancelled && c->owner == owner && c->name == name; });
}

bool TimedCalls::IsPending(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](auto& c) { return !c->cancelled && c->owner == owner; });
}

void TimedCalls::Cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c->owner == owner && c->name == name) c->cancelled = true;
}

void TimedCalls::CancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c->owner == owner) c->cancelled = true;
}

// The snapshot shares its Call records with calls_, so a method that cancels a later call still
// stops it in this pass, while new calls can grow calls_ without disturbing the loop.
void TimedCalls::RunDue() {
    // Calls scheduled by a running call wait for the next pass.
    auto snapshot = calls_;
    for (auto& c : snapshot) {
        if (c->cancelled) continue;
        if (c->ownerLife.expired()) {
            c->cancelled = true;
            continue;
        }
        // A call never runs in the frame that scheduled it, even with zero delay. The small
        // tolerance absorbs rounding in the summed times.
        if (time_.frameCount <= c->frame || time_.time + 1e-6 < c->due) continue;
        if (c->rate >= 0) {
            // Steps from the due time, not from now, so lateness does not add up: due 1.0 at rate
            // 0.5, run at 1.02, is next due at 1.5. The minimum step keeps due moving at rate 0.
            c->due += std::max(c->rate, 1e-4f);
        } else {
            // Retired before it runs, so the method sees itself as no longer pending and can
            // schedule itself again.
            c->cancelled = true;
        }
        auto it = c->owner->invokables_.find(c->name);
        if (it == c->owner->invokables_.end()) {
            Log::Error("Trying to Invoke method: " + c->owner->name() + "." + c->name +
                       " couldn't be called.");
            continue;
        }
        auto method = it->second;  // the call may register or drop methods
        try {
            method();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    std::erase_if(calls_, [](auto& c) { return c->cancelled; });
}

}  // namespace engine
