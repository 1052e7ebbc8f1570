// Banner views, the native overlay and the native-ad loader: sizes, recorded options, assets, registrations.
#include <cmath>
#include <optional>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/ads/NativeAd.h"
#include "platform/sdk/ads/NativeAdLoader.h"
#include "platform/sdk/ads/NativeOverlayAd.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;
using ads_test::ThreadLog;

class AdViewsTest : public ads_test::AdsTest {
  protected:
    void SetUp() override {
        MobileAds::SetRaiseAdEventsOnMainThread(true);
        // Loads are filled by default, so a test queues an outcome only when it needs a different
        // one.
        sim->outcomes().SetDefault(LoadOutcome::Fill());
    }
};

struct SizeCase {
    const char* name;
    AdSize size;
    float widthPx, heightPx;
    // GoogleTest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class BannerSizeTest : public AdViewsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BannerSizeTest, PixelSizeIsTheUnitSizeTimesTheDeviceScale) {
    DeviceMetrics m;
    m.deviceScale = 2.5f;
    m.screenWidthPx = 1000;
    // The metrics are set before the view is created, because the adaptive size depends on the
    // screen width and the scale.
    sim->SetDeviceMetrics(m);
    auto view = BannerView::Create("b", GetParam().size, AdPosition::Bottom);
    EXPECT_FLOAT_EQ(view->GetWidthInPixels(), GetParam().widthPx);
    EXPECT_FLOAT_EQ(view->GetHeightInPixels(), GetParam().heightPx);
    view->Destroy();
}

// The expected pixels are units times 2.5: 320 x 50 gives 800 x 125, and 300 x 250 gives 750 x
// 625. The rounded height of 63 gives 157.5. For a width of 200 the adaptive height would be
// 31.25, so it is raised to 50, which gives 125.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BannerSizeTest,
    ::testing::Values(SizeCase{"FixedSmall", AdSize::Banner(), 800, 125},
                      SizeCase{"MediumRectangle", AdSize::MediumRectangle(), 750, 625},
                      // The full width is 1000 / 2.5 = 400 units; its adaptive height 400 / 6.4 = 62.5 -> 63.
                      SizeCase{"AdaptiveFullWidth", AdSize::AnchoredAdaptive(AdSize::kFullWidth), 1000,
                               157.5f},
                      SizeCase{"AdaptiveNarrowIsAtLeast50", AdSize::AnchoredAdaptive(200), 500, 125}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdViewsTest, ABannerShowsItselfOnLoadAndPlaysTheUserOnTheNextShow) {
    auto view = BannerView::Create("b", AdSize::MediumRectangle(), AdPosition::Center);
    ThreadLog log;
    view->OnBannerAdLoaded.Add([&] { log.Note("loaded"); });
    view->OnAdImpressionRecorded.Add([&] { log.Note("impression"); });
    view->OnAdPaid.Add([&](AdValue) { log.Note("paid"); });
    // A new view is not visible; it appears by itself once the load succeeds, without a call to
    // Show.
    EXPECT_FALSE(view->visible());
    view->LoadAd({});
    Step();
    EXPECT_TRUE(view->visible());
    // A game that wants the view later hides it, moves it and shows it again. The impression and
    // the paid value follow that show.
    view->Hide();
    view->SetPosition(30, 245);
    view->Show();
    Step();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "impression", "paid"}));
    EXPECT_EQ(view->positionDp(), std::make_optional(std::make_pair(30, 245)));
    // Hiding and showing the same loaded ad once more must leave the log at three entries.
    view->Hide();
    view->Show();
    Step();
    EXPECT_EQ(log.Size(), 3u);  // one impression per loaded ad
    view->Destroy();
    EXPECT_FALSE(view->visible());
}

TEST_F(AdViewsTest, ABannerLoadFailureCarriesTheError) {
    sim->outcomes().Queue("b", LoadOutcome::Fail(3, "No fill."));
    auto view = BannerView::Create("b", AdSize::Banner(), AdPosition::Top);
    // The optional tells a callback that did not come from one that carried an error.
    std::optional<AdError> error;
    view->OnBannerAdLoadFailed.Add([&](AdError e) { error = e; });
    view->LoadAd({});
    Step();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "No fill.");
    EXPECT_FALSE(view->loaded());
    view->Destroy();
}

