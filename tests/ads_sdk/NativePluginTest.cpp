// The native-ad plug-in reached through the Java-interop layer, and its callbacks through the proxy.
#include <thread>

#include "AdsTestSupport.h"
#include "platform/sdk/java/AndroidPlayer.h"
#include "platform/sdk/java/JavaObjectRef.h"
#include "platform/sdk/java/JavaProxy.h"
#include "platform/sdk/java/ScriptedJavaObject.h"
#include "platform/sdk/nativead/NativeAdPlugin.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::java;
using namespace engine::sdk::nativead;

// The game's side of the callback interface: notes each callback with its arguments and thread.
class Callbacks : public JavaProxy {
  public:
    // The proxy presents itself under the plug-in's own interface name. The controller's
    // constructor depends on it: an object of another class makes it throw, as a later test shows.
    Callbacks() : JavaProxy(PluginRuntime::kCallbacksInterface) {}
    // Writes one entry per callback as method(arguments)@thread, for example
    // onVideoMute(true)@native-plugin. It runs on whatever thread delivers the callback, so it
    // holds the lock for as long as it touches calls_ and error_.
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
        std::lock_guard lock(mutex_);
        std::string text = method + "(";
        for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i].Text();
        calls_.push_back(text + ")@" + ThreadName::Current());
        // Keeps the error object alive past the callback, so that a test can query it later from
        // its own thread. at(0) throws if the failure came without an argument.
        if (method == "onAdFailedToLoad") error_ = args.at(0).AsObject();
        return {};
    }
    // Hands out a copy made under the lock, so the caller can walk through it while further
    // callbacks arrive.
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Cuts each entry at its first bracket, which leaves the bare method name. It takes no lock
    // itself: Calls() does, and std::mutex must not be locked twice by one thread.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& c : Calls()) out.push_back(c.substr(0, c.find('(')));
        return out;
    }
    // Gives the error of the latest failure. Clear() empties only the list of calls, so an error
    // noted before it is still returned here.
    JavaObjectRef Error() {
        std::lock_guard lock(mutex_);
        return JavaObjectRef(error_);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> calls_;
    std::shared_ptr<JavaObject> error_;
};

class NativePluginTest : public ::testing::Test {
  protected:
    // A unit without a queued outcome fills, so a test queues one only where the timing, the
    // failure or the response matters.
    void SetUp() override { plugin->outcomes().SetDefault(LoadOutcome::Fill()); }
    // Settle follows every single frame, because callbacks arrive on the plug-in's own thread and
    // the tests read them as soon as Step returns.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            plugin->Settle();
        }
    }
    // What the game's bridge does: the activity, an empty request from the builder, a controller with the
    // proxy, then "loadAd".
    JavaObjectRef Load(const std::string& unit) {
        auto activity = AndroidPlayer::CurrentActivity();
        auto request = AndroidPlayer::NewEmptyAdRequest();
        auto controller = JavaObjectRef::New(PluginRuntime::kControllerClass, activity.get(), callbacks);
        controller.Call("loadAd", unit, request.get());
        // Each controller made here shares the fixture's one proxy, so two loads in a test write
        // to the same list. The caller has to end with destroyAd.
        return controller;
    }

    // The order of these members matters: the plug-in is built on the world's engine, and since
    // members are destroyed in reverse, it goes before that engine does.
    testing_support::TestWorld world;
    NativeAdPlugin plugin{world.engine()};
    std::shared_ptr<Callbacks> callbacks = std::make_shared<Callbacks>();
};

TEST_F(NativePluginTest, ALoadAnswersOnceOnThePluginThroughTheProxy) {
    plugin->outcomes().Queue("unit", LoadOutcome::Fill(Delay::Frames(1)));
    auto controller = Load("unit");
    // The fill is one frame away, so right after the load call nothing is available yet.
    EXPECT_FALSE(controller.Call<bool>("isAdAvailable"));
    // One frame would be enough for the answer; the other four would bring a second one to light.
    Step(5);
    EXPECT_EQ(callbacks->Calls(), std::vector<std::string>{"onAdLoaded()@native-plugin"});
    EXPECT_TRUE(controller.Call<bool>("isAdAvailable"));
    EXPECT_EQ(plugin->journal().Last("proxy NativeAdCallbacks.onAdLoaded")->thread, "native-plugin");
    controller.Call("destroyAd");
}

