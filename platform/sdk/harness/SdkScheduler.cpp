/*
 * Runs callbacks at a chosen time on a chosen thread. Deliver either hands a callback over at once
 * or stores it with a due value; OnFrame, hooked into the engine's input phase, moves the clocks
 * on, picks what has come due and passes it to Hand, which selects the dispatcher, the worker or
 * the current thread. The mutex guards the timed list, while frame count, clocks and the shutdown
 * flag are atomics because Deliver may be called off the main thread. Shutdown ends it for good.
 */
#include "SdkScheduler.h"

#include <algorithm>

#include "ThreadName.h"

namespace engine::sdk {

SdkScheduler::SdkScheduler(Engine& engine, std::string workerName)
    : engine_(engine),
      mainThread_(std::this_thread::get_id()),
      worker_(std::make_unique<WorkerThread>(std::move(workerName))) {
    ThreadName::Set("main");
    realNow_ = engine_.time().realtimeSinceStartup;
    gameNow_ = engine_.time().time;
    // The hook captures this, so Shutdown must remove it before the object goes; the destructor
    // sees to that.
    hook_ = engine_.AddHook(FramePhase::Input, [this] { OnFrame(); });
}

SdkScheduler::~SdkScheduler() {
    Shutdown();
}

SdkScheduler::Token SdkScheduler::NewToken() {
    return std::make_shared<std::atomic<bool>>(false);
}

void SdkScheduler::Deliver(Delay delay, Delivery where, std::function<void()> fn, Token cancel) {
    if (shutDown_) return;
    if (cancel) {
        fn = [cancel, inner = std::move(fn)] {
            // The token is read when the callback is about to run, not when it is queued, so
            // cancelling still works after the hand-over to another thread. A cancelled timed
            // entry stays in PendingTimed until it comes due.
            if (!*cancel) inner();
        };
    }
    if (delay.IsNow()) {
        if (where == Delivery::Inline)
            fn();
        else
            Hand(where, std::move(fn));
        return;
    }
    // Off the main thread the clocks of the latest frame stand in for "now": the engine's own are main-only.
    bool main = OnMainThread();
    double due = 0;
    switch (delay.kind) {
        case Delay::Kind::Frames:
            // Each kind is due on its own scale: at frame 10 a delay of 2 frames gives 12, and at
            // 4.0 real seconds a delay of 300 ms gives 4.3.
            due = static_cast<double>(frames_.load()) + delay.amount;
            break;
        case Delay::Kind::Millis:
            due = (main ? engine_.time().realtimeSinceStartup : realNow_.load()) + delay.amount / 1000.0;
            break;
        case Delay::Kind::GameSeconds:
            due = (main ? engine_.time().time : gameNow_.load()) + delay.amount;
            break;
        case Delay::Kind::Now:
            break;
    }
    std::lock_guard lock(mutex_);
    timed_.push_back({nextSequence_++, delay.kind, due, where, std::move(fn)});
}

void SdkScheduler::Hand(Delivery where, std::function<void()> fn) {
    switch (where) {
        case Delivery::Main:
            engine_.dispatcher().Post(std::move(fn));
            break;
        case Delivery::Inline:
            fn();
            break;
        case Delivery::AsSdk:
        case Delivery::Worker:
            worker_->Post(std::move(fn));
            break;
    }
}

void SdkScheduler::OnFrame() {
    long long frame = ++frames_;
    double real = engine_.time().realtimeSinceStartup;
    double game = engine_.time().time;
    realNow_ = real;
    gameNow_ = game;
    // Absorbs floating-point rounding, so a sum that lands a hair above the clock doesn't wait
    // another frame.
    constexpr double kEpsilon = 1e-9;
    std::vector<Timed> due;
    {
        std::lock_guard lock(mutex_);
        auto isDue = [&](const Timed& t) {
            switch (t.kind) {
                case Delay::Kind::Frames:
                    return static_cast<double>(frame) + kEpsilon >= t.due;
                case Delay::Kind::Millis:
                    return real + kEpsilon >= t.due;
                case Delay::Kind::GameSeconds:
                    return game + kEpsilon >= t.due;
                case Delay::Kind::Now:
                    return true;
            }
            return true;
        };
        // Waiting entries move to the front and due ones to the back, which is then moved out in
        // one piece. Hand runs after the lock, because an inline callback may call Deliver, which
        // takes the same mutex.
        auto split =
            std::stable_partition(timed_.begin(), timed_.end(), [&](const Timed& t) { return !isDue(t); });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(timed_.end()));
        timed_.erase(split, timed_.end());
    }
    // Same-frame deliveries keep the order in which they were asked for.
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.sequence < b.sequence; });
    for (auto& t : due) Hand(t.where, std::move(t.fn));
}

void SdkScheduler::Settle() {
    // Covers the worker only: timed entries still waiting and callbacks posted to the dispatcher
    // are not waited for.
    worker_->WaitIdle();
}

std::size_t SdkScheduler::PendingTimed() const {
    std::lock_guard lock(mutex_);
    return timed_.size();
}

void SdkScheduler::Shutdown() {
    // The exchange lets one call through, so the destructor may follow an explicit Shutdown. With
    // the flag already up, a callback finishing on the worker can't add new deliveries.
    if (shutDown_.exchange(true)) return;
    engine_.RemoveHook(FramePhase::Input, hook_);
    worker_->Stop();
    std::vector<Timed> dropped;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the callbacks are destroyed after the lock is released.
        dropped.swap(timed_);
    }
}

}  // namespace engine::sdk