TEST_F(AdViewsTest, TheOverlayRecordsItsOptionsStyleSizeAndPosition) {
    NativeAdOptions options;
    options.mediaAspectRatio = NativeAdOptions::MediaAspectRatio::Any;
    options.adChoicesPlacement = NativeAdOptions::AdChoicesPlacement::TopRight;
    options.videoStartMuted = true;
    options.videoClickToExpandRequested = true;
    options.videoCustomControlsRequested = true;
    std::shared_ptr<NativeOverlayAd> ad;
    // The ad comes through the callback, which has run by the end of the next step; the captured
    // pointer then keeps the ad alive.
    NativeOverlayAd::Load("o", {}, options, [&](auto a, auto) { ad = a; });
    Step();
    ASSERT_TRUE(ad);
    // The options are journalled as one text in the last argument, so this also fixes their order
    // and spelling.
    EXPECT_EQ(sim->journal().Last("NativeOverlayAd.Load")->args.back(),
              "media=Any adChoices=TopRight muted=true clickToExpand=true customControls=true");
    EXPECT_TRUE(ad->options().videoClickToExpandRequested);

    NativeTemplateStyle style;
    style.templateId = "medium";
    style.callToActionText.fontSize = 20;
    // The size is in pixels but the position is in units. At scale 3, 720 x 2220 pixels are 240 x
    // 740 units, which in a safe area of 360 x 740 leaves 120 x 0, so the centred template sits at
    // 60, 0.
    ad->RenderTemplate(style, AdSize::Custom(720, 2220), AdPosition::Center);
    ad->SetTemplatePosition(60, 0);
    ad->Show();
    EXPECT_EQ(ad->renderedStyle()->callToActionText.fontSize, 20);
    EXPECT_EQ(ad->renderedSize()->width, 720);
    EXPECT_EQ(ad->positionDp(), std::make_optional(std::make_pair(60, 0)));
    EXPECT_TRUE(ad->visible());
    ad->Destroy();
}

TEST_F(AdViewsTest, AClickOnTheOverlayCanOpenFullScreenContentThatClosesAgain) {
    ShowScript s;
    s.click = true;
    s.fullScreenAfterClick = true;
    s.closeAfter = Delay::Frames(2);
    sim->outcomes().QueueShow("o", s);
    std::shared_ptr<NativeOverlayAd> ad;
    NativeOverlayAd::Load("o", {}, {}, [&](auto a, auto) { ad = a; });
    Step();
    ThreadLog log;
    // The handlers are attached after the load, when the ad first exists, and before Show, so none
    // of the scripted events is missed.
    ad->OnAdClicked.Add([&] { log.Note("clicked"); });
    ad->OnAdImpressionRecorded.Add([&] { log.Note("impression"); });
    ad->OnAdFullScreenContentOpened.Add([&] { log.Note("opened"); });
    ad->OnAdFullScreenContentClosed.Add([&] { log.Note("closed"); });
    ad->Show();
    // Three steps cover the show and the two frames after which the full-screen content closes.
    Step(3);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"impression", "clicked", "opened", "closed"}));
    ad->Destroy();
}