TEST_F(NativePluginTest, AFailureHandsAnErrorObjectWithCodeDomainAndMessage) {
    plugin->outcomes().Queue("unit", LoadOutcome::Fail(3, "No fill.", Delay::Frames(2), "sim.ads.sdk"));
    auto controller = Load("unit");
    Step(2);
    // An ASSERT, because the lines below call into the error object, which is there only if the
    // failure was delivered.
    ASSERT_EQ(callbacks->Names(), std::vector<std::string>{"onAdFailedToLoad"});
    auto error = callbacks->Error();
    EXPECT_EQ(error.Call<std::int32_t>("getCode"), 3);
    EXPECT_EQ(error.Call<std::string>("getDomain"), "sim.ads.sdk");
    EXPECT_EQ(error.Call<std::string>("getMessage"), "No fill.");
    EXPECT_FALSE(controller.Call<bool>("isAdAvailable"));
    EXPECT_TRUE(controller.Call<JavaObjectRef>("getResponseInfo").IsNull());
    controller.Call("destroyAd");
}

TEST_F(NativePluginTest,
       TheTemplateUserPlaysEveryShowCallbackWithTypedArgumentsAndClosesWithOnAdClosedAlone) {
    ShowScript s;
    s.video = true;
    s.click = true;
    // The callback passes these three in another order and with Java types: precision 2 as an int,
    // then 2500 as a long (2500L), then the currency.
    s.paidMicros = 2500;
    s.currency = "EUR";
    s.precision = 2;
    s.closeAfter = Delay::Frames(2);
    plugin->QueueLayoutShow("native_template", s);
    auto controller = Load("unit");
    Step();
    // Drops onAdLoaded, so that the expected list starts with the show.
    callbacks->Clear();
    controller.Call("showAd", "native_template");
    // The show call itself uses the ad up: it is unavailable before a single frame has passed.
    EXPECT_FALSE(controller.Call<bool>("isAdAvailable"));
    Step(3);
    // The script never mentions the impression or the paid event, so both come from its defaults.
    // Comparing the whole list also proves that the close is last and has no other closing
    // callback beside it.
    EXPECT_EQ(callbacks->Calls(), (std::vector<std::string>{
                                      "onAdShow()@native-plugin",
                                      "onVideoStart()@native-plugin",
                                      "onVideoMute(true)@native-plugin",
                                      "onVideoPlay()@native-plugin",
                                      "onAdDidRecordImpression()@native-plugin",
                                      "onPaidEvent(2, 2500L, \"EUR\")@native-plugin",
                                      "onAdClicked()@native-plugin",
                                      "onVideoPause()@native-plugin",
                                      "onVideoEnd()@native-plugin",
                                      "onAdClosed()@native-plugin",
                                  }));
    EXPECT_FALSE(controller.Call<bool>("isAdAvailable"));
    controller.Call("destroyAd");
}

TEST_F(NativePluginTest, AClickCanOpenFullScreenContentDismissedBeforeTheClose) {
    ShowScript s;
    // Both are on unless switched off; without them the list holds only the show, the click chain
    // and the close.
    s.impression = false;
    s.paid = false;
    s.click = true;
    s.fullScreenAfterClick = true;
    s.closeAfter = Delay::Frames(1);
    plugin->QueueLayoutShow("native_banner", s);
    auto controller = Load("unit");
    Step();
    callbacks->Clear();
    controller.Call("showAd", "native_banner");
    Step(2);
    EXPECT_EQ(callbacks->Names(),
              (std::vector<std::string>{"onAdShow", "onAdClicked", "onAdShowedFullScreenContent",
                                        "onAdDismissedFullScreenContent", "onAdClosed"}));
    controller.Call("destroyAd");
}

TEST_F(NativePluginTest, TheBannerAndOpeningRectangleStayUntilDestroyed) {
    // The layout name doubles as the unit id. No script is set for either layout, so this checks
    // how they behave on their own.
    for (const char* layout : {"native_banner", "native_mrec_open"}) {
        callbacks->Clear();
        auto controller = Load(layout);
        Step();
        controller.Call("showAd", std::string(layout));
        // 600 frames are 10 s at 60 frames a second, and the ad must still be on screen after
        // them.
        Step(600);
        auto names = callbacks->Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "onAdClosed"), 0) << layout;
        // Index 0 is onAdLoaded, since the list was cleared before the load and not after it.
        EXPECT_EQ(names.at(1), "onAdShow") << layout;
        controller.Call("destroyAd");
    }
}

