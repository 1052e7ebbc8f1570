// Where each callback of the mobile-ads stand-in runs: as the real SDK does, and when forced.
#include <functional>
#include <optional>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/ConsentForm.h"
#include "platform/sdk/ads/ConsentInformation.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/ads/NativeAd.h"
#include "platform/sdk/ads/NativeAdLoader.h"
#include "platform/sdk/ads/NativeOverlayAd.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;
using ads_test::ThreadLog;

// Each trigger starts one SDK call whose callback notes "cb"; a few keep what they made alive in `keep`.
using Trigger = std::function<void(ThreadLog&, std::vector<std::shared_ptr<void>>& keep)>;

// Both arguments are ignored, so the note is made for a filled and a failed load alike. The ad
// itself is not put in `keep`, since nothing happens after the load.
void LoadInterstitial(ThreadLog& log, std::vector<std::shared_ptr<void>>&) {
    FullScreenAd::Load(FullScreenAd::Format::Interstitial, "inter", {},
                       [&log](auto, auto) { log.Note("cb"); });
}

// The ad is shown from inside its own load callback, so one trigger covers load and show. The ad
// is used without a null check, which relies on the test having set a fill as the default outcome.
void InterstitialOpened(ThreadLog& log, std::vector<std::shared_ptr<void>>& keep) {
    FullScreenAd::Load(FullScreenAd::Format::Interstitial, "inter", {}, [&log, &keep](auto ad, auto) {
        // The reference in `keep` holds the ad past the end of the load callback, so it still
        // exists when the opened event is raised.
        keep.push_back(ad);
        // Subscribing comes before Show, so the event can't be raised with no handler attached.
        ad->OnAdFullScreenContentOpened.Add([&log] { log.Note("cb"); });
        ad->Show();
    });
}

// The note comes from the callback given to Show, not from the load, so what is measured is the
// reward's thread. An empty Reward would be noted too.
void RewardEarned(ThreadLog& log, std::vector<std::shared_ptr<void>>& keep) {
    FullScreenAd::Load(FullScreenAd::Format::Rewarded, "reward", {}, [&log, &keep](auto ad, auto) {
        keep.push_back(ad);
        ad->Show([&log](std::optional<Reward>) { log.Note("cb"); });
    });
}

// The view stays in `keep` after this function returns, because the loaded event may come frames
// later. The handler is added before LoadAd for the same reason as in InterstitialOpened.
void BannerLoaded(ThreadLog& log, std::vector<std::shared_ptr<void>>& keep) {
    auto view = BannerView::Create("banner", AdSize::Banner(), AdPosition::Bottom);
    keep.push_back(view);
    view->OnBannerAdLoaded.Add([&log] { log.Note("cb"); });
    view->LoadAd({});
}

void OverlayLoaded(ThreadLog& log, std::vector<std::shared_ptr<void>>&) {
    NativeOverlayAd::Load("overlay", {}, {}, [&log](auto, auto) { log.Note("cb"); });
}

// Here it is the loader that must outlive the call, as the handler hangs on it. The ad passed to
// the handler is let go at once.
void NativeLoaded(ThreadLog& log, std::vector<std::shared_ptr<void>>& keep) {
    auto loader = NativeAdLoader::Create("native");
    keep.push_back(loader);
    loader->OnNativeAdLoaded.Add([&log](std::shared_ptr<NativeAd>) { log.Note("cb"); });
    loader->LoadAd({});
}

void ConsentUpdated(ThreadLog& log, std::vector<std::shared_ptr<void>>&) {
    ConsentInformation::Update({}, [&log](auto) { log.Note("cb"); });
}

// No Update runs first, so this case tells where the answer arrives and not whether a form
// appeared.
void ConsentFormAnswered(ThreadLog& log, std::vector<std::shared_ptr<void>>&) {
    ConsentForm::LoadAndShowConsentFormIfRequired([&log](auto) { log.Note("cb"); });
}

// One row of the table: `name` becomes the test's suffix, so it has to be unique and made of
// letters, digits or underscores. `expected` is compared with the thread name in the log, "main"
// or "ads-sdk".
struct ThreadCase {
    const char* name;
    Trigger trigger;
    bool raiseOnMain;
    bool startFails;
    // Empty leaves the choice of thread to the simulator. A value overrides it for that one kind
    // of callback.
    std::optional<std::pair<AdsCallback, Delivery>> forced;
    const char* expected;
    friend void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }
};

class CallbackThreadTest : public ads_test::AdsTest, public ::testing::WithParamInterface<ThreadCase> {};

