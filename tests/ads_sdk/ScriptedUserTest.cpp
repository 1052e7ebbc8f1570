// The scripted user after a show, the can-show policy, throwing destroys and the pause around full-screen
// ads.
#include <optional>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/MobileAds.h"
#include "tests/support/Recorder.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;
using ads_test::ThreadLog;

// Loads a full-screen ad, shows it and checks which events the scripted user raises, in what order
// and on which thread. A test that needs another user queues a ShowScript for the unit first;
// otherwise the default one plays. Loaded() subscribes the shared log before it hands the ad out,
// so events of a later Show are caught from the first one on. Show only starts the sequence and
// Step moves it on, which is why the log is read after stepping. Times are counted in frames of
// 1/60 s.
class ScriptedUserTest : public ads_test::AdsTest {
  protected:
    // Loaded() relies on both settings: the default fill answers within its single Step, and
    // main-thread delivery lets the handlers write to the test's own variables without a lock.
    void SetUp() override {
        MobileAds::SetRaiseAdEventsOnMainThread(true);
        sim->outcomes().SetDefault(LoadOutcome::Fill());
    }

    // Loads an ad of a format at once and subscribes the log to all its events.
    std::shared_ptr<FullScreenAd> Loaded(FullScreenAd::Format format, const std::string& unit = "unit") {
        std::shared_ptr<FullScreenAd> out;
        FullScreenAd::Load(format, unit, {}, [&](auto ad, auto) { out = ad; });
        Step();
        // Without an ad there is nothing to subscribe to; the caller gets null and has to check
        // for it before using the result.
        if (!out) return nullptr;
        out->OnAdFullScreenContentOpened.Add([this] { log.Note("opened"); });
        out->OnAdImpressionRecorded.Add([this] { log.Note("impression"); });
        out->OnAdPaid.Add([this](AdValue v) {
            paid = v;
            log.Note("paid");
        });
        out->OnAdClicked.Add([this] { log.Note("clicked"); });
        out->OnAdFullScreenContentClosed.Add([this] { log.Note("closed"); });
        out->OnAdFullScreenContentFailed.Add([this](AdError e) {
            showError = e;
            log.Note("failed");
        });
        return out;
    }

    ThreadLog log;
    // This and showError stay empty until their event comes, and a later event of the same kind
    // overwrites them.
    std::optional<AdValue> paid;
    std::optional<AdError> showError;
};

TEST_F(ScriptedUserTest, DefaultUserOpensPaysAndClosesAfterTwoSecondsOfGameTime) {
    auto ad = Loaded(FullScreenAd::Format::Interstitial);
    ASSERT_TRUE(ad);
    ad->Show();
    Step();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"opened", "impression", "paid"}));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->valueMicros, 1500);
    EXPECT_EQ(paid->currencyCode, "USD");
    EXPECT_EQ(paid->precision, AdValuePrecision::Estimated);
    // 1 + 110 = 111 frames are 1.85 s, still before the close; ten more make 2.02 s, just after
    // it.
    Step(110);
    EXPECT_FALSE(log.Has("closed"));
    Step(10);
    EXPECT_EQ(log.Names().back(), "closed");
    EXPECT_EQ(log.ThreadOf("closed"), "main");
    ad->Destroy();
}

TEST_F(ScriptedUserTest, AScriptedUserCanClickPayOtherValuesOrNeverClose) {
    ShowScript s;
    s.click = true;
    s.paidMicros = 42000;
    s.currency = "EUR";
    // Given as a number in the script, it reaches the game as an enum value: 3 arrives as Precise.
    s.precision = 3;
    // With no close to wait for, the 600 frames, 10 s, show that the ad stays open until it is
    // destroyed.
    s.closes = false;
    sim->outcomes().QueueShow("unit", s);
    auto ad = Loaded(FullScreenAd::Format::AppOpen);
    ad->Show();
    Step(600);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"opened", "impression", "paid", "clicked"}));
    EXPECT_EQ(paid->valueMicros, 42000);
    EXPECT_EQ(paid->currencyCode, "EUR");
    EXPECT_EQ(paid->precision, AdValuePrecision::Precise);
    ad->Destroy();
}

