#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription to an Event; handlers cannot be compared, so removal goes by token.
using EventToken = std::uint64_t;

// A multicast event. Add and Remove are safe from any thread; Invoke calls a snapshot of the handlers,
// so a handler may add or remove subscriptions (its own included) while the event is being raised.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Subscribes a handler; the token removes it again.
    EventToken Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        EventToken token = ++lastToken_;
        next->push_back({token, std::make_shared<Handler>(std::move(handler))});
        handlers_ = std::move(next);
        return token;
    }

    // Unsubscribes; an unknown or already removed token is ignored.
    void Remove(EventToken token) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return;
        auto next = std::make_shared<List>();
        for (auto& e : *handlers_)
            if (e.token != token) next->push_back(e);
        handlers_ = next->empty() ? nullptr : std::move(next);
    }

    // Drops every subscription.
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.reset();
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

    // Calls every handler subscribed when the call began, in subscription order.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot) return;
        for (auto& e : *snapshot) (*e.handler)(args...);
    }

  private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
    EventToken lastToken_ = 0;
};

}  // namespace engine