// The order matters: outcomes, start result, forced delivery and the main-thread switch are all in
// place before Initialize, and the trigger runs once the start has answered. With
// LoadForcedToWorker the switch asks for main, the forced Worker wins, and "cb" is expected on
// "ads-sdk".
TEST_P(CallbackThreadTest, ArrivesWhereTheRealSdkWouldOrWhereForced) {
    const ThreadCase& c = GetParam();
    sim->outcomes().SetDefault(LoadOutcome::Fill());
    ShowScript quick;
    quick.closeAfter = Delay::Frames(1);
    sim->outcomes().SetDefaultShow(quick);
    sim->SetStart(!c.startFails, Delay::Now());
    sim->SetConsentScript(
        {ConsentStatus::Required, false, {}, Delay::Now(), ConsentScript::Form::Obtained, {}, Delay::Now()});
    if (c.forced) sim->SetDelivery(c.forced->first, c.forced->second);

    MobileAds::SetRaiseAdEventsOnMainThread(c.raiseOnMain);
    // Atomic because the start callback runs on the SDK thread while this thread polls the flag.
    std::atomic<bool> started{false};
    MobileAds::Initialize([&](auto) { started = true; });
    // The callback ignores its status, so a failed start ends the wait as well. Going on without
    // an answer would make the LoadAfterFailedStart case meaningless, hence ASSERT.
    ASSERT_TRUE(StepUntil([&] { return started.load(); }, 10));

    // Declared before `keep`, so it is destroyed after it: the handlers of kept objects hold a
    // reference to this log.
    ThreadLog log;
    std::vector<std::shared_ptr<void>> keep;
    c.trigger(log, keep);
    // The condition is tested before the first frame, so a callback that has already run costs no
    // frame. On a timeout the journal shows how far the call got.
    ASSERT_TRUE(StepUntil([&] { return log.Has("cb"); }, 10)) << sim->journal().Dump();
    EXPECT_EQ(log.ThreadOf("cb"), c.expected);
}

// Fills ThreadCase::forced; rows that force nothing pass {} there, which is an empty optional.
const std::pair<AdsCallback, Delivery> Force(AdsCallback c, Delivery d) {
    return {c, d};
}

// Rows are best read against their neighbours. An interstitial load goes to "ads-sdk" with the
// switch off, to "main" with it on, and back to "ads-sdk" when the start failed. Forcing beats the
// switch in both directions. The native loader and the two consent calls stay on "ads-sdk"
// although the switch is on.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, CallbackThreadTest,
    ::testing::Values(ThreadCase{"LoadBeforeMainThreadSwitch", LoadInterstitial, false, false, {}, "ads-sdk"},
                      ThreadCase{"LoadWithMainThreadSwitch", LoadInterstitial, true, false, {}, "main"},
                      ThreadCase{"LoadAfterFailedStart", LoadInterstitial, true, true, {}, "ads-sdk"},
                      ThreadCase{"LoadForcedToWorker", LoadInterstitial, true, false,
                                 Force(AdsCallback::FullScreenLoad, Delivery::Worker), "ads-sdk"},
                      ThreadCase{"LoadForcedToMain", LoadInterstitial, false, false,
                                 Force(AdsCallback::FullScreenLoad, Delivery::Main), "main"},
                      ThreadCase{"OpenedWithMainThreadSwitch", InterstitialOpened, true, false, {}, "main"},
                      ThreadCase{
                          "OpenedBeforeMainThreadSwitch", InterstitialOpened, false, false, {}, "ads-sdk"},
                      ThreadCase{"RewardWithMainThreadSwitch", RewardEarned, true, false, {}, "main"},
                      ThreadCase{"BannerLoadedWithMainThreadSwitch", BannerLoaded, true, false, {}, "main"},
                      ThreadCase{"BannerForcedToWorker", BannerLoaded, true, false,
                                 Force(AdsCallback::BannerEvent, Delivery::Worker), "ads-sdk"},
                      ThreadCase{"OverlayLoadedWithMainThreadSwitch", OverlayLoaded, true, false, {}, "main"},
                      ThreadCase{"NativeLoaderStaysOnSdkThread", NativeLoaded, true, false, {}, "ads-sdk"},
                      ThreadCase{"NativeLoaderForcedToMain", NativeLoaded, true, false,
                                 Force(AdsCallback::NativeLoader, Delivery::Main), "main"},
                      ThreadCase{"ConsentUpdateOnSdkThread", ConsentUpdated, true, false, {}, "ads-sdk"},
                      ThreadCase{"ConsentFormOnSdkThread", ConsentFormAnswered, true, false, {}, "ads-sdk"}),
    [](const ::testing::TestParamInfo<ThreadCase>& info) { return info.param.name; });

