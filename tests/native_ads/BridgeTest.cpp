// The bridge to the native-ad plug-in: loads through a fresh client and plug-in controller, the threads the
// answers arrive on, the readers of errors and responses, and the client of a host without the plug-in.
#include <atomic>
#include <mutex>
#include <thread>

#include "NativeAdsWorld.h"
#include "ads/AdmobNativePlatform.h"
#include "ads/DummyNativeClient.h"
#include "platform/sdk/harness/ThreadName.h"
#include "platform/sdk/java/AndroidPlayer.h"

namespace native_ads_test {
namespace {

namespace sdk = engine::sdk::ads;

// What one Load hands back, noted from whatever thread it arrives on.
struct LoadResult {
    // Guards the fields below, because an answer can arrive on the plug-in thread while the test
    // polls Calls() on its own. The tests read the other fields without the lock, which holds
    // because they do so after Calls() has shown the answer, and the callback writes all fields in
    // one locked section.
    std::mutex mutex;
    int calls = 0;
    std::shared_ptr<AdmobNativePlatform> ad;
    std::optional<sdk::LoadAdError> error;
    std::string thread;

    // The returned callback keeps a bare pointer to this object, so a LoadResult has to stay in
    // scope until its load has answered. The tests wait for Calls() before they let it go.
    AdmobNativePlatform::LoadCallback Callback() {
        return [this](std::shared_ptr<AdmobNativePlatform> a, std::optional<sdk::LoadAdError> e) {
            std::lock_guard lock(mutex);
            ++calls;
            ad = std::move(a);
            error = std::move(e);
            thread = engine::sdk::ThreadName::Current();
        };
    }
    // Takes the same non-recursive mutex as the callback. A count above zero therefore means that
    // the ad, the error and the thread name of that answer are already in place.
    int Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// Adds nothing to the world but the suite's name. These tests call Load directly and never start
// the ads manager.
class BridgeTest : public NativeAdsWorld {};

// The callback is checked before a client or a plug-in controller is made, so a null one costs a
// log line and both counts stay at zero.
TEST_F(BridgeTest, LoadWithoutACallbackLogsAndMakesNoClient) {
    AdmobNativePlatform::Load(kVideoUnit, sdk::AdRequest{}, nullptr);
    EXPECT_TRUE(log().Contains("adLoadCallback cannot be null."));
    EXPECT_EQ(rt().controllersCreated(), 0);
    EXPECT_EQ(LiveClients(), 0);
}

TEST_F(BridgeTest, ASuccessArrivesOnTheMainThreadAPassAfterThePluginAndCarriesAnEmptyRequest) {
    // With no delay the plug-in can answer while its thread settles, without a frame being
    // stepped. That lets the test look at the moment between the plug-in's answer and the main
    // thread's pass.
    rt().outcomes().Queue(kVideoUnit, LoadOutcome::Fill(Delay::Now()));
    LoadResult result;
    sdk::AdRequest request;
    request.keywords = {"cars"};  // not passed on: the plug-in always gets an empty request
    AdmobNativePlatform::Load(kVideoUnit, request, result.Callback());
    // No frame has run yet: the controller is made and its loadAd call journalled before Load
    // returns.
    ASSERT_EQ(rt().controllersCreated(), 1);
    auto loadCall = rt().journal().Last("AdmobNativeController.loadAd");
    ASSERT_TRUE(loadCall);
    // The journal writes string arguments with their quotation marks and the request object as its
    // class name, hence the two forms compared here.
    EXPECT_EQ(loadCall->args.at(0), "\"" + kVideoUnit + "\"");
    EXPECT_EQ(loadCall->args.at(1), engine::sdk::java::AndroidPlayer::kAdRequestClass);

    // The plug-in has answered on its thread; the handle waits for the main thread's next pass.
    rt().Settle();
    // Proves that the plug-in has answered. Without this line the zero below would also pass for a
    // load that was still running.
    ASSERT_EQ(rt().journal().Count("proxy NativeAdCallbacks.onAdLoaded"), 1u);
    EXPECT_EQ(result.Calls(), 0);
    Frame();
    EXPECT_EQ(result.Calls(), 1);
    ASSERT_TRUE(result.ad);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.thread, "main");
    EXPECT_TRUE(result.ad->IsAdAvailable());
    // The load's own subscriptions went with its answer.
    EXPECT_EQ(result.ad->client()->OnAdLoaded().Count(), 0u);
    EXPECT_EQ(result.ad->client()->OnAdFailedToLoad().Count(), 0u);
    result.ad->Destroy();
}

TEST_F(BridgeTest, AFailureArrivesOnThePluginThreadAndItsControllerAndClientAreReleased) {
    // The code, the text and the domain are read back below. The delay of one frame keeps the load
    // open long enough to see its controller alive after Load returns.
    rt().outcomes().Queue(kVideoUnit, LoadOutcome::Fail(3, "No fill.", Delay::Frames(1), "sim.plugin"));
    LoadResult result;
    AdmobNativePlatform::Load(kVideoUnit, sdk::AdRequest{}, result.Callback());
    EXPECT_EQ(LiveControllers(), 1);
    ASSERT_TRUE(FrameUntil([&] { return result.Calls() > 0; }));
    // Unlike a success, a failure is not moved to the main thread. A caller's failure branch must
    // therefore not touch state that belongs to the main thread without handing the work over
    // first.
    EXPECT_EQ(result.thread, "native-plugin");
    EXPECT_FALSE(result.ad);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->GetCode(), 3);
    EXPECT_EQ(result.error->GetDomain(), "sim.plugin");
    EXPECT_EQ(result.error->GetMessage(), "No fill.");
    EXPECT_EQ(result.error->ToString(), "No fill.");
    // A plug-in failure carries neither a cause nor a response, and the readers report both as
    // absent.
    EXPECT_FALSE(result.error->GetCause());
    EXPECT_FALSE(result.error->GetResponseInfo());
    // The failed client destroys its controller on the main thread; nothing of the load stays alive.
    Frame(2);
    EXPECT_EQ(PluginCalls("destroyAd"), 1u);
    EXPECT_EQ(rt().journal().Last("AdmobNativeController.destroyAd")->thread, "main");
    EXPECT_EQ(LiveControllers(), 0);
    EXPECT_EQ(LiveClients(), 0);
}

TEST_F(BridgeTest, RetriedFailuresLeaveNoControllerBehind) {
    for (int i = 0; i < 4; ++i) rt().outcomes().Queue(kVideoUnit, LoadOutcome::Fail(3, "No fill."));
    for (int i = 0; i < 4; ++i) {
        // A fresh result for each round, so that the wait below ends with this load's answer and
        // not with the count left by the one before.
        LoadResult result;
        AdmobNativePlatform::Load(kVideoUnit, sdk::AdRequest{}, result.Callback());
        ASSERT_TRUE(FrameUntil([&] { return result.Calls() > 0; }));
        // The answer comes on the plug-in thread but the controller is destroyed on the main
        // thread, so one more frame is needed before the release can be counted.
        Frame();
    }
    // Four loads make four controllers, none reused. This gives the zero below its meaning: they
    // were made and released, not missing from the start.
    EXPECT_EQ(rt().controllersCreated(), 4);
    EXPECT_EQ(LiveControllers(), 0);
}

// Subscribes to the handle's show callbacks, lets a script play a whole show and compares the
// order in which they arrive.
TEST_F(BridgeTest, TheHandleForwardsEveryShowCallbackOnTheMainThreadWithItselfAsSender) {
    LoadResult result;
    // Nothing is queued for the unit, so the world's default outcome applies: a fill after one
    // frame.
    AdmobNativePlatform::Load(kVideoUnit, sdk::AdRequest{}, result.Callback());
    ASSERT_TRUE(FrameUntil([&] { return result.Calls() > 0; }));
    AdmobNativePlatform& ad = *result.ad;
    // Neither vector is locked. That is enough as long as the handlers run on the main thread,
    // which steps the frames and which the check on threads confirms.
    std::vector<std::string> seen;
    std::vector<std::string> threads;
    auto note = [&](std::string name) {
        seen.push_back(std::move(name));
        threads.push_back(engine::sdk::ThreadName::Current());
    };
    sdk::AdValue paid;
    ad.OnAdShow.Add([&] { note("show"); });
    ad.OnVideoStart.Add([&] { note("videoStart"); });
    ad.OnVideoMute.Add([&](AdmobNativePlatform* sender, bool muted) {
        EXPECT_EQ(sender, &ad);
        note(muted ? "muted" : "unmuted");
    });
    ad.OnAdDidRecordImpression.Add([&](AdmobNativePlatform* sender, EmptyEventArgs) {
        EXPECT_EQ(sender, &ad);
        note("impression");
    });
    ad.OnAdPaid.Add([&](sdk::AdValue v) {
        paid = v;
        note("paid");
    });
    ad.OnAdClicked.Add([&] { note("click"); });
    ad.OnAdShowedFullScreenContent.Add([&] { note("fullScreen"); });
    ad.OnAdDismissedFullScreenContent.Add([&] { note("dismissed"); });
    ad.OnAdClosed.Add([&] { note("closed"); });
    // The script has to be queued before Show and under the same layout name, since the plug-in
    // looks up what to play by layout.
    ShowScript s;
    s.video = true;
    s.click = true;
    s.fullScreenAfterClick = true;
    // The amount is in micros, millionths of the currency unit: 4200 stands for 0.0042 EUR. It
    // must come through unscaled.
    s.paidMicros = 4200;
    s.currency = "EUR";
    // The plug-in reports the precision as a number, and the bridge turns 3 into
    // AdValuePrecision::Precise, checked at the end.
    s.precision = 3;
    // The close comes two frames into the show, so the five frames stepped below cover the whole
    // script.
    s.closeAfter = Delay::Frames(2);
    rt().QueueLayoutShow("native_template", s);
    ad.Show("native_template");
    Frame(5);
    // The whole sequence is compared, so a callback that is missing, doubled or out of order fails
    // here.
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "videoStart", "muted", "impression", "paid", "click",
                                              "fullScreen", "dismissed", "closed"}));
    // all_of is true for an empty vector, so this check has weight only together with the one on
    // seen above.
    EXPECT_TRUE(
        std::all_of(threads.begin(), threads.end(), [](const std::string& t) { return t == "main"; }));
    EXPECT_EQ(paid.valueMicros, 4200);
    EXPECT_EQ(paid.currencyCode, "EUR");
    EXPECT_EQ(paid.precision, sdk::AdValuePrecision::Precise);
    ad.Destroy();
}

