#pragma once

#include <functional>
#include <string>

#include "platform/engine/Prefab.h"
#include "scenes/levels/LevelParts.h"

// The scene templates of the challenge levels: flat-colour markers and trigger boxes where the level's
// design puts them. The game adds its components through the decorator, which runs at the end of each
// copy's build with the copy's parts.
class LevelTemplates {
  public:
    LevelTemplates() = delete;

    using Decorator = std::function<void(engine::GameObject& root, const LevelParts& parts)>;

    // Seconds of the intro timeline of the ramp and zig-zag courses, and the signal at its end.
    static constexpr float kIntroSeconds = 3;
    static constexpr const char* kIntroDone = "CutSceneDone";

    // The template of level index of a kind.
    static engine::Prefab Template(LevelKind kind, int index, Decorator decorate = {});
    // The template a catalogue resource name names; an empty template for an unknown name.
    static engine::Prefab ByResourceName(const std::string& name, Decorator decorate = {});
};
