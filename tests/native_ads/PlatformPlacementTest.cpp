// The plug-in native placement and its show builder: what Execute stores and shows, the video and banner
// shortcuts, the automatic reload, the close and hide paths, failures and their retries, and the answers
// of superseded loads.
#include "NativeAdsWorld.h"
#include "ads/NativePlatformShowBuilder.h"
#include "platform/sdk/harness/ThreadName.h"

namespace native_ads_test {
namespace {

class PlatformPlacementTest : public NativeAdsWorld {
  protected:
    // Loads the placement of an order and waits for the ad.
    void LoadAndWait(PlacementOrder order) {
        manager->LoadNativePlatform(order);
        // The orders count from One while the list counts from zero, so One is the entry at index
        // 0. An order below One or past the list makes at() throw.
        auto* p = network->nativePlatformList.at(static_cast<int>(order) - 1).get();
        ASSERT_TRUE(FrameUntil([&] { return p->Status() == AdsEvents::LoadAvailable; })) << Lines();
    }
    // Lines of the log that start with a text.
    int LinesStartingWith(const std::string& prefix) {
        int n = 0;
        for (const auto& l : log().AllLines())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Counts revenue reports by the fixed start of their log line, as the rest of the line depends
    // on the ad.
    int Revenues() { return LinesStartingWith("AdsManager------: LogImpressionData: "); }

    // The actions below capture the fixture and add to these counters, so the same action can be
    // given to several requests and its runs are summed.
    int shows = 0, closes = 0, dismissals = 0;
    std::function<void()> onShow = [this] { ++shows; };
    std::function<void()> onClose = [this] { ++closes; };
    std::function<void()> onDismissed = [this] { ++dismissals; };
};

// ShowNativePlatform just prepares a request. The options are stored and the show made by the
// first Execute, and a further Execute on the same builder does nothing.
TEST_F(PlatformPlacementTest, OnlyTheFirstExecuteStoresAndShows) {
    StartWithPlugin();
    rt().SetLayoutScript("native_template", StayingShow());
    LoadAndWait(PlacementOrder::One);
    auto builder =
        manager->ShowNativePlatform(PlacementOrder::One, "Default", "native_template", onShow, onClose);
    ASSERT_TRUE(builder);
    // The ad is loaded and three frames pass, so a show started by the builder's creation alone
    // would be seen here.
    Frame(3);
    EXPECT_EQ(PluginCalls("showAd"), 0u);
    EXPECT_FALSE(log().ContainsFragment("Stored configs"));

    builder->Execute();
    builder->Execute();
    Frame(4);
    EXPECT_EQ(PluginCalls("showAd"), 1u);
    // The empty brackets mean that no option was set. The line is logged for them too, and once
    // for the two Execute calls.
    EXPECT_EQ(log().Count("[Admob_NativePlatform] Stored configs: []"), 1);
    EXPECT_EQ(log().Count("LoadAds: " + kVideoUnit), 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Video()->Status(), AdsEvents::ShowSuccess);
}

TEST_F(PlatformPlacementTest, TheBuilderIgnoresInvalidOptionsAndStoresTheOthers) {
    StartWithPlugin();
    struct Case {
        const char* name;
        std::function<void(NativePlatformShowBuilder&)> options;
        const char* stored;
        const char* warning;
    };
    // A countdown needs a length above zero, while its two delays may be zero: (0, 5, 0) is stored
    // and (1, 0, 1) is ignored. An invalid option drops itself alone, so in the third case
    // ShowOnLoaded survives the refused reload.
    std::vector<Case> cases = {
        {"zero initial delay and close delay", [](auto& b) { b.WithCountdown(0, 5, 0); },
         "[Admob_NativePlatform] Stored configs: [Countdown(0s,5s,0s)]", nullptr},
        {"no countdown duration", [](auto& b) { b.WithCountdown(1, 0, 1); },
         "[Admob_NativePlatform] Stored configs: []",
         "[NativePlatformShowBuilder] Invalid countdown timings. Configuration ignored."},
        {"no reload interval", [](auto& b) { b.WithAutoReload(0).WithShowOnLoaded(true); },
         "[Admob_NativePlatform] Stored configs: [ShowOnLoaded(True)]",
         "[NativePlatformShowBuilder] Invalid auto-reload config. Interval must be > 0."},
        {"every option",
         [](auto& b) { b.WithCountdown(1, 2, 0.5f).WithAutoReload(7.5f).WithShowOnLoaded(false); },
         "[Admob_NativePlatform] Stored configs: [Countdown(1s,2s,0.5s), AutoReload(7.5s)]", nullptr},
    };
    for (const Case& c : cases) {
        // The stored line of one case would satisfy a check of the next, so the log is emptied
        // first.
        log().Clear();
        // Nothing has been loaded for this placement. Execute stores the options all the same,
        // before it matters whether an ad can be shown.
        auto builder = manager->ShowNativePlatform(PlacementOrder::Three, "Default", "native_mrec_open");
        c.options(*builder);
        builder->Execute();
        EXPECT_TRUE(log().Contains(c.stored)) << c.name << "\n" << Lines();
        if (c.warning) {
            EXPECT_TRUE(log().Contains(c.warning)) << c.name;
        }
    }
}

TEST_F(PlatformPlacementTest, TheVideoShowsWithItsCountdownAndADismissalHidesIt) {
    StartWithPlugin();
    ShowScript s = ClosingShow(30);
    s.click = true;
    s.fullScreenAfterClick = true;
    // Replaces the 30 seconds given to ClosingShow above: the show ends after one.
    s.closeAfter = Delay::GameSeconds(1);
    rt().QueueLayoutShow("native_template", s);
    LoadAndWait(PlacementOrder::One);
    // The field named for the countdown's length is the initial delay, the one named for the delay before it
    // the countdown's length.
    manager->adsConfigs.nativeVideoCountdownTimerDuration = 1;
    // The three timings differ from each other, so a swapped pair would show both in the stored
    // text and in the arguments the plug-in receives.
    manager->adsConfigs.nativeVideoDelayBeforeCountdown = 2;
    manager->adsConfigs.nativeVideoCloseClickableDelay = 0.5f;
    // The shortcut needs no Execute from the caller. The stored line and the plug-in's countdown
    // call can be checked directly after it returns.
    manager->ShowNativeVideoPlatform(PlacementOrder::One, "Default", "native_template", onShow, onClose,
                                     onDismissed);
    EXPECT_TRUE(log().Contains("[Admob_NativePlatform] Stored configs: [Countdown(1s,2s,0.5s)]"));
    auto countdown = rt().journal().Last("AdmobNativeController.withCountdown");
    ASSERT_TRUE(countdown);
    // The journal writes floats with a trailing f, in the order initial delay, length, close
    // delay.
    EXPECT_EQ(countdown->args, (std::vector<std::string>{"1f", "2f", "0.5f"}));
    ASSERT_TRUE(FrameUntil([&] { return dismissals > 0; }));
    EXPECT_EQ(shows, 1);
    // The dismissal runs the caller's action, then hides: the ad destroyed, the close path, a new load.
    Frame(3);
    EXPECT_GE(PluginCalls("destroyAd"), 1u);
    EXPECT_GE(closes, 1);
    EXPECT_EQ(dismissals, 1);
    ASSERT_TRUE(FrameUntil([&] { return Video()->Status() == AdsEvents::LoadAvailable; }));
    // One live controller belongs to the newly loaded ad; the one of the shown ad must have been
    // released.
    EXPECT_EQ(LiveControllers(), 1);
}

TEST_F(PlatformPlacementTest, TheShowEffectsRunOnTheMainThreadOnePassAfterTheBridgeDeliversThem) {
    StartWithPlugin();
    rt().SetLayoutScript("native_mrec_open", StayingShow());
    LoadAndWait(PlacementOrder::Three);
    // Frame numbers are not negative, so -1 means that the event has not happened yet.
    long long shownAt = -1, proxyAt = -1;
    std::string thread;
    auto* open = network->nativePlatformList.at(2).get();
    // Listens at the handle itself, beside the placement's own subscription, to note the frame in
    // which the bridge delivers the show. This is possible only after the load, when the placement
    // holds an ad.
    open->_nativePlatformAd->OnAdShow.Add([&] { proxyAt = engine::Time::frameCount(); });
    manager
        ->ShowNativePlatform(PlacementOrder::Three, "Default", "native_mrec_open",
                             [&] {
                                 shownAt = engine::Time::frameCount();
                                 thread = engine::sdk::ThreadName::Current();
                             })
        ->Execute();
    ASSERT_TRUE(FrameUntil([&] { return shownAt >= 0; }));
    EXPECT_EQ(thread, "main");
    // The frame is strictly later: the placement queues the effects of a show for the main
    // thread's next pass instead of running them inside the bridge's callback.
    EXPECT_GT(shownAt, proxyAt);
    EXPECT_EQ(open->Status(), AdsEvents::ShowSuccess);
}

// A request during a show is turned away, but not without trace: its position and layout replace
// the stored ones, while the actions of the running show stay in place.
TEST_F(PlatformPlacementTest, AShowWhileShowingKeepsTheCallbacksButTakesPositionAndLayout) {
    StartWithPlugin();
    rt().SetLayoutScript("native_banner", StayingShow());
    LoadAndWait(PlacementOrder::Two);
    manager->ShowNativePlatform(PlacementOrder::Two, "first", "native_banner", onShow, onClose)->Execute();
    ASSERT_TRUE(FrameUntil([&] { return BannerPlatform()->Status() == AdsEvents::ShowSuccess; }));
    int otherCloses = 0;
    manager
        ->ShowNativePlatform(PlacementOrder::Two, "second", "native_template", nullptr,
                             [&] { ++otherCloses; })
        ->Execute();
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_NativePlatform is showing --> return"));
    EXPECT_EQ(BannerPlatform()->position, "second");
    EXPECT_EQ(BannerPlatform()->_layoutName, "native_template");
    manager->HideNativePlatform(PlacementOrder::Two);
    Frame(3);
    // The hide runs the close action of the first request. The second request's action was never
    // taken over, so its counter stays at zero.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(otherCloses, 0);
}

TEST_F(PlatformPlacementTest, ASecondAcceptedShowRunsTheCloseAndSendsTheRevenueOnce) {
    StartWithPlugin();
    rt().SetLayoutScript("native_template", ClosingShow(1));
    LoadAndWait(PlacementOrder::One);
    // The plug-in shows nothing for a layout it does not know, so the ad stays ready for the next request.
    manager->ShowNativePlatform(PlacementOrder::One, "Default", "native_unknown", onShow, onClose)->Execute();
    Frame(2);
    ASSERT_EQ(Video()->Status(), AdsEvents::LoadAvailable);
    // The first request was accepted and its ad not used up. The second request therefore goes to
    // the same ad, on which the first has already left its subscriptions.
    ASSERT_TRUE(Video()->IsAdsReady());
    manager->ShowNativePlatform(PlacementOrder::One, "Default", "native_template", onShow, onClose)
        ->Execute();
    ASSERT_TRUE(FrameUntil([&] { return closes > 0; }));
    // Gives a doubled close or revenue report time to arrive. If the subscriptions of both
    // requests were active, the counts below would be two.
    Frame(5);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Revenues(), 1);
}

// Follows one banner through three shows and a hide. Each show starts a 15 second wait, after
// which a new ad loads behind the visible one and takes its place; the hide ends this cycle.
TEST_F(PlatformPlacementTest, TheBannerShowsOnceLoadedAndIsReplacedByItsReloadUntilHidden) {
    StartWithPlugin();
    rt().SetLayoutScript("native_banner", StayingShow());
    // Nothing is loaded yet. The request starts the load itself and the banner shows when the ad
    // arrives, with no second call.
    manager->ShowNativeBannerPlatform(PlacementOrder::Two, "Default", "native_banner", onShow, onClose);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_NativePlatform is not ready --> Load Ads"));
    ASSERT_TRUE(FrameUntil([&] { return shows == 1; }));
    EXPECT_EQ(PluginCalls("loadAd"), 1u);

    // 15 s of game time after the show, the next ad loads while the first stays; it replaces the first.
    Seconds(14.5);
    EXPECT_EQ(PluginCalls("loadAd"), 1u);
    Seconds(1);
    EXPECT_EQ(PluginCalls("loadAd"), 2u);
    ASSERT_TRUE(FrameUntil([&] { return shows == 2; }));
    // The destroyed ad is the first banner, which is released when its successor takes over, so
    // one controller remains alive.
    EXPECT_EQ(PluginCalls("destroyAd"), 1u);
    EXPECT_EQ(PluginCalls("showAd"), 2u);
    EXPECT_EQ(LiveControllers(), 1);
    // And again 15 s after that show.
    Seconds(15.5);
    EXPECT_EQ(PluginCalls("loadAd"), 3u);
    ASSERT_TRUE(FrameUntil([&] { return shows == 3; }));

    // A hide runs the close path and loads again, but the loaded ad is no longer shown.
    manager->HideNativePlatform(PlacementOrder::Two);
    // The close action is queued for the main thread, so frames have to pass before it can be
    // counted.
    Frame(2);
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(FrameUntil([&] { return BannerPlatform()->Status() == AdsEvents::LoadAvailable; }));
    // Twenty seconds exceed the reload interval. If the hide had left the automatic show or reload
    // running, a fourth show would appear here.
    Seconds(20);
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(PluginCalls("showAd"), 3u);
    EXPECT_EQ(BannerPlatform()->Status(), AdsEvents::LoadAvailable);
    // The next request shows that ad.
    manager->ShowNativePlatform(PlacementOrder::Two, "Default", "native_banner", onShow, onClose)->Execute();
    ASSERT_TRUE(FrameUntil([&] { return shows == 4; }));
}

TEST_F(PlatformPlacementTest, TheAutomaticReShowDropsTheDismissedAction) {
    StartWithPlugin();
    // The scripts are used in the order they are queued: the first show stays until the reload
    // replaces it, and the re-show is clicked, opens full screen content and closes after a
    // second.
    rt().QueueLayoutShow("native_banner", StayingShow());
    ShowScript clicked = ClosingShow(1);
    clicked.click = true;
    clicked.fullScreenAfterClick = true;
    rt().QueueLayoutShow("native_banner", clicked);
    manager->ShowNativeBannerPlatform(PlacementOrder::Two, "Default", "native_banner", onShow, onClose,
                                      onDismissed);
    ASSERT_TRUE(FrameUntil([&] { return shows == 2; }));  // the first show, then the re-show after the reload
    // The close action is carried over to the automatic re-show, in contrast to the dismissed one.
    ASSERT_TRUE(FrameUntil([&] { return closes == 1; }));
    // The plug-in did report a dismissal, so the zero below means that the placement had no action
    // left to run, not that nothing was dismissed.
    EXPECT_EQ(rt().journal().Count("proxy NativeAdCallbacks.onAdDismissedFullScreenContent"), 1u);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(PlatformPlacementTest, GivingUpOnFailuresRetriesAfter30SecondsButGivingUpOnTimeOutsDoesNot) {
    // A limit of one allows the first load and one retry. Two queued failures therefore use up the
    // attempts and bring the placement to LoadNotAvailable after two loadAd calls.
    StartWithPlugin(/*autoReLoadMax=*/1);
    for (int i = 0; i < 2; ++i) rt().outcomes().Queue(kVideoUnit, LoadOutcome::Fail(3, "No fill."));
    manager->LoadNativePlatform(PlacementOrder::One);
    ASSERT_TRUE(FrameUntil([&] { return Video()->Status() == AdsEvents::LoadNotAvailable; }));
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_NativePlatform ad failed to load with error : No fill."));
    EXPECT_EQ(PluginCalls("loadAd"), 2u);
    // The pause is 30 seconds long: nothing at 29.5 seconds, the third load at 30.5. No failure is
    // queued any more, so that load gets the default fill.
    Seconds(29.5);
    EXPECT_EQ(PluginCalls("loadAd"), 2u);
    Seconds(1);
    EXPECT_EQ(PluginCalls("loadAd"), 3u);
    ASSERT_TRUE(FrameUntil([&] { return Video()->Status() == AdsEvents::LoadAvailable; }));

    // Both attempts stay unanswered, and the placement gives up through its own time-out instead
    // of through an error from the plug-in.
    for (int i = 0; i < 2; ++i) rt().outcomes().Queue(kBannerUnit, LoadOutcome::Never());
    manager->LoadNativePlatform(PlacementOrder::Two);
    ASSERT_TRUE(FrameUntil([&] { return BannerPlatform()->Status() == AdsEvents::LoadNotAvailable; }));
    const std::size_t loads = rt().journal().Count("AdmobNativeController.loadAd");
    // Longer than the 30 seconds after which the failures above were retried, so a retry would
    // show as an additional load.
    Seconds(40);
    EXPECT_EQ(rt().journal().Count("AdmobNativeController.loadAd"), loads);
    EXPECT_EQ(BannerPlatform()->Status(), AdsEvents::LoadNotAvailable);
    // The plug-in answers every load in the end: the answer of the superseded load is destroyed, the latest
    // load's ad is taken.
    const std::size_t destroyed = PluginCalls("destroyAd");
    // Both held loads are answered now, after the placement has given up. The first had been
    // superseded by its retry, which accounts for the one additional destroy call below.
    EXPECT_EQ(rt().outcomes().ReleaseHeld(kBannerUnit), 2u);
    Frame(4);
    EXPECT_EQ(PluginCalls("destroyAd"), destroyed + 1);
    // The latest load still counts after its time-out: its ad arrives late and makes the placement
    // available again.
    EXPECT_EQ(BannerPlatform()->Status(), AdsEvents::LoadAvailable);
}

TEST_F(PlatformPlacementTest, ALateAnswerOfASupersededLoadIsDestroyed) {
    StartWithPlugin();
    // Just the first load is held back. The retry finds nothing queued and takes the default fill.
    rt().outcomes().Queue(kVideoUnit, LoadOutcome::Never());
    manager->LoadNativePlatform(PlacementOrder::One);
    // The time-out, then the retry's ad.
    ASSERT_TRUE(FrameUntil([&] { return Video()->Status() == AdsEvents::LoadAvailable; }));
    EXPECT_EQ(PluginCalls("loadAd"), 2u);
    // Answers the first load while the placement already holds the retry's ad. The late ad must be
    // destroyed without disturbing the one that is ready.
    EXPECT_EQ(rt().outcomes().ReleaseHeld(kVideoUnit), 1u);
    Frame(4);
    EXPECT_EQ(PluginCalls("destroyAd"), 1u);
    // Two controllers were made and one destroyed; the one left belongs to the ad that IsAdsReady
    // reports.
    EXPECT_EQ(LiveControllers(), 1);
    EXPECT_EQ(Video()->Status(), AdsEvents::LoadAvailable);
    EXPECT_TRUE(Video()->IsAdsReady());
}

TEST_F(PlatformPlacementTest, HidingWithNothingShownStillRunsTheClosePath) {
    StartWithPlugin();
    manager->HideNativePlatform(PlacementOrder::Three);
    // The hide itself changes no status. The close path is queued for the main thread and appears
    // once frames have run.
    EXPECT_TRUE(PlatformEvents().empty());
    Frame(2);
    // The close is reported before the new load is requested, even though no ad had ever been
    // shown.
    EXPECT_EQ(PlatformEvents(),
              (std::vector<std::string>{"NativePlatform_Close", "NativePlatform_LoadRequest"}));
    EXPECT_EQ(PluginCalls("loadAd"), 1u);

    // A request made while the load runs leaves its close action, which the next hide runs.
    ASSERT_EQ(network->nativePlatformList.at(2)->Status(), AdsEvents::LoadRequest);
    manager->ShowNativePlatform(PlacementOrder::Three, "Default", "native_mrec_open", onShow, onClose)
        ->Execute();
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_NativePlatform is not ready --> Load Ads"));
    manager->HideNativePlatform(PlacementOrder::Three);
    Frame(2);
    EXPECT_EQ(closes, 1);
    // The request was turned away as not ready, so its show action never ran although its close
    // action did.
    EXPECT_EQ(shows, 0);
}

}  // namespace
}  // namespace native_ads_test
