#include "SignalReceiver.h"

namespace engine {

void SignalReceiver::Bind(const std::string& signal, std::function<void()> reaction) {
    reactions_[signal].push_back(std::move(reaction));
}

bool SignalReceiver::Receive(const std::string& signal) {
    auto it = reactions_.find(signal);
    if (it == reactions_.end()) return false;
    // A copy, so a reaction may rebind or unbind while the list runs.
    auto list = it->second;
    for (auto& r : list) r();
    return true;
}

}  // namespace engine
