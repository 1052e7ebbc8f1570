/*
 * Drives the whole life of objects and components: creation, activation, the per-frame callbacks,
 * destruction and scene loads. Step fixes the order of a frame, and destroys and scene loads wait
 * for its end so that the passes before them work on objects that still exist. Components sit in
 * flat pass lists by slot; leaving a list only nulls the slot, and Compact closes the gaps once
 * the passes are over. Since callbacks can destroy, create or disable almost anything, the code
 * copies lists, sets its flags before calling out and checks life tokens afterwards.
 */
#include "Engine.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <utility>

#include "Handle.h"
#include "Log.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
std::atomic<std::uint64_t> gNextRunId{1};
// Slack for the fixed-step loop, so a step that rounding leaves a hair short of due still runs in
// this frame.
constexpr double kEpsilon = 1e-9;
}  // namespace

Engine::Engine(std::shared_ptr<Clock> clock, EngineConfig config)
    : clock_(std::move(clock)), config_(config), runId_(gNextRunId++), routines_(time_), timedCalls_(time_) {
    time_.fixedDeltaTime = config_.fixedDeltaTime;
    time_.maximumDeltaTime = config_.maximumDeltaTime;
    // Reading the clock here makes the first Step measure from construction rather than from the
    // clock's origin.
    lastClock_ = clock_->Now();
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++);
    persistent->persistent_ = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    gCurrent = this;
}

Engine::~Engine() {
    // Runs while gCurrent is still set, so OnDestroy callbacks can reach this engine through
    // Current().
    DestroyEverything();
    if (gCurrent == this) gCurrent = nullptr;
}

void Engine::DestroyEverything() {
    tearingDown_ = true;
    for (auto& scene : scenes_) {
        // The root list is emptied first, so the loop walks its own copy while TearDown unlinks
        // objects.
        auto roots = std::exchange(scene->roots_, {});
        for (GameObject* root : roots) TearDown(root);
    }
    routines_.StopEverything();
    dispatcher_.Clear();
}

Engine* Engine::Current() {
    return gCurrent;
}

// Catches only exceptions derived from std::exception; after one is logged this returns normally,
// so the caller's next steps still run.
template <class F>
void Engine::Guarded(F&& call) {
    // A failing callback is logged and the frame goes on, as a game engine does.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void Engine::RunHooks(FramePhase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end() || it->second.empty()) return;
    // Hooks may add or remove hooks while running. The copy keeps the loop valid, and such changes
    // take effect from the next run of this phase.
    auto snapshot = it->second;
    for (auto& h : snapshot) Guarded(h.fn);
}

EventToken Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    // One counter serves all phases, so a token is unique across them, but RemoveHook searches
    // only the phase it is given.
    EventToken token = ++nextHookToken_;
    hooks_[phase].push_back({token, std::move(hook)});
    return token;
}

void Engine::RemoveHook(FramePhase phase, EventToken token) {
    auto& list = hooks_[phase];
    std::erase_if(list, [&](const Hook& h) { return h.token == token; });
}

namespace {
// The quiet bit of each frame pass's callback.
constexpr std::uint16_t PassQuietBit(int pass) {
    // Relies on the first three Component::Quiet bits following the order of the passes;
    // LeaveQuietPasses asserts this at compile time.
    return static_cast<std::uint16_t>(1 << pass);
}
}  // namespace

void Engine::ForLive(Pass pass, void (Component::*callback)()) {
    // Components enabled during this pass join the next one; they still owe their Start anyway.
    std::vector<Component*>& list = passes_[pass];
    const std::size_t n = list.size();
    // Indexing, not iterators, because a callback may enable a component and make the vector
    // reallocate. Slots are nulled rather than erased during a pass, so no entry shifts and none
    // is skipped or run twice.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enableCalled_) Guarded([&] { (c->*callback)(); });
    }
}

