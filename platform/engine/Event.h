#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription to an Event; handlers cannot be compared, so removal goes by token.
using EventToken = std::uint64_t;

// A multicast event. Add and Remove are safe from any thread; Invoke walks a snapshot of the handlers, so a
// handler may add or remove subscriptions (its own included) while the event is being raised.
//
// Once Remove (or Clear) returns, the removed handler is never entered again: a call of it that already
// runs on another thread is waited for, and a snapshot taken earlier skips it. So a subscriber may free
// what its handler uses right after removing it. A handler removing itself, or one further up its own
// thread's stack, is not waited for (that call is still running by design). Two handlers must not remove
// each other from inside their calls on two threads at once: each would wait for the other.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Subscribes a handler; the token removes it again.
    EventToken Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        EventToken token = ++lastToken_;
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        next->push_back({token, std::move(slot)});
        handlers_ = std::move(next);
        return token;
    }

    // Unsubscribes, waiting for calls of that handler running on other threads; an unknown or already
    // removed token is ignored.
    void Remove(EventToken token) {
        std::shared_ptr<Slot> removed;
        std::unique_lock lock(mutex_);
        if (!handlers_) return;
        auto next = std::make_shared<List>();
        for (auto& e : *handlers_) {
            if (e.token == token)
                removed = e.slot;
            else
                next->push_back(e);
        }
        if (!removed) return;
        handlers_ = next->empty() ? nullptr : std::move(next);
        Handler dropped = Retire(lock, *removed);
        lock.unlock();
        // dropped (and what it captured) goes here, outside the lock, in case its destructor subscribes.
    }

    // Drops every subscription, waiting like Remove for calls running on other threads.
    void Clear() {
        std::unique_lock lock(mutex_);
        std::shared_ptr<const List> all = std::move(handlers_);
        handlers_.reset();
        if (!all) return;
        // Every slot is marked before the first wait, so a raise that goes on meanwhile skips them all.
        for (auto& e : *all) e.slot->removed = true;
        std::vector<Handler> dropped;
        for (auto& e : *all) dropped.push_back(Retire(lock, *e.slot));
        lock.unlock();
    }

    // True when at least one handler is subscribed.
    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return handlers_ && !handlers_->empty();
    }

    // Number of subscribed handlers.
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_ ? handlers_->size() : 0;
    }

    // Calls every handler subscribed when the call began and not removed since, in subscription order.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot) return;
        const std::thread::id self = std::this_thread::get_id();
        for (auto& e : *snapshot) {
            {
                std::lock_guard lock(mutex_);
                if (e.slot->removed) continue;
                e.slot->running.push_back(self);
            }
            Leave leave{*this, *e.slot, self};
            e.slot->handler(args...);
        }
    }

  private:
    // One subscription: its handler and the threads inside it right now (guarded by the event's mutex).
    struct Slot {
        Handler handler;
        bool removed = false;
        std::vector<std::thread::id> running;
    };
    struct Entry {
        EventToken token;
        std::shared_ptr<Slot> slot;
    };
    using List = std::vector<Entry>;

    // Marks the call of one handler as over, also when the handler throws.
    struct Leave {
        const Event& event;
        Slot& slot;
        std::thread::id thread;
        ~Leave() {
            {
                std::lock_guard lock(event.mutex_);
                auto it = std::find(slot.running.begin(), slot.running.end(), thread);
                if (it != slot.running.end()) slot.running.erase(it);
            }
            event.idle_.notify_all();
        }
    };

    // Marks a slot removed and waits until no other thread is inside its handler. Hands the handler back
    // to be destroyed by the caller once unlocked, unless this thread itself is still inside it.
    Handler Retire(std::unique_lock<std::mutex>& lock, Slot& slot) {
        slot.removed = true;
        const std::thread::id self = std::this_thread::get_id();
        idle_.wait(lock, [&] {
            return std::all_of(slot.running.begin(), slot.running.end(),
                               [&](std::thread::id t) { return t == self; });
        });
        if (!slot.running.empty()) return {};
        return std::exchange(slot.handler, nullptr);
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable idle_;
    std::shared_ptr<const List> handlers_;
    EventToken lastToken_ = 0;
};

}  // namespace engine
