/*
 * Holds the review script, the issued info ids and the journal in one function-local static, and
 * delays answers by passing them through the engine's dispatcher. There is no lock, so calls must
 * stay on the main thread.
 */
#include "ReviewService.h"

#include <memory>
#include <set>

#include "platform/engine/Engine.h"

namespace engine::sdk::review {

namespace {

struct State {
    ReviewService::Answer request;
    ReviewService::Answer launch;
    // Starts at 1, so a default ReviewInfo with id 0 is never taken as issued.
    std::uint64_t nextId = 1;
    std::set<std::uint64_t> issued;
    SdkJournal journal;
};

State& S() {
    static State state;
    return state;
}

// Each pass of the dispatcher is one frame: an action posted during a drain runs on the next one.
void Repost(MainThreadDispatcher& d, int frames, std::function<void()> fn) {
    // With frames = 3 the action is reposted on passes one and two and fn runs on pass three. Zero
    // and negative counts behave like 1.
    if (frames <= 1) {
        d.Post(std::move(fn));
        return;
    }
    d.Post([&d, frames, fn = std::move(fn)]() mutable { Repost(d, frames - 1, std::move(fn)); });
}

}  // namespace

void ReviewService::SetRequestAnswer(ReviewErrorCode error, int frames) {
    S().request = {error, frames, false};
}

void ReviewService::SetLaunchAnswer(ReviewErrorCode error, int frames, bool never) {
    S().launch = {error, frames, never};
}

SdkJournal& ReviewService::journal() {
    return S().journal;
}

void ReviewService::Reset() {
    State& s = S();
    s.request = {};
    s.launch = {};
    // nextId is left alone, so an info from before the reset cannot match one issued later.
    s.issued.clear();
    s.journal.Clear();
}

ReviewService::Answer ReviewService::requestAnswer() {
    return S().request;
}

ReviewService::Answer ReviewService::launchAnswer() {
    return S().launch;
}

std::uint64_t ReviewService::NextInfoId() {
    std::uint64_t id = S().nextId++;
    S().issued.insert(id);
    return id;
}

bool ReviewService::UseInfo(std::uint64_t id) {
    return S().issued.erase(id) > 0;
}

void ReviewService::After(int frames, std::function<void()> fn) {
    Engine* e = Engine::Current();
    if (!e) {
        fn();
        return;
    }
    Repost(e->dispatcher(), frames, std::move(fn));
}

}  // namespace engine::sdk::review