TEST_F(NativePluginTest, WithCountdownTakesThreeFloatsInOrderAndHoldsTheCloseBackForTheNextShowOnly) {
    ShowScript s;
    s.impression = false;
    s.paid = false;
    s.video = false;
    s.closeAfter = Delay::GameSeconds(1);
    // Set for the layout rather than queued for one show, because both shows of this test play it.
    plugin->SetLayoutScript("native_template", s);
    auto controller = Load("unit");
    Step();
    EXPECT_THROW(controller.Call("withCountdown", 5.0, 5.0, 2.0), JavaException);  // doubles do not match
    controller.Call("withCountdown", 1.0f, 2.0f, 0.5f);
    EXPECT_EQ(plugin->journal().Last("AdmobNativeController.withCountdown")->args,
              (std::vector<std::string>{"1f", "2f", "0.5f"}));
    callbacks->Clear();
    controller.Call("showAd", "native_template");
    Step(200);  // 3.33 s
    EXPECT_EQ(callbacks->Names().back(), "onAdShow");
    // 200 + 12 = 212 frames are 3.53 s, just past the limit, so a close held back much longer
    // would fail here as well.
    Step(12);  // past 3.5 s: 1 + 2 + 0.5
    EXPECT_EQ(callbacks->Names().back(), "onAdClosed");
    controller.Call("destroyAd");

    // A second load and show without a countdown closes after the user's own second.
    auto next = Load("unit");
    Step();
    callbacks->Clear();
    next.Call("showAd", "native_template");
    // 60 frames make up the one second and one more is slack. A countdown left over from the first
    // controller would hold the close back until about frame 210.
    Step(61);
    EXPECT_EQ(callbacks->Names().back(), "onAdClosed");
    next.Call("destroyAd");
}

TEST_F(NativePluginTest, ResponseInfoAndItsExtrasBundleReadBackThroughTheInterop) {
    LoadOutcome fill = LoadOutcome::Fill(Delay::Now(), "resp-9");
    fill.response->mediationAdapterClassName = "sim.Adapter";
    // The nullopt entry is a key whose value is null on the Java side; it has to come back as
    // nullopt and not as some string.
    fill.response->extras = {{"a", "1"}, {"empty", ""}, {"missing", std::nullopt}};
    plugin->outcomes().Queue("unit", fill);
    auto controller = Load("unit");
    Step();
    auto info = controller.Call<JavaObjectRef>("getResponseInfo");
    ASSERT_FALSE(info.IsNull());
    EXPECT_EQ(info.Call<std::string>("getResponseId"), "resp-9");
    EXPECT_EQ(info.Call<std::string>("getMediationAdapterClassName"), "sim.Adapter");
    EXPECT_NE(info.Call<std::string>("toString").find("resp-9"), std::string::npos);
    auto bundle = info.Call<JavaObjectRef>("getExtras");
    std::map<std::string, std::optional<std::string>> read;
    // Takes the way Java code would: the key set, its elements as an array of objects, then
    // toString for each key. Reading getString as an optional keeps a null value apart from a
    // string, and collecting into a map makes the order of the keys irrelevant.
    for (const auto& key : bundle.Call<JavaObjectRef>("keySet").Call<std::vector<JavaObjectRef>>("toArray")) {
        std::string k = key.Call<std::string>("toString");
        read[k] = bundle.Call<std::optional<std::string>>("getString", k);
    }
    EXPECT_EQ(read, fill.response->extras);
    controller.Call("destroyAd");
    EXPECT_TRUE(controller.Call<JavaObjectRef>("getResponseInfo").IsNull());
}

TEST_F(NativePluginTest, DestroyStopsPendingCallbacksAndLetsGoOfTheProxy) {
    plugin->outcomes().Queue("unit", LoadOutcome::Fill(Delay::Frames(3)));
    auto controller = Load("unit");
    Step();
    std::weak_ptr<Callbacks> weak = callbacks;
    // Gives up the fixture's own reference, which leaves the controller's side as the owner. From
    // here on callbacks is null and must not be used in this test.
    callbacks.reset();
    EXPECT_FALSE(weak.expired());  // the controller holds it, as the Java side would
    controller.Call("destroyAd");
    EXPECT_TRUE(weak.expired());
    Step(5);
    // The proxy is gone and cannot be asked, so the journal has to show that the fill due in the
    // third frame was not delivered, although six frames have passed since the load.
    EXPECT_EQ(plugin->journal().Count("proxy NativeAdCallbacks.onAdLoaded"), 0u);
    // Calls after destroy still reach the controller and answer as a destroyed ad.
    EXPECT_FALSE(controller.Call<bool>("isAdAvailable"));
    controller.Call("showAd", "native_template");
}

