// Outcome queues per unit id and the delays of their delivery.
#include <optional>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/MobileAds.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;

// What one load got, written from whatever thread delivered it.
struct Result {
    std::mutex mutex;
    std::vector<std::string> answers;
    std::vector<AdError> errors;
    std::vector<std::shared_ptr<FullScreenAd>> ads;

    // The returned callback holds a plain pointer to this Result, so the Result has to outlive the
    // delivery.
    FullScreenAd::LoadCallback Callback() {
        return [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            std::lock_guard lock(mutex);
            if (ad) ads.push_back(ad);
            if (error) errors.push_back(*error);
            // Each delivery adds exactly one word, so the length of the list tells how often a
            // load was answered. An answer with no ad and no error still counts, as "neither".
            answers.push_back(ad ? "ad" : (error ? "error" : "neither"));
        };
    }
    std::vector<std::string> Answers() {
        std::lock_guard lock(mutex);
        return answers;
    }
};

class OutcomeQueueTest : public ads_test::AdsTest {
  protected:
    // The unit id picks the queue, while the format stays the same; that is why the journal check
    // further down looks for InterstitialAd entries.
    void Load(const std::string& unit, Result& r) {
        FullScreenAd::Load(FullScreenAd::Format::Interstitial, unit, {}, r.Callback());
    }
};

TEST_F(OutcomeQueueTest, EachUnitPlaysItsOwnQueueInOrderThenTheDefault) {
    // The default is an answer that neither queue holds, so a load that falls through to it cannot
    // be taken for a queued one.
    sim->outcomes().SetDefault(LoadOutcome::Neither());
    sim->outcomes().Queue("a", LoadOutcome::Fail(3, "No fill."));
    sim->outcomes().Queue("a", LoadOutcome::Fill());
    sim->outcomes().Queue("b", LoadOutcome::Fill());
    Result a, b;
    Load("a", a);
    Load("b", b);
    // The load of "b" in between must not move the queue of "a" on. Its three loads get the
    // failure, the fill and, with both entries used up, the default.
    Load("a", a);
    Load("a", a);
    Step();
    EXPECT_EQ(a.Answers(), (std::vector<std::string>{"error", "ad", "neither"}));
    EXPECT_EQ(b.Answers(), std::vector<std::string>{"ad"});
}

TEST_F(OutcomeQueueTest, AFailureCarriesCodeDomainAndAMessageThatDiffersFromItsText) {
    sim->outcomes().Queue("a", LoadOutcome::Fail(3, "No fill.", Delay::Now(), "sim.ads.sdk"));
    Result r;
    Load("a", r);
    Step();
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].code, 3);
    EXPECT_EQ(r.errors[0].domain, "sim.ads.sdk");
    EXPECT_EQ(r.errors[0].Message(), "No fill.");
    EXPECT_NE(r.errors[0].ToString(), r.errors[0].Message());
}

TEST_F(OutcomeQueueTest, AFillMayComeWithoutResponseInformation) {
    sim->outcomes().Queue("a", LoadOutcome::FillWithoutResponse());
    sim->outcomes().Queue("a", LoadOutcome::Fill(Delay::Now(), "resp-7"));
    Result r;
    Load("a", r);
    Load("a", r);
    Step();
    ASSERT_EQ(r.ads.size(), 2u);
    // Ads arrive in the order of their loads, so index 0 is the fill without a response: still a
    // usable ad, but with no information to read.
    EXPECT_FALSE(r.ads[0]->GetResponseInfo().has_value());
    ASSERT_TRUE(r.ads[1]->GetResponseInfo().has_value());
    EXPECT_EQ(r.ads[1]->GetResponseInfo()->responseId, "resp-7");
    for (auto& ad : r.ads) ad->Destroy();
}

struct DelayCase {
    const char* name;
    Delay delay;
    int framesBefore;  // frames of 1/60 s in which the answer must not have come yet
    bool mainThread;
    // GoogleTest finds this overload through the argument's type and prints the case by name;
    // otherwise it would print the raw bytes of the struct.
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayTest : public OutcomeQueueTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, ArrivesInTheFrameItIsDueAndNotBefore) {
    const DelayCase& c = GetParam();
    MobileAds::SetRaiseAdEventsOnMainThread(c.mainThread);
    sim->outcomes().Queue("a", LoadOutcome::Fill(c.delay));
    Result r;
    Load("a", r);
    // Stops one frame short of the due one: for a delay of three frames this steps 2, and the
    // single Step below is the third. For a delay of one frame it steps 0.
    Step(c.framesBefore);
    EXPECT_TRUE(r.Answers().empty()) << c.name;
    Step();
    EXPECT_EQ(r.Answers(), std::vector<std::string>{"ad"}) << c.name;
    r.ads[0]->Destroy();
}

