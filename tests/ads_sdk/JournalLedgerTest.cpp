// The journal of calls and callbacks, and the ledger of live SDK objects.
#include <optional>
#include <thread>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/MobileAds.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;

// Drives loads, destroys and releases through the public ad calls, then checks what the simulator
// wrote down about them. Most tests queue an outcome first, start a load, call Step so that the
// waiting callback runs, and only then touch the ad it delivered. A full-screen ad is counted from
// its delivery, not from the load call. The last test leaves the fixture aside and owns its
// simulator in an inner scope, because it checks what remains once the simulator is gone.
class JournalLedgerTest : public ads_test::AdsTest {};

TEST_F(JournalLedgerTest, EveryCallAndCallbackIsJournalledWithItsArgumentsAndThread) {
    MobileAds::SetRequestConfiguration({{"device-a", "device-b"}});
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    sim->outcomes().Queue("unit-1", LoadOutcome::Fill());
    std::shared_ptr<FullScreenAd> ad;
    FullScreenAd::Load(FullScreenAd::Format::Rewarded, "unit-1", {}, [&](auto a, auto) { ad = a; });
    // A call from another thread is journalled under that thread's name.
    std::thread([] {
        ThreadName::Set("game-worker");
        // The join that follows finishes this call before Step runs, which gives its entry a fixed
        // place between the load and the load's callback.
        MobileAds::SetAppPauseOnBackground(true);
    }).join();
    Step();
    ASSERT_TRUE(ad);
    ad->Destroy();

    std::vector<std::string> texts;
    for (const auto& e : sim->journal().Entries()) texts.push_back(e.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "MobileAds.SetRequestConfiguration(device-a;device-b) @main",
                         "MobileAds.SetRaiseAdEventsOnMainThread(true) @main",
                         "RewardedAd.Load(unit-1, AdRequest{}) @main",
                         "MobileAds.SetAppPauseOnBackground(true) @game-worker",
                         "RewardedAd.OnLoaded(unit-1, fill) @main",
                         "RewardedAd.Destroy(unit-1) @main",
                     }));
    EXPECT_EQ(sim->requestConfiguration().testDeviceIds, (std::vector<std::string>{"device-a", "device-b"}));
    EXPECT_TRUE(sim->appPauseOnBackground());
}

TEST_F(JournalLedgerTest, TheLedgerShowsLeaksAndDoubleDestroys) {
    sim->outcomes().SetDefault(LoadOutcome::Fill());
    std::vector<std::shared_ptr<FullScreenAd>> ads;
    for (int i = 0; i < 3; ++i)
        FullScreenAd::Load(FullScreenAd::Format::Interstitial, "u", {},
                           [&](auto a, auto) { ads.push_back(a); });
    auto banner = BannerView::Create("b", AdSize::Banner(), AdPosition::Top);
    Step();
    ASSERT_EQ(ads.size(), 3u);
    // Three interstitials and one banner make four; the count by class name leaves the banner out.
    EXPECT_EQ(sim->ledger().Live(), 4);
    EXPECT_EQ(sim->ledger().Live("InterstitialAd"), 3);

    ads[0]->Destroy();
    ads[0]->Destroy();  // a double destroy
    ads[1]->Destroy();
    ads.clear();  // the third one goes without a destroy
    banner->Destroy();
    banner.reset();

    // Two of the three interstitials were destroyed, so the one dropped by clear() is the single
    // leak. The repeated destroy of ads[0] is counted on its own and does not pull the live count
    // below zero.
    EXPECT_EQ(sim->ledger().Live(), 0);
    EXPECT_EQ(sim->ledger().Leaked(), 1);
    EXPECT_EQ(sim->ledger().DoubleDestroys(), 1);
    EXPECT_EQ(sim->ledger().CreatedCount("InterstitialAd"), 3);
    auto report = sim->ledger().Report();
    EXPECT_EQ(std::count_if(report.begin(), report.end(),
                            [](const std::string& l) { return l.find("leaked") != std::string::npos; }),
              1);
}

TEST_F(JournalLedgerTest, AnAdHeldByAPendingCallbackIsNotCountedAsLeakedBeforeItIsDelivered) {
    // Due in the second frame: after one Step nothing has been created yet, after two there is one
    // live ad.
    sim->outcomes().Queue("u", LoadOutcome::Fill(Delay::Frames(2)));
    std::shared_ptr<FullScreenAd> ad;
    FullScreenAd::Load(FullScreenAd::Format::Interstitial, "u", {}, [&](auto a, auto) { ad = a; });
    Step();
    EXPECT_EQ(sim->ledger().CreatedCount(), 0);
    Step();
    ASSERT_TRUE(ad);
    EXPECT_EQ(sim->ledger().Live(), 1);
    ad->Destroy();
    EXPECT_EQ(sim->ledger().Leaked(), 0);
}

}  // namespace

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;

TEST(StandInLifetimeTest, ObjectsWaitingOnAHeldLoadAreLetGoWithTheStandIn) {
    testing_support::TestWorld world;
    std::weak_ptr<BannerView> banner;
    std::weak_ptr<AdsRuntime> runtime;
    {
        AdsSimulator sim(world.engine());
        runtime = sim.runtime().weak_from_this();
        // This load gets no answer, so the scope ends while it is still held. If the held entry
        // and the runtime kept each other or the banner alive, the weak pointers would not expire.
        sim->outcomes().Queue("b", LoadOutcome::Never());
        auto view = BannerView::Create("b", AdSize::Banner(), AdPosition::Top);
        view->LoadAd({});
        view->Destroy();
        banner = view;
    }
    EXPECT_TRUE(banner.expired());
    EXPECT_TRUE(runtime.expired());
}

}  // namespace