// A client that has not loaded has no controller behind it. Its readers then answer false or
// nothing, and its commands return without effect, so callers may use them before a load.
TEST_F(BridgeTest, AClientWithoutAControllerAnswersWithoutCallingThePlugin) {
    auto client = std::make_shared<AdmobNativePlatformAndroidClient>();
    EXPECT_FALSE(client->IsAdAvailable());
    EXPECT_FALSE(client->GetResponseInfoClient());
    client->ShowAd("native_template");
    client->WithCountdown(1, 2, 3);
    client->DestroyAd();
    EXPECT_EQ(rt().journal().Count("AdmobNativeController.isAdAvailable"), 0u);
    // Searches the whole journal for the controller's prefix, which also covers the show, the
    // countdown and the destroy called above.
    EXPECT_EQ(rt().journal().Dump().find("AdmobNativeController."), std::string::npos);
}

TEST_F(BridgeTest, ResponseReadersGiveTheTextsAndTheExtrasWithoutMissingValues) {
    struct Case {
        const char* name;
        LoadOutcome outcome;
        std::map<std::string, std::string> extras;
        std::optional<std::string> responseId;
    };
    LoadOutcome withExtras = LoadOutcome::Fill(Delay::Now(), "resp-7");
    withExtras.response->mediationAdapterClassName = "sim.Adapter";
    // A key whose value is missing is dropped by the reader, while an empty text counts as a value
    // and stays. Three entries go in, and the case below expects two back.
    withExtras.response->extras = {{"mediation_group", "g1"}, {"missing", std::nullopt}, {"empty", ""}};
    std::vector<Case> cases = {
        {"extras", withExtras, {{"mediation_group", "g1"}, {"empty", ""}}, "resp-7"},
        {"no extras", LoadOutcome::Fill(Delay::Now(), "resp-8"), {}, "resp-8"},
        {"no response", LoadOutcome::FillWithoutResponse(), {}, std::nullopt},
    };
    for (Case& c : cases) {
        rt().outcomes().Queue(kVideoUnit, c.outcome);
        LoadResult result;
        AdmobNativePlatform::Load(kVideoUnit, sdk::AdRequest{}, result.Callback());
        ASSERT_TRUE(FrameUntil([&] { return result.Calls() > 0; })) << c.name;
        auto info = result.ad->GetResponseInfo();
        // A reader is returned even when the ad has no response. The absence shows in its answers:
        // no id and no extras.
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->GetResponseExtras(), c.extras) << c.name;
        EXPECT_EQ(info->GetResponseId(), c.responseId) << c.name;
        // The adapter readers stay empty in all three cases, even where the response names an
        // adapter class.
        EXPECT_TRUE(info->GetAdapterResponses().empty()) << c.name;
        EXPECT_FALSE(info->GetLoadedAdapterResponseInfo()) << c.name;
        if (c.responseId) {
            EXPECT_EQ(info->GetMediationAdapterClassName(), c.outcome.response->mediationAdapterClassName);
            // The reader keeps the response object it fetched.
            EXPECT_EQ(rt().journal().Count("AdmobNativeController.getResponseInfo"), 1u) << c.name;
        }
        result.ad->Destroy();
        // The count of getResponseInfo calls above is meant for one case, so the journal has to be
        // empty before the next.
        rt().journal().Clear();
    }
}

