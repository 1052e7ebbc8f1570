#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An event wired up in scene data: a list of (target, operation) bindings that a scene builder adds and
// the component invokes. Its text form names the bindings, so log lines can say what a press will run.
template <class... Args>
class BoundEvent {
  public:
    using Callback = std::function<void(Args...)>;

    // Adds a binding; target and operation name it in the text form.
    void AddListener(std::string target, std::string operation, Callback callback) {
        bindings_.push_back({std::move(target), std::move(operation), std::move(callback)});
    }
    // Adds an unnamed binding (shown as "<runtime>").
    void AddListener(Callback callback) { AddListener("<runtime>", "", std::move(callback)); }
    // Drops every binding.
    void RemoveAllListeners() { bindings_.clear(); }
    // Number of bindings.
    std::size_t Count() const { return bindings_.size(); }
    bool Empty() const { return bindings_.empty(); }

    // Runs every binding in order; a binding added while running waits for the next call.
    void Invoke(Args... args) const {
        auto snapshot = bindings_;
        for (auto& b : snapshot)
            if (b.callback) b.callback(args...);
    }

    // "BoundEvent[Target.Operation, ...]" — the printable form log lines use.
    std::string ToString() const {
        std::string s = "BoundEvent[";
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            if (i) s += ", ";
            s += bindings_[i].target;
            if (!bindings_[i].operation.empty()) s += "." + bindings_[i].operation;
        }
        return s + "]";
    }

  private:
    struct Binding {
        std::string target;
        std::string operation;
        Callback callback;
    };
    std::vector<Binding> bindings_;
};

}  // namespace engine
