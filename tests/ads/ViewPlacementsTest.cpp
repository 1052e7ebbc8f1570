// Banner, MREC and start-up MREC views, and the native overlay: views loaded hidden and shown on request,
// hides that destroy and reload, stale view results, the anchors of the safe area, and the overlay's size
// bound and on-screen placement.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/sdk/attribution/AttributionRuntime.h"

namespace ads_test {
namespace {

using engine::sdk::ads::DeviceMetrics;
using engine::sdk::ads::NativeTemplateStyle;

class Views : public AdsWorld {
  protected:
    void SetUp() override { Start(); }
    // Requests a view and waits until its placement reports it ready, since a show needs a loaded
    // view.
    void LoadedMrec(AdsType type = AdsType::Mrec) {
        manager->LoadMrec(type, PlacementOrder::One);
        ASSERT_TRUE(StepUntil(
            [&] { return manager->GetAdsStatus(type, PlacementOrder::One) == AdsEvents::LoadAvailable; }));
    }
    // Reads the last recorded move of a view. The journal keeps arguments as text, with the
    // coordinates at index 1 and 2. Without a usable entry it answers -1 and -1, which no expected
    // position in these tests equals.
    std::pair<int, int> MovedTo() {
        auto last = sdk().journal().Last("BannerView.SetPosition");
        if (!last || last->args.size() < 3) return {-1, -1};
        return {std::stoi(last->args[1]), std::stoi(last->args[2])};
    }
};

TEST_F(Views, AnMrecGoesToItsAnchorOfTheSafeAreaPlusTheOffset) {
    // A safe area of 1080 x 2220 pixels at scale 3 is 360 x 740 units; the 300 x 250 MREC leaves 60 x 490.
    struct Case {
        AdsPos anchor;
        Vector2Int offset;
        std::pair<int, int> at;
    };
    // The anchor picks none, half or all of the free 60 x 490, and the offset is then added.
    // Center gives 30 and 245; Bottom gives 30 and 490, and its offset of -10 makes that 480.
    // Anchor None ignores the offset and stays at 0, 0.
    for (Case c : {Case{AdsPos::CenterLeft, {0, 0}, {0, 245}}, Case{AdsPos::Center, {0, 0}, {30, 245}},
                   Case{AdsPos::BottomRight, {0, 0}, {60, 490}}, Case{AdsPos::Top, {0, 0}, {30, 0}},
                   Case{AdsPos::TopLeft, {5, 7}, {5, 7}}, Case{AdsPos::Bottom, {0, -10}, {30, 480}},
                   Case{AdsPos::None, {10, 20}, {0, 0}}}) {
        SCOPED_TRACE(AdsPosName(c.anchor));
        LoadedMrec();
        manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, c.anchor, c.offset, "Win");
        EXPECT_EQ(MovedTo(), c.at);
        EXPECT_EQ(Mrec()->Status(), AdsEvents::ShowSuccess);
        // The hide is needed between cases: a second show of a view on screen returns early and
        // would leave the old position in the journal.
        manager->HideMrec(AdsType::Mrec, PlacementOrder::One);
    }
    EXPECT_TRUE(log().Contains("AAAAA adWidthMrec: 300 adHeightMrec: 250"));
}

// The safe area is 1055.1 pixels high, or 351.7 units. Less the 250 of the MREC that leaves 101.7,
// which is cut to 101 and halved to 50. Rounding instead would give 102 and 51.
TEST_F(Views, AFractionOfFreeSpaceIsDroppedBeforeTheHalf) {
    // Height 250 + 101.7 units at scale 3: H = 101 and its half 50.
    engine::Screen::SetSafeArea(engine::Rect(0, 0, 1080, static_cast<float>((250 + 101.7) * 3)));
    LoadedMrec();
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::CenterLeft, {0, 0}, "Win");
    EXPECT_EQ(MovedTo(), (std::pair<int, int>{0, 50}));
}