TEST_F(ScriptedUserTest, AShowFailureReportsOnlyTheFailure) {
    ShowScript s;
    s.failToShow = true;
    s.showError = {7, "sim.ads.sdk", "Ad expired.", {}};
    sim->outcomes().QueueShow("unit", s);
    auto ad = Loaded(FullScreenAd::Format::Interstitial);
    ad->Show();
    // 200 frames are 3.3 s, longer than the default show of two seconds, so an opening or a close
    // that wrongly followed the failure would be in the log.
    Step(200);
    EXPECT_EQ(log.Names(), std::vector<std::string>{"failed"});
    EXPECT_EQ(showError->code, 7);
    EXPECT_EQ(showError->Message(), "Ad expired.");
    ad->Destroy();
}

struct RewardCase {
    const char* name;
    ShowScript::Reward reward;
    std::vector<std::string> expected;
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class RewardTimingTest : public ScriptedUserTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTimingTest, TheRewardComesBeforeTheCloseAfterItOrNever) {
    ShowScript s;
    s.reward = GetParam().reward;
    // Takes the other default events out, so that only the place of the reward between opening and
    // close is compared.
    s.impression = false;
    s.paid = false;
    s.closeAfter = Delay::Frames(2);
    s.rewardType = "gems";
    s.rewardAmount = 5;
    sim->outcomes().QueueShow("unit", s);
    auto ad = Loaded(FullScreenAd::Format::Rewarded);
    std::optional<Reward> granted;
    // Captures locals by reference, which holds because the Step below plays the whole show, two
    // frames long, before the test returns.
    ad->Show([&](std::optional<Reward> r) {
        granted = r;
        log.Note("reward");
    });
    Step(5);
    EXPECT_EQ(log.Names(), GetParam().expected);
    // Skipped in the Never case. A reward that is missing in the other two does not get by, since
    // the list above already expects it.
    if (granted) {
        EXPECT_EQ(granted->type, "gems");
        EXPECT_EQ(granted->amount, 5);
        EXPECT_EQ(log.ThreadOf("reward"), "main");
    }
    ad->Destroy();
}

