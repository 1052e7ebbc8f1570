/*
 * Records starts of the social SDK in one unlocked static state and passes the init callback to
 * the engine's dispatcher.
 */
#include "SocialSdk.h"

#include "platform/engine/Engine.h"

namespace engine::sdk::social {

namespace {

struct State {
    bool initialized = false;
    int count = 0;
    SdkJournal journal;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
    State& s = S();
    s.journal.Record("SocialSdk.Init",
                     {onInitComplete ? "on-init" : "no on-init", onHideApp ? "on-hide" : "no on-hide"});
    ++s.count;
    // Set before the callback is posted or run, so the callback already sees IsInitialized as
    // true.
    s.initialized = true;
    if (!onInitComplete) return;
    if (Engine* e = Engine::Current())
        e->dispatcher().Post(std::move(onInitComplete));
    else
        onInitComplete();
}

bool SocialSdk::IsInitialized() {
    return S().initialized;
}

int SocialSdk::InitCount() {
    return S().count;
}

SdkJournal& SocialSdk::journal() {
    return S().journal;
}

void SocialSdk::Reset() {
    S().journal.Clear();
    S().initialized = false;
    S().count = 0;
}

}  // namespace engine::sdk::social