TEST_F(Views, ALoadedViewWaitsHiddenAndAHideDestroysItAndLoadsAnother) {
    LoadedMrec();
    // A view shows itself when its load succeeds, so the placement has to hide it once to keep it
    // waiting off screen.
    EXPECT_EQ(sdk().journal().Count("BannerView.Hide"), 1u);
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Center, {0, 0}, "UIFail");
    // The second show is refused while the first is on screen, and the placement keeps the first
    // caller's position name.
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Center, {0, 0}, "Other");
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Mrec is showing --> return"));
    EXPECT_EQ(Mrec()->position, "UIFail");
    Step(3);
    manager->HideMrec(AdsType::Mrec, PlacementOrder::One);
    EXPECT_EQ(sdk().journal().Count("BannerView.Destroy"), 1u);
    auto events = StatusEvents("Mrec");
    // No frame is stepped after the hide, so both events come from within the HideMrec call: first
    // the close, then the request for the replacement.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "Mrec_Close");
    EXPECT_EQ(events.back(), "Mrec_LoadRequest");
    // One live view means that the old one was destroyed and its replacement already exists.
    EXPECT_EQ(sdk().ledger().Live("BannerView"), 1);
    // The placement is now loading, not showing, so a second hide only logs. The two spaces in the
    // message are part of the compared text.
    manager->HideMrec(AdsType::Mrec, PlacementOrder::One);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Mrec  is not showing --> return"));
}

TEST_F(Views, HidingTheStartUpMrecLeavesItClosedWithoutAView) {
    LoadedMrec(AdsType::MrecOpen);
    LoadedMrec(AdsType::Mrec);
    manager->ShowMrec(AdsType::MrecOpen, PlacementOrder::One, AdsPos::Center, {0, 0}, "Mrec Open");
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Bottom, {0, 0}, "Win");
    // HideAllMrec takes down the ordinary MREC but passes over the start-up one, which needs its
    // own hide.
    network->HideAllMrec();  // the start-up one stays
    EXPECT_EQ(MrecOpen()->Status(), AdsEvents::ShowSuccess);
    manager->HideMrec(AdsType::MrecOpen, PlacementOrder::One);
    // Two seconds give a reload time to show itself. An ordinary MREC would have requested a new
    // view by now; this one must still be closed.
    RunFor(2);
    EXPECT_EQ(manager->GetAdsStatus(AdsType::MrecOpen, PlacementOrder::One), AdsEvents::Close);
    EXPECT_FALSE(MrecOpen()->IsAdsReady());
}

TEST_F(Views, AResultOfAnEarlierViewNeitherHidesNorMarksTheCurrentOne) {
    // The first load does not answer by itself; its fill is held back and arrives one frame after
    // it is released. The second load gets no answer, so a result seen later can only belong to
    // the first view.
    LoadOutcome late = LoadOutcome::Never();
    late.released = std::make_shared<LoadOutcome>(LoadOutcome::Fill(Delay::Frames(1)));
    sdk().outcomes().Queue(kBannerUnit, late);
    sdk().outcomes().Queue(kBannerUnit, LoadOutcome::Never());
    manager->LoadBanner(PlacementOrder::One);
    // The SDK has said nothing, so this failure comes from the placement's own time limit.
    ASSERT_TRUE(StepUntil([&] { return Banner()->Status() == AdsEvents::LoadFail; }, 400));
    // The retry follows five seconds after the failure.
    const double retryAt = engine::Time::time() + 5;
    // The first view answers in the very frame in which the retry replaces it by a second view, so its
    // answer reaches the placement when the second view is the current one.
    while (engine::Time::time() + 1.5 / 60 < retryAt) Step();
    // With frames of 1/60 second, the loop ends between half a frame and one and a half frames
    // before the retry. The fill, due one frame after its release, therefore meets the retry in
    // the same frame.
    sdk().outcomes().ReleaseHeld(kBannerUnit);
    Step(3);
    // Both this count and the next are premises: the second view exists, and the late answer
    // really was delivered. Without them the unchanged status below could simply mean that nothing
    // had arrived.
    ASSERT_EQ(sdk().journal().Count("BannerView.Create"), 2u);
    EXPECT_EQ(sdk().journal().Count("BannerView.OnLoaded"), 1u);
    // LoadRequest is the second view's state. Had the old answer been accepted, the status would
    // be LoadAvailable and the view would have been hidden, which the next check rules out.
    EXPECT_EQ(Banner()->Status(), AdsEvents::LoadRequest);
    EXPECT_EQ(sdk().journal().Count("BannerView.Hide"), 0u);
}