// Reached from the empty base body, so a class without an override costs one call per callback and
// is then dropped from that pass. CallEnable checks the same bits and does not add it back.
void Engine::LeaveQuietPasses(Component* c) {
    static_assert(PassQuietBit(kFixedPass) == Component::kQuietFixedUpdate);
    static_assert(PassQuietBit(kUpdatePass) == Component::kQuietUpdate);
    static_assert(PassQuietBit(kLatePass) == Component::kQuietLateUpdate);
    for (int p = 0; p < kPassCount; ++p) {
        int& slot = c->passSlot_[p];
        if (slot < 0 || !(c->quiet_ & PassQuietBit(p))) continue;
        passes_[p][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        liveHoles_ = true;
    }
}

void Engine::Step() {
    double now = clock_->Now();
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    // Only the scaled and unscaled frame times are capped; realtimeSinceStartup takes the full
    // gap. With a maximum of 0.1 and a timeScale of 0.5, a 0.5 s stall gives unscaledDeltaTime 0.1
    // and deltaTime 0.05.
    float capped = static_cast<float>(std::min<double>(real, time_.maximumDeltaTime));
    time_.frameCount++;
    time_.realtimeSinceStartup += real;
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += capped;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;

    RunHooks(FramePhase::Input);

    // Only what was created or enabled before this frame began starts in it.
    startingNow_ = std::move(startQueue_);
    // A moved-from vector has no guaranteed content, so it is cleared before callbacks queue new
    // starts into it.
    startQueue_.clear();

    dispatcher_.Drain();

    for (std::size_t i = 0; i < startingNow_.size(); ++i) {
        Component* c = startingNow_[i];
        // ForgetStart nulls the entry of a component torn down by an earlier callback in this
        // loop.
        if (!c) continue;
        // Cleared even when Start is then skipped, so a component that is disabled now is queued
        // again by its next CallEnable.
        c->startQueued_ = false;
        // Something already on its way out does not start.
        if (c->enableCalled_ && !c->started_ && !c->destroyRequested_ &&
            !c->gameObject_->IsDestroyRequested()) {
            // Set before the call, so a Start that throws still counts as done and is not
            // repeated.
            c->started_ = true;
            Guarded([&] { c->Start(); });
        }
    }
    startingNow_.clear();

    accumulator_ += time_.deltaTime;
    // Runs as many fixed steps as the scaled time covers and carries the rest over: from an empty
    // accumulator, 0.05 s with a 0.02 s step gives two steps and leaves 0.01. A timeScale of 0
    // adds nothing, so no step runs.
    while (accumulator_ + kEpsilon >= time_.fixedDeltaTime) {
        accumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForLive(kFixedPass, &Component::FixedUpdate);
        RunHooks(FramePhase::PhysicsStep);
        time_.inFixedStep = false;
        routines_.ResumeAfterFixedStep();
    }

    ForLive(kUpdatePass, &Component::Update);

    routines_.ResumeFramePass();
    timedCalls_.RunDue();
    RunHooks(FramePhase::Tweens);

    ForLive(kLatePass, &Component::LateUpdate);

    RunHooks(FramePhase::Render);

    routines_.ResumeEndOfFrame();

    FlushDestroys();
    // Renumbering slots is only possible here, when no pass is walking the lists.
    Compact();

    ProcessSceneLoads();

    RunHooks(FramePhase::FrameEnd);
}

// objects_ owns the object; scene roots and child lists hold plain pointers to it. A child takes
// its parent's scene, while a parentless object becomes a root of the active scene.
GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        go->scene_ = parent->gameObject().scene();
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
    } else {
        go->scene_ = activeScene_;
        activeScene_->roots_.push_back(go);
    }
    // Objects made during a build are held back: inBuild_ keeps their callbacks from running until
    // EndBuild activates them.
    if (buildDepth_ > 0) {
        go->inBuild_ = true;
        built_.push_back(go);
    }
    return go;
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost end activates. A prefab instantiated inside a scene
    // builder goes from depth 2 to 1 here and waits for the scene.
    if (--buildDepth_ > 0) return;
    auto built = std::move(built_);
    built_.clear();
    // Cleared for the whole batch before any activation, since ActivateSubtree passes over objects
    // still marked as in build.
    for (GameObject* go : built) go->inBuild_ = false;
    // Activate each built tree from its top, so callbacks run in hierarchy order.
    std::unordered_set<GameObject*> set(built.begin(), built.end());
    std::vector<std::pair<GameObject*, std::weak_ptr<void>>> tops;
    for (GameObject* go : built) {
        // A top has no parent or one from outside this batch. Other built objects are reached
        // through their top.
        Transform* p = go->transform_.parent();
        if (!p || !set.count(&p->gameObject())) tops.emplace_back(go, go->LifeToken());
    }
    // An earlier tree's callbacks may free a later one at once (outside play mode).
    for (auto& [go, life] : tops)
        if (!life.expired() && go->activeInHierarchy()) ActivateSubtree(go);
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject* go = CreateGameObject(prefab.name() + "(Clone)", parent);
    // A Build that throws is logged and EndBuild still runs, so the depth stays balanced and the
    // partly built object is activated and returned.
    Guarded([&] { prefab.Build(*go); });
    EndBuild();
    return go;
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    BeginBuild();
    GameObject* go = CreateGameObject(prefab.name() + "(Clone)", parent);
    Guarded([&] { prefab.Build(*go); });
    // Set before EndBuild, so Awake and OnEnable already see the final pose.
    go->transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return go;
}

