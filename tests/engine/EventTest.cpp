// Multicast events, editor-bound events and the log capture.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/BoundEvent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

TEST(Event, HandlersRunInOrderAndRemoveByToken) {
    Event<int, int> e;
    std::vector<std::string> seen;
    auto a = e.Add([&](int x, int y) { seen.push_back("a" + std::to_string(x + y)); });
    e.Add([&](int x, int) { seen.push_back("b" + std::to_string(x)); });
    e.Invoke(1, 2);
    e.Remove(a);
    e.Remove(a);  // twice is harmless
    e.Invoke(5, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b1", "b5"}));
}

TEST(Event, HandlerMayUnsubscribeItselfWhileRaised) {
    Event<> e;
    int calls = 0;
    EventToken self = 0;
    self = e.Add([&] {
        ++calls;
        e.Remove(self);
    });
    e.Add([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, SubscriptionIsSafeFromManyThreads) {
    Event<> e;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto tok = e.Add([&] { ++calls; });
                e.Invoke();
                e.Remove(tok);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_FALSE(e.HasSubscribers());
    EXPECT_GE(calls.load(), 800);
}

// Remove on one thread while another thread is inside the handler: Remove returns only after that call
// ended, so what the handler uses may be freed at once. The handler runs on until the removal is visible,
// so the Remove is under way while the call still runs.
TEST(Event, RemoveWaitsForACallRunningOnAnotherThread) {
    Event<> e;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    auto token = e.Add([&] {
        entered = true;
        while (e.Count() != 0) std::this_thread::yield();
        finished = true;
    });
    std::thread raiser([&] { e.Invoke(); });
    while (!entered) std::this_thread::yield();
    e.Remove(token);
    EXPECT_TRUE(finished.load());
    raiser.join();
}

// A raise already under way on another thread took its snapshot before the removal; it must still skip
// the removed handler. The first handler holds the raise until the removal is visible.
TEST(Event, SnapshotTakenBeforeRemoveSkipsTheRemovedHandler) {
    for (bool clear : {false, true}) {
        Event<> e;
        std::atomic<bool> firstEntered{false};
        std::atomic<int> secondCalls{0};
        const std::size_t left = clear ? 0 : 1;
        e.Add([&] {
            firstEntered = true;
            while (e.Count() != left) std::this_thread::yield();
        });
        auto second = e.Add([&] { ++secondCalls; });
        std::thread raiser([&] { e.Invoke(); });
        while (!firstEntered) std::this_thread::yield();
        if (clear)
            e.Clear();
        else
            e.Remove(second);
        raiser.join();
        EXPECT_EQ(secondCalls.load(), 0) << (clear ? "Clear" : "Remove");
    }
}

// Subscribers come and go while other threads raise the event: a subscriber is freed right after its
// removal, and no handler ever runs on a freed one (AddressSanitizer and ThreadSanitizer watch this).
TEST(Event, SubscriberFreedAfterRemoveIsNeverCalled) {
    struct Subscriber {
        std::atomic<bool> alive{true};
        int calls = 0;  // written only by the handler, under the subscriber's mutex
        std::mutex mutex;
    };
    Event<int> e;
    std::atomic<bool> stop{false};
    std::atomic<int> callsOnDead{0};
    std::vector<std::thread> raisers;
    for (int t = 0; t < 3; ++t)
        raisers.emplace_back([&] {
            while (!stop) e.Invoke(1);
        });
    for (int round = 0; round < 300; ++round) {
        auto* s = new Subscriber;
        auto token = e.Add([s, &callsOnDead](int n) {
            if (!s->alive) ++callsOnDead;
            std::lock_guard lock(s->mutex);
            s->calls += n;
        });
        std::this_thread::yield();
        e.Remove(token);
        s->alive = false;
        delete s;
    }
    stop = true;
    for (auto& th : raisers) th.join();
    EXPECT_EQ(callsOnDead.load(), 0);
}

// A handler that removes itself while the same handler also runs on another thread waits for that other
// call only, not for its own.
TEST(Event, SelfRemovalWhileAlsoRunningElsewhereDoesNotDeadlock) {
    Event<> e;
    std::atomic<int> inside{0};
    std::atomic<bool> bothIn{false};
    EventToken self = 0;
    self = e.Add([&] {
        if (++inside == 2) bothIn = true;
        while (!bothIn) std::this_thread::yield();
        e.Remove(self);
        --inside;
    });
    std::thread a([&] { e.Invoke(); });
    std::thread b([&] { e.Invoke(); });
    a.join();
    b.join();
    EXPECT_EQ(inside.load(), 0);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(BoundEvent, TextFormNamesEachBinding) {
    BoundEvent<> e;
    int hits = 0;
    e.AddListener("PanelWin", "Show", [&] { ++hits; });
    e.AddListener("Sound", "PlayShot", [&] { ++hits; });
    EXPECT_EQ(e.ToString(), "BoundEvent[PanelWin.Show, Sound.PlayShot]");
    e.Invoke();
    EXPECT_EQ(hits, 2);
}

TEST(LogCapture, MatchesExactLinesByLevel) {
    LogCapture capture;
    Log::SetStderrEnabled(false);
    Log::Info("StateChanged: Main --> Play");
    Log::Warning("careful");
    Log::Exception(std::runtime_error("bad"), "at Somewhere");
    EXPECT_TRUE(capture.Contains("StateChanged: Main --> Play"));
    EXPECT_FALSE(capture.Contains("StateChanged: Main"));
    EXPECT_EQ(capture.Lines(LogLevel::Warning), (std::vector<std::string>{"careful"}));
    EXPECT_EQ(capture.Lines(LogLevel::Exception), (std::vector<std::string>{"bad\nat Somewhere"}));
}

}  // namespace