TEST_F(Views, ABannerDestroyThatThrowsStopsTheLoadThatNeededTheViewGone) {
    manager->LoadBanner(PlacementOrder::One);
    RunFor(1);
    manager->ShowBanner(PlacementOrder::One, "Default");
    sdk().ThrowOnDestroy(kBannerUnit, 2);  // the hide's destroy and the reload's
    manager->HideBanner(PlacementOrder::One);
    EXPECT_TRUE(log().ContainsFragment("Simulated failure destroying BannerView"));
    // The reload gives up when its own destroy throws. Going on would create a second view while
    // the first was still alive, so the count stays at one and the status stays Close.
    EXPECT_EQ(sdk().journal().Count("BannerView.Create"), 1u);
    EXPECT_EQ(Banner()->Status(), AdsEvents::Close);
    // The next request destroys it and loads.
    manager->LoadBanner(PlacementOrder::One);
    // Both scripted failures are used up, so this request can destroy the old view and create the
    // new one, leaving a single live view.
    EXPECT_EQ(sdk().journal().Count("BannerView.Create"), 2u);
    EXPECT_EQ(sdk().ledger().Live("BannerView"), 1);
}

TEST_F(Views, ABannerSitsAtTheSettingsEdgeAndReportsItsPaidImpression) {
    manager->LoadBanner(PlacementOrder::One);
    RunFor(1);
    // The third argument of the create entry is the edge, here the one from the packaged settings.
    EXPECT_EQ(sdk().journal().Last("BannerView.Create")->args.at(2), "Bottom");
    manager->ShowBanner(PlacementOrder::One, "Default");
    RunFor(1);
    int impressions = 0;
    for (const auto& r : attribution->runtime().Records())
        if (r.name == "Ads_Impression") {
            ++impressions;
            // The check relies on the order of the record's values: the ad format is the third.
            EXPECT_EQ(r.values.at(2), (std::pair<std::string, std::string>{"ad_format", "Banner"}));
        }
    EXPECT_EQ(impressions, 1);
    EXPECT_TRUE(log().Contains("AdsManager------: Banner ad recorded an impression."));
}

TEST_F(Views, TheSettingsChooseTheBannersSizeAndEdge) {
    struct Case {
        bool fixSmall;
        BannerPos edge;
        std::string size, where;
    };
    bool first = true;
    // The safe area width of 1080 pixels at scale 3 is 360 units, and 360 / 6.4 = 56.25 gives the
    // adaptive height of 56. An edge of None falls back to Bottom.
    for (const Case& c : {Case{false, BannerPos::Bottom, "AnchoredAdaptive 360x56", "Bottom"},
                          Case{true, BannerPos::Top, "Banner 320x50", "Top"},
                          Case{true, BannerPos::None, "Banner 320x50", "Bottom"}}) {
        // Size and edge are read when a view is created, so they must be set before the load or
        // the hide that creates one.
        manager->SettingsAds().fixBannerSmallSize = c.fixSmall;
        manager->SettingsAds().bannerPosition = c.edge;
        // The first case has no view yet and simply loads. Later cases show and hide the waiting
        // view, because the hide destroys it and creates the next one.
        if (first) {
            manager->LoadBanner(PlacementOrder::One);
        } else {
            manager->ShowBanner(PlacementOrder::One, "Default");
            manager->HideBanner(PlacementOrder::One);  // the next view is made with the settings of now
        }
        first = false;
        auto create = sdk().journal().Last("BannerView.Create");
        ASSERT_TRUE(create);
        EXPECT_EQ(create->args, (std::vector<std::string>{kBannerUnit, c.size, c.where}));
        // The new view gets time to load, since the next case has to show it before it can hide
        // it.
        RunFor(1);
    }
}