TEST_F(NativePluginTest, DestroyThrowsForTheChosenUnitAsAJavaException) {
    plugin->ThrowOnDestroy("bad");
    auto controller = Load("bad");
    Step();
    // The refused destroy leaves the ad alive and available. ThrowOnDestroy covered just that one
    // call, so the second destroy goes through.
    EXPECT_THROW(controller.Call("destroyAd"), JavaException);
    EXPECT_TRUE(controller.Call<bool>("isAdAvailable"));
    EXPECT_NO_THROW(controller.Call("destroyAd"));
}

TEST_F(NativePluginTest, ANeverAnsweredLoadLandsWhenReleasedEvenAfterTheCallerGaveUp) {
    plugin->outcomes().Queue("unit", LoadOutcome::Never());
    auto controller = Load("unit");
    Step(400);
    EXPECT_TRUE(callbacks->Calls().empty());
    // Releasing only makes the answer due; the Step after it delivers it. As this outcome carries
    // nothing else to release, it lands as a fill.
    plugin->outcomes().ReleaseHeld("unit");
    Step();
    EXPECT_EQ(callbacks->Names(), std::vector<std::string>{"onAdLoaded"});
    controller.Call("destroyAd");
}

TEST_F(NativePluginTest, CallbacksCanBeForcedToTheMainThreadOneByOne) {
    // Moves this one callback only. The failure stays on the plug-in's thread, as the thread names
    // at the end of the two entries show.
    plugin->SetDelivery("onAdLoaded", Delivery::Main);
    plugin->outcomes().Queue("u2", LoadOutcome::Fail(1, "x"));
    auto a = Load("u1");
    auto b = Load("u2");
    Step();
    // Two threads: which one reports first is not fixed.
    auto calls = callbacks->Calls();
    // Sorted by text, onAdFailedToLoad comes before onAdLoaded, whichever thread was first.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"onAdFailedToLoad(sim.ads.LoadAdError)@native-plugin",
                                               "onAdLoaded()@main"}));
    a.Call("destroyAd");
    b.Call("destroyAd");
}

TEST_F(NativePluginTest, TheControllerRefusesAnythingButTheActivityAndTheCallbackInterface) {
    auto activity = AndroidPlayer::CurrentActivity();
    auto stranger = std::make_shared<ScriptedJavaObject>("demo.Other");
    EXPECT_THROW(JavaObjectRef::New(PluginRuntime::kControllerClass, activity.get(), stranger),
                 JavaException);
    EXPECT_THROW(JavaObjectRef::New(PluginRuntime::kControllerClass, stranger, callbacks), JavaException);
    auto controller = JavaObjectRef::New(PluginRuntime::kControllerClass, activity.get(), callbacks);
    // Arguments are checked by their type when the call is made: the stranger is a Java object but
    // no request, and 3 is not a layout name.
    EXPECT_THROW(controller.Call("loadAd", "unit", stranger), JavaException);  // not an ad request
    EXPECT_THROW(controller.Call("showAd", 3), JavaException);
    // The two refused constructions do not count; only the controller made with both right
    // arguments does.
    EXPECT_EQ(plugin->controllersCreated(), 1);
    controller.Call("destroyAd");
}

TEST_F(NativePluginTest, AnUnknownLayoutShowsNothing) {
    auto controller = Load("unit");
    Step();
    controller.Call("showAd", "native_fullscreen");
    Step(5);
    EXPECT_EQ(callbacks->Names(), std::vector<std::string>{"onAdLoaded"});
    // A show that found no layout does not use the ad up: it stays available, no show callback
    // comes, and the log names the layout.
    EXPECT_TRUE(controller.Call<bool>("isAdAvailable"));
    EXPECT_TRUE(world.log().ContainsFragment("unknown layout native_fullscreen"));
    controller.Call("destroyAd");
}

}  // namespace
