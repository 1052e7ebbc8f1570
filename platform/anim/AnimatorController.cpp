/*
 * Builds a set of named states, from JSON or one by one, and finds them by a linear search.
 * FromJson goes through AddState, so a name repeated in the data replaces the earlier entry.
 */
#include "AnimatorController.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text) {
    try {
        auto j = nlohmann::json::parse(text);
        auto c = std::make_shared<AnimatorController>(j.value("name", std::string("Controller")));
        // A missing states list or state name throws and ends in the catch below, so a half-read
        // controller is not returned.
        for (auto& s : j.at("states")) {
            AnimatorState st;
            st.name = s.at("name").get<std::string>();
            st.length = s.value("length", 1.0f);
            st.loop = s.value("loop", false);
            st.speed = s.value("speed", 1.0f);
            c->AddState(st);
        }
        if (j.contains("default")) c->SetDefaultState(j.at("default").get<std::string>());
        return c;
    } catch (const std::exception& e) {
        Log::Error(std::string("Animator controller data could not be read: ") + e.what());
        return nullptr;
    }
}

void AnimatorController::AddState(AnimatorState state) {
    if (state.length < 0) state.length = 0;
    for (auto& s : states_)
        if (s.name == state.name) {
            // Assigned in place, so the state keeps its position and address for animators that
            // point to it.
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    // A default name that matches no state is treated as unset.
    if (!default_.empty())
        if (const AnimatorState* s = FindState(default_)) return s;
    return states_.empty() ? nullptr : &states_.front();
}

}  // namespace engine
