/*
 * Keeps the quality levels and the index in use in one state shared by the whole process.
 * Switching level only stores the index and raises the event; the settings take effect where
 * callers read current().
 */
#include "QualitySettings.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {

namespace {

std::vector<QualityLevel> DefaultLevels() {
    // The table in docs/architecture.md shows these; keep the two together.
    return {
        {"VeryLow", 0.5f, 0, 0, false, 0, false},     {"Low", 0.7f, 0, 0, true, 0, false},
        {"Medium", 0.85f, 40, 0, true, 1024, false},  {"High", 1.0f, 60, 2, true, 2048, true},
        {"VeryHigh", 1.0f, 100, 4, true, 2048, true},
    };
}

// Must be a valid position in DefaultLevels(), because current() indexes the list unchecked.
constexpr int kDefaultLevel = 2;

struct State {
    std::vector<QualityLevel> levels = DefaultLevels();
    int current = kDefaultLevel;
    Event<int> changed;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    return state().levels;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : state().levels) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() {
    return state().current;
}

void QualitySettings::SetQualityLevel(int index) {
    auto& s = state();
    // With five levels last is 4, so 7 becomes 4 and -1 becomes 0.
    int last = static_cast<int>(s.levels.size()) - 1;
    if (index < 0 || index > last) {
        Log::Warning("Quality level " + std::to_string(index) + " does not exist; using " +
                     std::to_string(std::clamp(index, 0, last)));
        index = std::clamp(index, 0, last);
    }
    // Compared after clamping, so asking for 9 while at 4 warns but raises no event.
    if (index == s.current) return;
    // Stored before the event, so a listener calling current() gets the new level.
    s.current = index;
    s.changed.Invoke(index);
}

const QualityLevel& QualitySettings::current() {
    return state().levels[state().current];
}

Event<int>& QualitySettings::levelChanged() {
    return state().changed;
}

void QualitySettings::Reset() {
    auto& s = state();
    // Replaces the elements, so a reference from current() must not be kept across Reset.
    s.levels = DefaultLevels();
    s.current = kDefaultLevel;
    s.changed.Clear();
}

}  // namespace engine