// The lambda turns the case name into the end of the test name, so a failure reads as BeforeClose
// and not as an index.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardTimingTest,
    ::testing::Values(
        RewardCase{"BeforeClose", ShowScript::Reward::BeforeClose, {"opened", "reward", "closed"}},
        RewardCase{"AfterClose", ShowScript::Reward::AfterClose, {"opened", "closed", "reward"}},
        RewardCase{"Never", ShowScript::Reward::Never, {"opened", "closed"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScriptedUserTest, TheRewardCallbackCanBeHandedNoReward) {
    ShowScript s;
    s.rewardType = "";
    s.closeAfter = Delay::Frames(1);
    sim->outcomes().QueueShow("unit", s);
    auto ad = Loaded(FullScreenAd::Format::Rewarded);
    int calls = 0;
    // Starts as true, so it can only become false if the callback really ran and was handed no
    // reward.
    bool gotReward = true;
    ad->Show([&](std::optional<Reward> r) {
        ++calls;
        gotReward = r.has_value();
    });
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gotReward);
    ad->Destroy();
}

TEST_F(ScriptedUserTest, CanShowGoesFalseAfterAShowAndASecondShowFails) {
    auto ad = Loaded(FullScreenAd::Format::Interstitial);
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // The flag drops in the Show call itself, before any frame, so a second Show in the same frame
    // can be ruled out by asking.
    EXPECT_FALSE(ad->CanShowAd());
    // Lets the first show run past its close at two seconds; clearing the log then leaves only
    // what the second attempt raises.
    Step(200);
    log.Clear();
    ad->Show();
    Step();
    EXPECT_EQ(log.Names(), std::vector<std::string>{"failed"});
    EXPECT_EQ(showError->Message(), "The ad has already been shown.");
    ad->Destroy();
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(ScriptedUserTest, TheKeepSwitchLeavesCanShowTrueAndLetsItShowAgain) {
    sim->SetKeepCanShowAfterShow(true);
    auto ad = Loaded(FullScreenAd::Format::Interstitial);
    ad->Show();
    Step(200);
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    Step(200);
    auto names = log.Names();
    // Two closes and no failure mean that both shows ran their full course.
    EXPECT_EQ(std::count(names.begin(), names.end(), "closed"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "failed"), 0);
    ad->Destroy();
}

TEST_F(ScriptedUserTest, DestroyThrowsForTheChosenUnitOnlyAndTheAdStaysAlive) {
    // The 1 is the number of destroys that throw, so the second attempt on the same ad succeeds.
    sim->ThrowOnDestroy("bad", 1);
    auto bad = Loaded(FullScreenAd::Format::Interstitial, "bad");
    auto good = Loaded(FullScreenAd::Format::Interstitial, "good");
    EXPECT_THROW(bad->Destroy(), std::runtime_error);
    EXPECT_NO_THROW(good->Destroy());
    // Only the good ad has gone. The throw came before the bad one was taken off the ledger, so it
    // still counts as live.
    EXPECT_EQ(sim->ledger().Live("InterstitialAd"), 1);
    EXPECT_NO_THROW(bad->Destroy());  // the throw was for one destroy only
    EXPECT_EQ(sim->ledger().Live("InterstitialAd"), 0);
}

TEST_F(ScriptedUserTest, EventsStillPendingWhenTheAdIsDestroyedAreDropped) {
    auto ad = Loaded(FullScreenAd::Format::Interstitial);
    ad->Show();
    // One frame raises the opening events, while the close is still almost two seconds away when
    // the ad is destroyed.
    Step();
    ad->Destroy();
    Step(200);
    EXPECT_FALSE(log.Has("closed"));
}

TEST_F(ScriptedUserTest, ThePauseSwitchPausesTheApplicationAroundAFullScreenAd) {
    // The recorder and the two event handlers below write to this one list, which makes the order
    // of pauses and ad events directly comparable.
    auto journal = std::make_shared<testing_support::Journal>();
    world.Create("listener")->AddComponent<testing_support::Recorder>(journal, "app");
    sim->SetPauseAroundFullScreen(true);
    ShowScript s;
    s.closeAfter = Delay::Frames(3);
    sim->outcomes().QueueShow("unit", s);
    auto ad = Loaded(FullScreenAd::Format::Interstitial);
    ad->OnAdFullScreenContentOpened.Add([&] {
        journal->push_back(std::string("opened paused=") + (world.engine().applicationPaused() ? "1" : "0"));
    });
    ad->OnAdFullScreenContentClosed.Add([&] {
        journal->push_back(std::string("closed paused=") + (world.engine().applicationPaused() ? "1" : "0"));
    });
    // Drops whatever the recorder noted while the world and the ad were being set up.
    journal->clear();
    ad->Show();
    Step(5);
    // The opening is raised before the pause and the close after the resume, so a game's handler
    // finds the application running in both.
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"opened paused=0", "app.Pause", "app.Resume", "closed paused=0"}));
    ad->Destroy();
}

TEST_F(ScriptedUserTest, WithoutThePauseSwitchTheApplicationIsNotPaused) {
    auto journal = std::make_shared<testing_support::Journal>();
    world.Create("listener")->AddComponent<testing_support::Recorder>(journal, "app");
    auto ad = Loaded(FullScreenAd::Format::Rewarded);
    journal->clear();
    ad->Show([](auto) {});
    // 200 frames cover the whole default show, so the empty list speaks for the close as well as
    // for the opening.
    Step(200);
    EXPECT_TRUE(journal->empty());
    ad->Destroy();
}

}  // namespace