TEST_F(Views, AClickedViewIsStillOnScreenAndIsNotReplacedByALoad) {
    ShowScript clicker;
    clicker.click = true;
    // The MREC is served from the same unit as the banner here, so its script is queued under the
    // banner unit. It is queued before the show that plays it.
    sdk().outcomes().QueueShow(kBannerUnit, clicker);
    LoadedMrec();
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Center, {0, 0}, "Win");
    Step(3);
    ASSERT_EQ(Mrec()->Status(), AdsEvents::Click);
    // Click counts as being on screen just as ShowSuccess does. If it did not, this show would
    // treat the placement as not ready and load, destroying the view the user is looking at.
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Center, {0, 0}, "Win");
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Mrec is showing --> return"));
    EXPECT_EQ(sdk().journal().Count("BannerView.Destroy"), 0u);
    // The hide must accept the Click status too, or a clicked view could not be taken down.
    manager->HideMrec(AdsType::Mrec, PlacementOrder::One);
    EXPECT_EQ(sdk().journal().Count("BannerView.Destroy"), 1u);
}

class Overlay : public AdsWorld {
  protected:
    void SetUp() override { Start(); }
    void Loaded() {
        manager->LoadNativeOverlay(PlacementOrder::One);
        ASSERT_TRUE(StepUntil([&] {
            return manager->GetAdsStatus(AdsType::NativeOverlay, PlacementOrder::One) ==
                   AdsEvents::LoadAvailable;
        }));
    }
    // Copies the current metrics and changes the scale alone, so the screen and its safe area keep
    // their pixel sizes.
    void SetScale(float scale) {
        DeviceMetrics m = sdk().deviceMetrics();
        m.deviceScale = scale;
        sdk().SetDeviceMetrics(m);
    }
    // The rendered template size and its position, from the journal.
    std::vector<std::string> Rendered() {
        // Needs a template rendered earlier in the test, because the last entry is dereferenced
        // without a check. The same holds for Placed.
        return sdk().journal().Last("NativeOverlayAd.RenderTemplate")->args;
    }
    std::vector<std::string> Placed() {
        return sdk().journal().Last("NativeOverlayAd.SetTemplatePosition")->args;
    }
    // These count how often the show and close actions run, so the tests can tell once from twice
    // or not at all.
    int shows = 0, closes = 0;
    // Size and offset are in units, not pixels; the rendered size in the journal is in pixels.
    void Show(AdsPos anchor, Vector2Int size, Vector2Int offset = {0, 0}) {
        manager->ShowNativeOverlay(
            PlacementOrder::One, NativeTemplateStyle{}, anchor, size, offset, "Demo", [this] { ++shows; },
            [this] { ++closes; });
    }
};

TEST_F(Overlay, TheTemplateIsTheSizeTimesTheScaleWithHalvesToEven) {
    struct Case {
        float scale;
        Vector2Int size;
        std::string rendered;
    };
    // At scale 3, 240 x 740 becomes 720 x 2220. At 2.5, 101 gives 252.5 and 103 gives 257.5;
    // halves go to the even neighbour, so the results are 252 and 258. Rounding halves up would
    // give 253 for the first.
    for (Case c : {Case{3, {240, 740}, "Custom 720x2220"}, Case{2.5f, {101, 103}, "Custom 252x258"}}) {
        SCOPED_TRACE(c.rendered);
        SetScale(c.scale);
        Loaded();
        Show(AdsPos::Center, c.size);
        EXPECT_NE(std::find(Rendered().begin(), Rendered().end(), c.rendered), Rendered().end())
            << sdk().journal().Dump();
        // The hide frees the placement, so the next case can load and render again at its own
        // scale.
        manager->HideNativeOverlay(PlacementOrder::One);
    }
}