void Engine::OnAttached(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->inBuild_ || !go->activeInHierarchy()) return;  // waits for activation
    // Outside play mode a creation callback may destroy its own component or object at once.
    std::weak_ptr<void> life = c->LifeToken();
    CallAwake(c);
    if (life.expired()) return;
    if (!c->destroyed_ && c->enabled_ && go->activeInHierarchy()) CallEnable(c);
}

void Engine::CallAwake(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the call, so an activation triggered from inside Awake cannot run it a second
    // time.
    c->awoken_ = true;
    Guarded([&] { c->Awake(); });
}

void Engine::CallEnable(Component* c) {
    if (c->enableCalled_ || c->destroyed_) return;
    // The flag and the list slots are in place before OnEnable runs, because OnEnable may disable
    // the component again and CallDisable needs them to undo this.
    c->enableCalled_ = true;
    c->liveSlot_ = static_cast<int>(live_.size());
    live_.push_back(c);
    for (int p = 0; p < kPassCount; ++p) {
        if (c->quiet_ & PassQuietBit(p)) continue;
        c->passSlot_[p] = static_cast<int>(passes_[p].size());
        passes_[p].push_back(c);
    }
    QueueStart(c);
    Guarded([&] { c->OnEnable(); });
}

void Engine::CallDisable(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    if (c->liveSlot_ >= 0) {
        // Nulled, not erased: a pass may be walking these lists, and the other components' stored
        // slots must stay correct.
        live_[static_cast<std::size_t>(c->liveSlot_)] = nullptr;
        liveHoles_ = true;
    }
    c->liveSlot_ = -1;
    for (int p = 0; p < kPassCount; ++p) {
        int& slot = c->passSlot_[p];
        if (slot < 0) continue;
        passes_[p][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
    }
    Guarded([&] { c->OnDisable(); });
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    // Goes to the queue for the next hand-over, so a component enabled after Step has taken the
    // queue gets its Start in the following frame.
    startQueue_.push_back(c);
}

void Engine::ForgetStart(Component* c) {
    if (!c->startQueued_) return;
    for (auto& s : startQueue_)
        if (s == c) s = nullptr;
    // Step may be walking startingNow_ by index, so its entries are only nulled, while startQueue_
    // can also be shrunk.
    for (auto& s : startingNow_)
        if (s == c) s = nullptr;
    std::erase(startQueue_, nullptr);
    c->startQueued_ = false;
}

void Engine::OnComponentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    // Before Awake, or during a build, only the flag changes; activation reads it later and
    // decides whether OnEnable runs.
    if (c->destroyed_ || go->inBuild_ || !c->awoken_) return;
    if (c->enabled_ && go->activeInHierarchy())
        CallEnable(c);
    else
        CallDisable(c);
}

void Engine::OnActiveChanged(GameObject* go, bool wasActiveInHierarchy) {
    if (go->inBuild_) return;
    bool now = go->activeInHierarchy();
    // Only a change of the effective state counts: switching a child on under an inactive parent
    // is false before and after, so no callback runs.
    if (now == wasActiveInHierarchy) return;
    if (now)
        ActivateSubtree(go);
    else
        DeactivateSubtree(go);
}

void Engine::CollectPreOrder(GameObject* go, std::vector<GameObject*>& out) {
    go->VisitSubtreeImpl(true, [&](const GameObject& g) {
        out.push_back(const_cast<GameObject*>(&g));
        return true;
    });
}

