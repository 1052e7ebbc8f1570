// Multicast events, editor-bound events and the log capture.
#include <gtest/gtest.h>

#include <atomic>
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