TEST_F(Overlay, TheFreeSpaceIsMeasuredFromTheRenderedTemplate) {
    Loaded();
    // The safe area is 360 x 740 units. A template 240 wide leaves 120, half of which is 60; the
    // full height leaves nothing, hence 0.
    Show(AdsPos::Center, {240, 740});
    auto at = Placed();
    EXPECT_EQ(std::vector<std::string>(at.end() - 2, at.end()), (std::vector<std::string>{"60", "0"}));
    EXPECT_TRUE(log().Contains("AAAAAAAAAAAA deviceScale: 3"));
    EXPECT_EQ(shows, 1);
}

TEST_F(Overlay, AnOversizedRequestIsCutToTheSafeAreaAndKeptOnTheScreen) {
    Loaded();
    // The request exceeds the safe area of 360 x 740 units both ways and is cut to it, which is
    // 1080 x 2220 pixels. No free space remains, so the offset of 40 cannot move the template and
    // it stays at 0, 0.
    Show(AdsPos::BottomRight, {500, 900}, {40, 40});
    EXPECT_NE(std::find(Rendered().begin(), Rendered().end(), "Custom 1080x2220"), Rendered().end())
        << sdk().journal().Dump();
    auto at = Placed();
    EXPECT_EQ(std::vector<std::string>(at.end() - 2, at.end()), (std::vector<std::string>{"0", "0"}));
    manager->HideNativeOverlay(PlacementOrder::One);
    Loaded();
    Show(AdsPos::BottomRight, {200, 200}, {100, 100});  // the offset would push it past the edge
    at = Placed();
    // A template of 200 x 200 leaves 160 x 540 units. BottomRight already uses all of it, so
    // adding 100 each way is held back to 160, 540.
    EXPECT_EQ(std::vector<std::string>(at.end() - 2, at.end()), (std::vector<std::string>{"160", "540"}));
}

TEST_F(Overlay, AnchorNonePlacesTheTemplateAtTheCornerWhateverTheOffset) {
    Loaded();
    // The offset of 30, 40 would fit on the screen, so 0, 0 shows that it is ignored and not
    // merely limited.
    Show(AdsPos::None, {100, 100}, {30, 40});
    auto at = Placed();
    EXPECT_EQ(std::vector<std::string>(at.end() - 2, at.end()), (std::vector<std::string>{"0", "0"}));
}

TEST_F(Overlay, ClosingTheFullScreenContentHidesTheOverlayRunsTheCloseOnceAndLoadsAgain) {
    // The scripted user clicks, the click opens full-screen content, and that content closes after
    // one second of game time. Running for two seconds covers the whole sequence.
    ShowScript user;
    user.click = true;
    user.fullScreenAfterClick = true;
    user.closeAfter = Delay::GameSeconds(1);
    sdk().outcomes().QueueShow(kNativeUnit, user);
    Loaded();
    Show(AdsPos::Center, {300, 250});
    RunFor(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(sdk().journal().Count("NativeOverlayAd.Destroy"), 1u);
    auto events = StatusEvents("NativeOverlay");
    EXPECT_NE(std::find(events.begin(), events.end(), "NativeOverlay_Close"), events.end());
    // The first load is the test's own; the second is the one the close starts by itself.
    EXPECT_EQ(sdk().journal().Count("NativeOverlayAd.Load"), 2u);
    // The overlay is no longer on screen, so this hide must not run the close action again.
    manager->HideNativeOverlay(PlacementOrder::One);
    EXPECT_EQ(closes, 1);
}

TEST_F(Overlay, AShowWithNothingLoadedLoadsAndRunsNeitherAction) {
    Show(AdsPos::Center, {300, 250});
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_NativeOverlay is not ready --> Load Ads"));
    // The load gets time to finish, which proves that the earlier request is not remembered: the
    // ad is not shown late and neither action runs.
    RunFor(1);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(closes, 0);
    auto load = sdk().journal().Last("NativeOverlayAd.Load");
    ASSERT_TRUE(load);
}

}  // namespace
}  // namespace ads_test