void Engine::ActivateSubtree(GameObject* root) {
    // Objects and their tokens are gathered before the first callback, so the walk does not depend
    // on a hierarchy that callbacks may change.
    std::vector<GameObject*> objs;
    root->VisitSubtreeImpl(false, [&](const GameObject& g) {
        if (!g.inBuild_) objs.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    std::vector<std::weak_ptr<void>> lives;
    for (GameObject* go : objs) lives.push_back(go->LifeToken());
    for (std::size_t i = 0; i < objs.size(); ++i) {
        GameObject* go = objs[i];
        if (lives[i].expired()) continue;
        // A callback may free components or the object itself at once (outside play mode), so each is
        // watched through its token rather than touched after it may have gone.
        std::vector<std::pair<Component*, std::weak_ptr<void>>> components;
        for (Component* c : go->Components()) components.emplace_back(c, c->LifeToken());
        for (auto& [c, life] : components) {
            if (lives[i].expired() || !go->activeInHierarchy()) break;  // a callback switched it off again
            if (life.expired()) continue;
            CallAwake(c);
            if (life.expired()) continue;
            if (!c->destroyed_ && c->enabled_ && go->activeInHierarchy()) CallEnable(c);
        }
    }
}

void Engine::DeactivateSubtree(GameObject* root) {
    std::vector<GameObject*> objs;
    // Must include inactive objects, since the root itself has just become inactive. CallDisable
    // does nothing for components that were not enabled.
    CollectPreOrder(root, objs);
    for (GameObject* go : objs) {
        for (Component* c : go->Components()) {
            CallDisable(c);
            // Deactivating the object ends its routines, which disabling a single component does
            // not. Timed calls are left in place here and cancelled at teardown.
            routines_.StopAll(c);
        }
    }
}

void Engine::Destroy(Object* target) {
    if (!target || !IsAlive(target)) return;
    if (!config_.playMode) {
        DestroyImmediate(target);
        return;
    }
    if (target->destroyRequested_) return;
    // Marks the target so a second Destroy is ignored, Start is withheld and VisitObjects passes
    // over a marked object. The object itself stays until FlushDestroys.
    target->destroyRequested_ = true;
    destroyQueue_.emplace_back(target, target->LifeToken());
}

void Engine::DestroyImmediate(Object* target) {
    if (!target || !IsAlive(target)) return;
    if (auto* go = dynamic_cast<GameObject*>(target))
        TearDown(go);
    else if (auto* c = dynamic_cast<Component*>(target))
        TearDownComponent(c);
}

// After 64 rounds whatever is still queued waits for the next frame, so callbacks that keep
// destroying new objects cannot hold this one forever.
void Engine::FlushDestroys() {
    // Callbacks run here may destroy more; keep going until nothing is queued.
    for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [target, life] : batch) {
            if (life.expired()) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(target))
                TearDown(go);
            else if (auto* c = dynamic_cast<Component*>(target))
                TearDownComponent(c);
        }
    }
}

void Engine::TearDownComponent(Component* c) {
    GameObject* go = c->gameObject_;
    CallDisable(c);
    if (!c->destroyed_) {
        // Set before OnDestroy, so nothing the callback does can awaken or enable the component
        // again.
        c->destroyed_ = true;
        go->ForgetLookups();
        if (c->awoken_) Guarded([&] { c->OnDestroy(); });
    }
    routines_.StopAll(c);
    timedCalls_.CancelAll(c);
    ForgetStart(c);
    c->ReleaseLife();
    auto& list = go->components_;
    // Looked up only now, because the callbacks above may have changed the list. Erasing the entry
    // frees the component, so c must not be used afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    go->ForgetLookups();
}

void Engine::TearDown(GameObject* root) {
    std::vector<GameObject*> objs;
    CollectPreOrder(root, objs);
    // The whole tree is marked before any callback, so a Destroy on one of these objects from a
    // callback queues nothing.
    for (GameObject* go : objs) go->destroyRequested_ = true;
    // Every disable first, then every destroy, parent before children.
    for (GameObject* go : objs)
        for (Component* c : go->Components()) CallDisable(c);
    for (GameObject* go : objs) {
        for (Component* c : go->Components()) {
            c->destroyed_ = true;
            go->ForgetLookups();
            if (c->awoken_) Guarded([&] { c->OnDestroy(); });
            routines_.StopAll(c);
            timedCalls_.CancelAll(c);
            ForgetStart(c);
        }
    }
    // Callbacks may have added children to the dying tree; they go with it.
    objs.clear();
    CollectPreOrder(root, objs);
    root->transform_.DetachFromParent();
    std::unordered_set<GameObject*> dying(objs.begin(), objs.end());
    for (GameObject* go : objs) {
        for (auto& c : go->components_) {
            // For components handled above these calls find nothing left to do. They matter for
            // late arrivals, whose pointers must leave the pass lists, routines and queues before
            // the memory goes.
            if (c->enableCalled_) CallDisable(c.get());
            routines_.StopAll(c.get());
            timedCalls_.CancelAll(c.get());
            ForgetStart(c.get());
            c->ReleaseLife();
        }
        go->ReleaseLife();
    }
    // Frees the whole tree in one sweep, after the last callback and after the root has been
    // unlinked.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return dying.count(p.get()) > 0; });
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Moves the whole tree even when given a child, because a tree belongs to one scene.
    GameObject* root = &go->transform().root().gameObject();
    if (root->scene_ == persistentScene_) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    root->VisitSubtreeImpl(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = persistentScene_;
        return true;
    });
    persistentScene_->roots_.push_back(root);
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

