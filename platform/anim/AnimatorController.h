#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// One named state of an animator: how long its clip runs, whether it repeats, and its playback speed.
struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
};

// The states an animator can be in, authored as data; the first state added is the default one.
class AnimatorController {
  public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    // Reads a controller from JSON: {"name": ..., "default": ..., "states": [{"name", "length", "loop",
    // "speed"}]}. Returns nullptr (and logs an error) for text that is not such a document.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& text);

    const std::string& name() const { return name_; }
    // Adds a state, or replaces the one of the same name. A length of 0 or less is stored as 0 (the state
    // ends as soon as it starts).
    void AddState(AnimatorState state);
    // The state of that name, or nullptr.
    const AnimatorState* FindState(const std::string& name) const;
    const std::deque<AnimatorState>& states() const { return states_; }
    // The state an animator starts in: the one set, else the first added; nullptr when there are none.
    const AnimatorState* defaultState() const;
    void SetDefaultState(const std::string& name) { default_ = name; }

  private:
    std::string name_;
    std::deque<AnimatorState> states_;  // a deque, so animators may keep pointers while states are added
    std::string default_;
};

}  // namespace engine