TEST_F(AdViewsTest, ANativeAdHandsOutItsAssetsAndARatingThatMayBeMissingOrNaN) {
    NativeAdContent noRating;
    noRating.starRating.reset();
    noRating.icon.reset();
    NativeAdContent nanRating;
    nanRating.starRating = std::nan("");
    sim->SetNativeContent("none", noRating);
    sim->SetNativeContent("nan", nanRating);
    // The loaded callbacks may run on the SDK thread, so the map they fill is guarded.
    std::mutex m;
    std::map<std::string, std::shared_ptr<NativeAd>> ads;
    // The loaders are kept here so that they outlive the loop body; the loads finish only in the
    // step after it.
    std::vector<std::shared_ptr<NativeAdLoader>> loaders;
    for (std::string unit : {"none", "nan", "plain"}) {
        auto loader = NativeAdLoader::Create(unit);
        // The unit is captured by value because the loop variable is gone by the time the callback
        // runs.
        loader->OnNativeAdLoaded.Add([&, unit](std::shared_ptr<NativeAd> ad) {
            std::lock_guard lock(m);
            ads[unit] = ad;
        });
        loader->LoadAd({});
        loaders.push_back(loader);
    }
    Step();
    // The fatal check comes first because indexing the map with a missing unit would insert a null
    // ad, which the lines below would dereference.
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_FALSE(ads["none"]->GetStarRating().has_value());
    EXPECT_FALSE(ads["none"]->GetIconTexture().has_value());
    // NaN is a rating that is present, so has_value does not filter it out; a caller has to test
    // for it separately.
    ASSERT_TRUE(ads["nan"]->GetStarRating().has_value());
    EXPECT_TRUE(std::isnan(*ads["nan"]->GetStarRating()));
    // The unit named plain has no content of its own set, so these values are the simulator's
    // defaults.
    EXPECT_DOUBLE_EQ(*ads["plain"]->GetStarRating(), 4.5);
    EXPECT_EQ(ads["plain"]->GetImageTextures().at(0).width, 1200);
    EXPECT_EQ(ads["plain"]->GetCallToActionText(), "INSTALL");
    for (auto& [unit, ad] : ads) ad->Destroy();
}

TEST_F(AdViewsTest, TheFirstRegistrationPutsTheNativeAdOnScreenWithItsImpressionAndPaidOnTheSdkThread) {
    ShowScript s;
    s.click = true;
    s.closeAfter = Delay::Frames(2);
    // The script is tied to the unit and plays when the ad comes on screen, which for a native ad
    // is its first successful registration and not a Show call.
    sim->outcomes().QueueShow("n", s);
    auto loader = NativeAdLoader::Create("n");
    ThreadLog log;
    std::shared_ptr<NativeAd> ad;
    std::mutex m;
    loader->OnNativeAdLoaded.Add([&](std::shared_ptr<NativeAd> a) {
        std::lock_guard lock(m);
        ad = a;
    });
    loader->OnAdDidRecordImpression.Add([&] { log.Note("impression"); });
    loader->OnAdClicked.Add([&] { log.Note("clicked"); });
    loader->OnAdClosed.Add([&] { log.Note("closed"); });
    loader->LoadAd({});
    Step();
    ASSERT_TRUE(ad);
    // The paid event belongs to the ad, while impression, click and close are raised by the
    // loader. The handler must be in place before the first registration.
    ad->OnPaidEvent.Add([&](AdValue) { log.Note("paid"); });

    auto* headline = world.Create("Headline");
    // A null object is refused and does not count as the first registration, so the steps that
    // follow raise nothing.
    EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
    Step(3);
    EXPECT_EQ(log.Size(), 0u);  // nothing is on screen yet
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    // The result is the number of objects accepted. The journal gets one entry for each of them,
    // which is why two are counted below.
    EXPECT_EQ(ad->RegisterImageGameObjects({headline, world.Create("Image")}), 2);
    Step(3);
    // Three objects were registered in all, yet the events come once: only the first registration
    // starts them.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"impression", "paid", "clicked", "closed"}));
    // The events stay on the SDK thread even though SetUp asked for ad events on the main thread,
    // so handlers for native ads must do their own hand-over.
    for (const auto& e : log.Entries()) EXPECT_NE(e.find("@ads-sdk"), std::string::npos) << e;
    EXPECT_EQ(sim->journal().Last("NativeAd.RegisterHeadlineTextGameObject")->args,
              (std::vector<std::string>{"n", "Headline"}));
    EXPECT_EQ(sim->journal().Count("NativeAd.RegisterImageGameObjects"), 2u);
    ad->Destroy();
}

}  // namespace