class ThreadTest : public ads_test::AdsTest {};

TEST_F(ThreadTest, StartCompletesOnTheSdkThreadAndItsFailureTurnsAdEventsToTheWorker) {
    ThreadLog log;
    sim->SetStart(false, Delay::Now());
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    // Before the start the switch alone decides; the same question after the failed start gets
    // Worker.
    EXPECT_EQ(sim->Resolve(AdsCallback::FullScreenEvent), Delivery::Main);
    MobileAds::Initialize(
        [&](std::optional<InitializationStatus> status) { log.Note(status ? "status" : "null"); });
    Step();
    EXPECT_EQ(log.ThreadOf("null"), "ads-sdk");
    EXPECT_EQ(sim->Resolve(AdsCallback::FullScreenEvent), Delivery::Worker);
}

TEST_F(ThreadTest, StartReportsTheAdapterMapAndTheInspectorOpensOnlyOnAStartedSdk) {
    sim->SetAdapters({{"sim.mediation.A", {AdapterState::Ready, "Ready", 5}},
                      {"sim.mediation.B", {AdapterState::NotReady, "Timeout", 3000}}});
    sim->SetStart(true, Delay::Frames(2));
    // A plain variable is enough: it is written before `done` is set and read after `done` is seen
    // true.
    std::optional<InitializationStatus> status;
    std::atomic<bool> done{false};
    MobileAds::Initialize([&](std::optional<InitializationStatus> s) {
        status = s;
        done = true;
    });
    // The start is due in two frames, so the first Step must leave `done` false and the second
    // must set it.
    Step();
    EXPECT_FALSE(done);
    Step();
    ASSERT_TRUE(done && status);
    EXPECT_EQ(status->adapters.at("sim.mediation.B").state, AdapterState::NotReady);
    EXPECT_EQ(status->adapters.at("sim.mediation.B").latencyMillis, 3000);
    // The text holds names and states, not descriptions or latencies: "Timeout" and 3000 are
    // missing for adapter B.
    EXPECT_EQ(status->ToString(), "InitializationStatus{sim.mediation.A: Ready, sim.mediation.B: NotReady}");

    // Three values tell the outcomes apart: 0 no callback yet, 1 opened without an error, 2 an
    // error.
    std::atomic<int> inspector{0};
    MobileAds::OpenAdInspector([&](std::optional<AdError> e) { inspector = e ? 2 : 1; });
    Step();
    EXPECT_EQ(inspector, 1);
}

TEST_F(ThreadTest, TheInspectorReportsAnErrorAfterAFailedStart) {
    sim->SetStart(false, Delay::Now());
    MobileAds::Initialize([](auto) {});
    Step();
    std::atomic<int> inspector{0};
    MobileAds::OpenAdInspector([&](std::optional<AdError> e) { inspector = e ? 2 : 1; });
    Step();
    EXPECT_EQ(inspector, 2);
}

// There is no Step between Load and the check, so the entry can be there only if the callback ran
// before Load returned, on the calling thread.
TEST_F(ThreadTest, InlineDeliveryRunsInsideTheCall) {
    sim->SetDelivery(AdsCallback::FullScreenLoad, Delivery::Inline);
    sim->outcomes().Queue("inter", LoadOutcome::Fill());
    ThreadLog log;
    FullScreenAd::Load(FullScreenAd::Format::Interstitial, "inter", {},
                       [&](auto ad, auto) { log.Note(ad ? "ad" : "none"); });
    EXPECT_EQ(log.Entries(), std::vector<std::string>{"ad@main"});
}

TEST_F(ThreadTest, InlineDeliveryWithADelayRunsOnTheMainThreadBeforeTheDispatcherDrains) {
    sim->SetDelivery(AdsCallback::FullScreenLoad, Delivery::Inline);
    sim->outcomes().Queue("inter", LoadOutcome::Fill(Delay::Frames(2)));
    ThreadLog log;
    // The callback posts a second note to the dispatcher, and the order of the two entries shows
    // which phase of the frame came first.
    FullScreenAd::Load(FullScreenAd::Format::Interstitial, "inter", {}, [&](auto, auto) {
        log.Note("cb");
        world.engine().dispatcher().Post([&] { log.Note("posted"); });
    });
    Step();
    // The fill is due after two frames, so one frame must leave the log empty.
    EXPECT_EQ(log.Size(), 0u);
    Step();
    // Posted from the callback in the frame's first phase, so the same frame's drain runs it.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"cb@main", "posted@main"}));
}

}  // namespace