// For the last case, half a second of game time is 30 frames, so 29 must pass without an answer.
INSTANTIATE_TEST_SUITE_P(Delays, DelayTest,
                         ::testing::Values(DelayCase{"OneFrameMain", Delay::Frames(1), 0, true},
                                           DelayCase{"ThreeFramesMain", Delay::Frames(3), 2, true},
                                           DelayCase{"ThreeFramesWorker", Delay::Frames(3), 2, false},
                                           // 100 ms is 6 frames of 1/60 s.
                                           DelayCase{"MillisMain", Delay::Millis(100), 5, true},
                                           DelayCase{"MillisWorker", Delay::Millis(100), 5, false},
                                           DelayCase{"GameSeconds", Delay::GameSeconds(0.5), 29, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(OutcomeQueueTest, GameSecondDelaysStandStillWhileTheTimeScaleIsZeroButMillisecondsDoNot) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    sim->outcomes().Queue("game", LoadOutcome::Fill(Delay::GameSeconds(0.1)));
    sim->outcomes().Queue("real", LoadOutcome::Fill(Delay::Millis(100)));
    Result game, real;
    Load("game", game);
    Load("real", real);
    // With the scale at zero 30 frames still take 0.5 s of real time, enough for the 100 ms, but
    // they add nothing to game time.
    world.engine().time().timeScale = 0;
    Step(30);
    EXPECT_TRUE(game.Answers().empty());
    EXPECT_EQ(real.Answers(), std::vector<std::string>{"ad"});
    world.engine().time().timeScale = 1;
    // 0.1 s of game time is 6 frames; the seventh is slack.
    Step(7);
    EXPECT_EQ(game.Answers(), std::vector<std::string>{"ad"});
    game.ads[0]->Destroy();
    real.ads[0]->Destroy();
}

TEST_F(OutcomeQueueTest, AResultCanLandAfterTheCallersTimeOut) {
    // A caller that gives up after 5 s of game time, as the ads framework does.
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    sim->outcomes().Queue("a", LoadOutcome::Fill(Delay::Millis(6000)));
    Result r;
    bool timedOut = false;
    Load("a", r);
    double start = world.engine().time().time;
    // The fill is due after 6 s, so at 5 s the caller has given up with no answer in hand.
    ASSERT_TRUE(StepUntil([&] {
        timedOut = world.engine().time().time - start >= 5.0;
        return timedOut;
    }));
    EXPECT_TRUE(r.Answers().empty());
    // About 60 frames remain until 6 s, so the limit of 120 leaves room to spare. The small
    // tolerance below absorbs rounding in the summed frame times.
    ASSERT_TRUE(StepUntil([&] { return !r.Answers().empty(); }, 120));
    EXPECT_GE(world.engine().time().time - start, 6.0 - 1e-6);
    r.ads[0]->Destroy();
}

TEST_F(OutcomeQueueTest, ANeverAnsweredLoadIsHeldUntilReleasedWithTheOutcomeItCarries) {
    LoadOutcome never = LoadOutcome::Never();
    // The first held load carries a failure to hand out on release. The second carries nothing and
    // becomes a fill, hence "error", then "ad".
    never.released = std::make_shared<LoadOutcome>(LoadOutcome::Fail(2, "Network error."));
    sim->outcomes().Queue("a", never);
    sim->outcomes().Queue("a", LoadOutcome::Never());
    Result r;
    Load("a", r);
    Load("a", r);
    Step(600);
    EXPECT_TRUE(r.Answers().empty());
    EXPECT_EQ(sim->outcomes().Held("a"), 2u);
    EXPECT_EQ(sim->journal().Count("InterstitialAd.Held"), 2u);

    // Returns how many loads it let go. Their answers still need the next Step to arrive.
    EXPECT_EQ(sim->outcomes().ReleaseHeld("a"), 2u);
    Step();
    EXPECT_EQ(r.Answers(), (std::vector<std::string>{"error", "ad"}));
    EXPECT_EQ(sim->outcomes().Held("a"), 0u);
    r.ads[0]->Destroy();
}

}  // namespace
