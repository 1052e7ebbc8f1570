/*
 * Keeps the list of running tweens and moves them once per frame. Awake hooks Advance into the
 * tween phase, and OnDestroy unhooks it and marks the remaining tweens inactive. While a pass
 * runs, nothing is inserted into or erased from the main list: Add diverts new tweens to a second
 * list and Kill only leaves dead ones behind, so the index loop in Advance stays valid whatever
 * the callbacks do. The clean-up and the merge follow the pass.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"

namespace engine {

namespace {
// One slot serves the whole process, so both lookups compare the held manager's engine with the
// current one before using it.
Handle<TweenManager>& Slot() {
    static Handle<TweenManager> slot;
    return slot;
}
}  // namespace

TweenManager* TweenManager::Existing() {
    Engine* engine = Engine::Current();
    TweenManager* m = Slot().get();
    if (!engine || !m || &m->gameObject().engine() != engine || m->IsDestroyRequested() || !m->hooked_)
        return nullptr;
    return m;
}

TweenManager& TweenManager::Instance() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("tweens need a running engine");
    TweenManager* m = Slot().get();
    if (!m || &m->gameObject().engine() != engine || m->IsDestroyRequested()) {
        GameObject* go = engine->CreateGameObject("[Tweens]");
        engine->DontDestroyOnLoad(go);
        m = go->AddComponent<TweenManager>();
        Slot() = Handle<TweenManager>(m);
    }
    return *m;
}

void TweenManager::Awake() {
    hook_ = gameObject().engine().AddHook(FramePhase::Tweens, [this] {
        const TimeState& t = gameObject().engine().time();
        Advance(t.deltaTime, t.unscaledDeltaTime);
    });
    hooked_ = true;
}

void TweenManager::OnDestroy() {
    if (hooked_) gameObject().engine().RemoveHook(FramePhase::Tweens, hook_);
    hooked_ = false;
    // The tweens die with the engine without touching anything.
    for (auto& t : tweens_) t->active_ = false;
    for (auto& t : added_) t->active_ = false;
    tweens_.clear();
    added_.clear();
}

TweenRef TweenManager::Add(TweenRef tween) {
    (advancing_ ? added_ : tweens_).push_back(tween);
    return tween;
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    advancing_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The copied reference keeps the tween alive through its own callbacks.
        TweenRef t = tweens_[i];
        if (t->active_) t->Advance(t->unscaled_ ? unscaledDelta : scaledDelta);
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const TweenRef& t) { return !t->active_; });
    // Tweens killed before their first pass are dropped here instead of joining.
    for (auto& t : added_)
        if (t->active_) tweens_.push_back(std::move(t));
    added_.clear();
}

std::vector<TweenRef> TweenManager::Find(const std::function<bool(const Tween&)>& match) const {
    std::vector<TweenRef> out;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->active_ && match(*t)) out.push_back(t);
    return out;
}

int TweenManager::Kill(const std::function<bool(const Tween&)>& match, bool complete) {
    // Works on a copied list, so completion callbacks may add tweens without disturbing this loop.
    auto found = Find(match);
    for (auto& t : found) t->Kill(complete);
    if (!advancing_) std::erase_if(tweens_, [](const TweenRef& t) { return !t->active_; });
    return static_cast<int>(found.size());
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->active_) ++n;
    return n;
}

float TweenManager::Random01() {
    // xorshift32: the same sequence on every platform for a seed.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