void Engine::VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    bool stop = false;
    for (auto& scene : scenes_) {
        // A copy, since the visitor may create or destroy roots. The visitor returns false to end
        // the walk over all scenes.
        auto roots = scene->roots_;
        for (GameObject* root : roots) {
            root->VisitSubtreeImpl(includeInactive, [&](const GameObject& g) {
                if (g.IsDestroyRequested()) return true;
                if (!visit(const_cast<GameObject&>(g))) stop = true;
                return !stop;
            });
            if (stop) return;
        }
    }
}

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) > 0;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    sceneLoads_.push_back(op);
    return op;
}

bool Engine::LoadSceneImmediate(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    DoLoadScene(name);
    return true;
}

// Advances only the front load, one stage per frame: first progress 0.9, then the load itself. Two
// loads requested in frame 1 finish in frames 2 and 4.
void Engine::ProcessSceneLoads() {
    if (sceneLoads_.empty()) return;
    auto op = sceneLoads_.front();
    if (!op->started_) {
        op->started_ = true;
        op->progress_ = 0.9f;
        return;
    }
    sceneLoads_.erase(sceneLoads_.begin());
    DoLoadScene(op->scene_);
    op->progress_ = 1.0f;
    op->done_ = true;
    if (op->completed) Guarded(op->completed);
}

void Engine::UnloadNonPersistent() {
    for (auto& scene : scenes_) {
        if (scene->persistent_) continue;
        auto roots = scene->roots_;
        for (GameObject* root : roots)
            if (IsAlive(root)) TearDown(root);
    }
    std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return !s->persistent_; });
}

void Engine::DoLoadScene(const std::string& name) {
    UnloadNonPersistent();
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    Scene* scene = scenes_.back().get();
    // The previous active scene has just been freed, and parentless objects go to activeScene_, so
    // this must be set before the builder runs.
    activeScene_ = scene;
    auto builder = sceneBuilders_[name];
    BeginBuild();
    Guarded([&] { builder(*scene); });
    EndBuild();
    // Raised after EndBuild, so listeners find the scene's active objects already awake and
    // enabled.
    sceneLoaded.Invoke(*scene);
}

void Engine::Compact() {
    if (!liveHoles_) return;
    std::erase(live_, nullptr);
    // Each stored slot must match its new index: when [A, null, C] becomes [A, C], C's slot goes
    // from 2 to 1.
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveSlot_ = static_cast<int>(i);
    for (int p = 0; p < kPassCount; ++p) {
        std::erase(passes_[p], nullptr);
        for (std::size_t i = 0; i < passes_[p].size(); ++i) passes_[p][i]->passSlot_[p] = static_cast<int>(i);
    }
    liveHoles_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    paused_ = paused;
    // Reaches active objects only, but there also disabled components, as long as their Awake has
    // run.
    VisitObjects(false, [&](GameObject& go) {
        for (Component* c : go.Components())
            if (c->awoken_) Guarded([&] { c->OnApplicationPause(paused); });
        return true;
    });
    Guarded([&] { applicationPauseChanged.Invoke(paused); });
}

void Engine::Quit() {
    // Only records the request and notifies; objects are torn down later, by DestroyEverything.
    quitRequested_ = true;
    VisitObjects(false, [&](GameObject& go) {
        for (Component* c : go.Components())
            if (c->awoken_) Guarded([&] { c->OnApplicationQuit(); });
        return true;
    });
    Guarded([&] { applicationQuitting.Invoke(); });
}

std::size_t Engine::LiveComponentCount() const {
    // Holes left since the last Compact are not counted, so the result is right even in the middle
    // of a frame.
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

}  // namespace engine
