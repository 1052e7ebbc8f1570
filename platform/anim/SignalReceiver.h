#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Binds timeline signals to game reactions. A timeline player calls the receivers on its own object
// when a signal fires; several reactions to one signal run in the order bound.
class SignalReceiver : public Component {
  public:
    // Runs reaction each time the named signal fires.
    void Bind(const std::string& signal, std::function<void()> reaction);
    // Drops every reaction to the signal.
    void Unbind(const std::string& signal) { reactions_.erase(signal); }
    bool IsBound(const std::string& signal) const { return reactions_.count(signal) != 0; }
    // Runs the reactions to signal; false when none is bound.
    bool Receive(const std::string& signal);

  private:
    std::map<std::string, std::vector<std::function<void()>>> reactions_;
};

}  // namespace engine