// A host without the plug-in: no Java side at all.
class NoPluginTest : public NativeAdsWorld {
  protected:
    // The base constructor uses the plug-in to set its default outcome, so it can be removed no
    // earlier than here. From now on rt() must not be called; Frame checks for the plug-in before
    // it does so.
    NoPluginTest() { plugin.reset(); }
};

TEST_F(NoPluginTest, EveryLoadFailsBeforeLoadReturnsAndTheOptionsAreNotImplemented) {
    LoadResult result;
    AdmobNativePlatform::Load(kVideoUnit, sdk::AdRequest{}, result.Callback());
    // No frame has been stepped: without the plug-in the callback runs inside Load itself. A
    // caller must have its own state ready before it calls Load.
    ASSERT_EQ(result.Calls(), 1);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->GetCode(), -1);
    EXPECT_EQ(result.error->GetDomain(), "com.korvath.base.ads.dummy");
    EXPECT_EQ(result.error->GetMessage(), DummyNativeClient::kNotSupported);
    EXPECT_TRUE(log().Contains("DummyNativeClient: Initialized. (Editor Mode)"));
    EXPECT_TRUE(log().Contains(DummyNativeClient::kNotSupported));

    DummyNativeClient dummy;
    // The three options throw std::logic_error, while a plain question such as IsAdAvailable just
    // answers false. Code that sets options has to be prepared for the exception on such a host.
    EXPECT_THROW(dummy.WithCountdown(5, 5, 2), std::logic_error);
    EXPECT_THROW(dummy.WithAutoReload(kVideoUnit, 15), std::logic_error);
    EXPECT_THROW(dummy.WithShowOnLoaded(true), std::logic_error);
    EXPECT_FALSE(dummy.IsAdAvailable());
    // Steps frames with the plug-in gone while the result is still in scope, so that anything
    // queued by the load runs inside this test.
    Frame(2);
}

}  // namespace
}  // namespace native_ads_test
