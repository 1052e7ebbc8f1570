/*
 * Keeps an on/off flag in the preference store, with a cached copy reused while the store and the
 * engine run stay the same. Taps reach SetCount, which calls SetIsOn at and past the threshold;
 * SetIsOn writes the preference, then the cache, then raises OnChanged. Start relies on Awake
 * having picked the recorded instance.
 */
#include "framework/DebugMode.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

engine::Event<bool> DebugMode::OnChanged;
engine::Handle<DebugMode> DebugMode::instance;

namespace {

// The cached flag belongs to one preference store in one engine run: statics outlive both, and a cache
// read from an earlier store must not answer for a new one.
struct Cache {
    const engine::PlayerPrefs* store = nullptr;
    std::uint64_t run = 0;
    int value = -1;  // -1: not read yet
    std::uint64_t announcedRun = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::uint64_t CurrentRun() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->runId() : 0;
}

bool CacheIsCurrent() {
    const Cache& c = cache();
    return c.value != -1 && c.store == engine::PlayerPrefs::Current() && c.run == CurrentRun();
}

}  // namespace

bool DebugMode::IsOn() {
    Cache& c = cache();
    if (!CacheIsCurrent()) {
        engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
        c.value = prefs ? (prefs->GetInt(kKey, 0) == 1 ? 1 : 0) : 0;
        c.store = prefs;
        c.run = CurrentRun();
    }
    return c.value == 1;
}

void DebugMode::SetIsOn(bool value) {
    Cache& c = cache();
    if (engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current()) {
        prefs->SetInt(kKey, value ? 1 : 0);
        prefs->Save();
    } else {
        engine::Log::Error("Debug mode could not be stored: no preference store");
    }
    // The cache is written before the notice, so a handler that calls IsOn already reads the new
    // value.
    c.value = value ? 1 : 0;
    c.store = engine::PlayerPrefs::Current();
    c.run = CurrentRun();
    engine::Log::Info(std::string("Debug mode is ") + (value ? "ON" : "OFF"));
    if (OnChanged.HasSubscribers()) OnChanged.Invoke(value);
}

int DebugMode::Count() {
    return instance ? instance->count_ : 0;
}

void DebugMode::SetCount(int value) {
    DebugMode* self = instance.get();
    if (!self) return;
    self->count_ = value;
    // With the threshold at 7, a count of 7 turns the flag on, and 8 resets the count to 0 and
    // turns it off; 6 only stores the count.
    if (value == kThreshold) {
        SetIsOn(true);
    } else if (self->count_ > kThreshold) {
        self->count_ = 0;
        SetIsOn(false);
    }
}

bool DebugMode::HasAnnounced() {
    // 0 stands for no notice yet or no engine, so two zeros must not count as a match.
    return cache().announcedRun != 0 && cache().announcedRun == CurrentRun();
}

void DebugMode::Awake() {
    if (instance && instance.get() != this) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void DebugMode::Start() {
    if (instance.get() != this) return;
    // Recorded before the notice goes out, so HasAnnounced already answers for this run while the
    // handlers execute.
    cache().announcedRun = CurrentRun();
    if (OnChanged.HasSubscribers()) OnChanged.Invoke(IsOn());
}
