// The in-canvas native ad: how it fills its panel (pictures shrunk to their limits, the star fill), its
// reload while shown, and what it does with the result of a load it has replaced. Also the layout helper
// that pads the content for the plug-in's native banner.
#include <cmath>
#include <limits>

#include "NativeAdsWorld.h"
#include "ads/AdLayoutHelper.h"
#include "ads/AdmobNativeController.h"
#include "platform/render/Texture.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace native_ads_test {
namespace {

namespace sdk = engine::sdk::ads;

inline const std::string kCanvasUnit = "canvas-native";

class InCanvasTest : public NativeAdsWorld {
  protected:
    // Sets up the in-canvas kind alone, with one placement of one unit. Loads of this unit without
    // a queued outcome are filled after one frame.
    void StartCanvas() {
        AdmobUnitID android;
        android.nativeIds = {Placement{{kCanvasUnit}}};
        Start(SettingsWith(android));
        sdk().outcomes().SetDefault(LoadOutcome::Fill(Delay::Frames(1)));
    }
    // A panel with a main image, an icon, a headline, a call to action and the stars.
    AdmobNativeController* MakePanel() {
        engine::GameObject* go = world.Create("NativePanel");
        // Kept inactive until the fields are assigned, so that the controller is not enabled with
        // a half-wired panel.
        go->SetActive(false);
        auto* ad = go->AddComponent<AdmobNativeController>();
        engine::GameObject* container = world.Create("Container", &go->transform());
        ad->container = container;
        engine::GameObject* image = world.Create("AdImage", &container->transform());
        // The height of 150 is the base for the collider check in the first test, which expects
        // 140.
        image->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 150});
        ad->adImage = image->AddComponent<engine::Image>();
        ad->adImageCollider = image->AddComponent<engine::BoxCollider2D>();
        ad->adIcon = world.Create("AdIcon", &container->transform())->AddComponent<engine::Image>();
        ad->adHeadline =
            world.Create("Headline", &container->transform())->AddComponent<engine::RichTextLabel>();
        engine::GameObject* cta = world.Create("Cta", &container->transform());
        ad->callToAction = cta->AddComponent<engine::Image>();
        ad->callToActionText = world.Create("Text", &cta->transform())->AddComponent<engine::RichTextLabel>();
        ad->starFilling = world.Create("Stars", &container->transform())->AddComponent<engine::Image>();
        go->SetActive(true);
        return ad;
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the log lines
    // printed here are the first place to look when later checks fail too.
    void LoadAndWait(AdmobNativeController* ad) {
        ad->LoadAds();
        ASSERT_TRUE(FrameUntil([&] { return ad->Status() == AdsEvents::LoadAvailable; })) << Lines();
    }
    // Measures the texture behind the sprite, not the rectangle on the panel, because the
    // shrinking is done on the picture. The image must already have a sprite.
    static engine::Vector2 PictureSize(engine::Image* image) {
        const auto& texture = image->sprite()->texture();
        return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
};

TEST_F(InCanvasTest, TheMainImageIsShrunkToItsLimitKeepingItsShape) {
    struct Case {
        int w, h;
        float outW, outH;
    };
    // The larger side sets the scale for both. 400 x 100 is scaled by 200/400 to 200 x 50. 100 x
    // 300 is scaled by 200/300 to 66.7 x 200, and the expected 67 shows that the width is rounded,
    // not cut off.
    for (const Case& c : {Case{400, 100, 200, 50}, Case{100, 300, 67, 200}, Case{150, 150, 150, 150}}) {
        auto source = std::make_shared<engine::Texture>(c.w, c.h);
        // ResizeTexture is called for a picture that exceeds the limit on either side; the 150 x
        // 150 one keeps its own texture.
        const bool larger = c.w > 200 || c.h > 200;
        auto out = larger ? AdmobNativeController::ResizeTexture(source, {200, 200}) : source;
        EXPECT_EQ(out->width(), static_cast<int>(c.outW)) << c.w << "x" << c.h;
        EXPECT_EQ(out->height(), static_cast<int>(c.outH)) << c.w << "x" << c.h;
    }
    EXPECT_EQ(AdmobNativeController::ResizeTexture(nullptr, {200, 200}), nullptr);

    // Through a fill: the panel's pictures are the shrunk ones, the icon within its own 50 x 50.
    StartCanvas();
    sdk::NativeAdContent content;
    content.images = {{"wide", 400, 100}};
    // Scaled by 50/128, the icon becomes 50 x 25: its width reaches the limit first and the height
    // follows.
    content.icon = sdk::NativeImage{"icon", 128, 64};
    content.callToAction = "INSTALL NOW";
    // The content has to be set before the load, since the ad that arrives carries it.
    sdk().SetNativeContent(kCanvasUnit, content);
    AdmobNativeController* ad = MakePanel();
    LoadAndWait(ad);
    ad->ShowAds("Default");
    EXPECT_TRUE(ad->container->activeSelf());
    EXPECT_EQ(PictureSize(ad->adImage.get()), (engine::Vector2{200, 50}));
    EXPECT_EQ(PictureSize(ad->adIcon.get()), (engine::Vector2{50, 25}));
    // The panel shows the call to action in lower case, whatever the ad's own spelling.
    EXPECT_EQ(ad->callToActionText->text(), "install now");
    // The collider keeps the image's width of 300 and is 10 units lower than its 150.
    EXPECT_EQ(ad->adImageCollider->size, (engine::Vector2{300, 140}));
}

// The fill is the rating divided by five, so 4.5 stars give 0.9. A rating that is missing, zero,
// negative or not a number falls back to 0.85 instead of an empty or invalid fill.
TEST_F(InCanvasTest, TheStarsFillAFifthPerStarAnd085WithoutAUsableRating) {
    struct Case {
        std::optional<double> rating;
        float fill;
    };
    // NaN needs its own case because it compares false with any number: a test for zero or less
    // would not catch it.
    const Case cases[] = {
        {5.0, 1.0f},  {4.5, 0.9f},   {std::nullopt, 0.85f},
        {0.0, 0.85f}, {-2.0, 0.85f}, {std::numeric_limits<double>::quiet_NaN(), 0.85f},
    };
    // The -99 appears just in the failure message, where it marks the case without a rating.
    for (const Case& c : cases)
        EXPECT_NEAR(AdmobNativeController::StarFill(c.rating), c.fill, 1e-6) << (c.rating ? *c.rating : -99);
}

TEST_F(InCanvasTest, WhileShownThePanelEmptiesAtTheReloadButNotAfterAClick) {
    StartCanvas();
    AdmobNativeController* ad = MakePanel();
    LoadAndWait(ad);
    ad->ShowAds("Default");
    EXPECT_EQ(ad->Status(), AdsEvents::ShowSuccess);
    // The reload is due 15 seconds after the show. The panel is checked at 14.5 seconds, still
    // filled, and at 15.5 seconds, emptied.
    Seconds(14.5);
    EXPECT_TRUE(ad->container->activeSelf());
    Seconds(1);
    EXPECT_FALSE(ad->container->activeSelf());
    ASSERT_TRUE(FrameUntil([&] { return ad->Status() == AdsEvents::LoadAvailable; }));
    EXPECT_FALSE(ad->container->activeSelf());  // shown again only on request
    ad->ShowAds();
    EXPECT_TRUE(ad->container->activeSelf());

    ShowScript clicked;
    clicked.click = true;
    clicked.closes = false;
    // Queued now, while the unclicked ad is on the panel, so that the script applies to the next
    // ad's show.
    sdk().outcomes().QueueShow(kCanvasUnit, clicked);
    // The next ad registers its elements at its show, and the scripted user clicks it.
    Seconds(15.5);
    ASSERT_TRUE(FrameUntil([&] { return ad->Status() == AdsEvents::LoadAvailable; }));
    ad->ShowAds();
    ASSERT_TRUE(FrameUntil([&] { return ad->Status() == AdsEvents::Click; }));
    // Taken after the click as the baseline: the 20 seconds that follow exceed the 15 second
    // interval, yet no load may be added and the panel must keep its ad.
    const std::size_t loads = sdk().journal().Count("NativeAdLoader.LoadAd");
    Seconds(20);
    EXPECT_EQ(sdk().journal().Count("NativeAdLoader.LoadAd"), loads);
    EXPECT_TRUE(ad->container->activeSelf());
}

TEST_F(InCanvasTest, AResultQueuedForAReplacedLoaderIsDestroyedNotKept) {
    StartCanvas();
    AdmobNativeController* ad = MakePanel();
    // The order of the two outcomes matters. The first load answers at once, and the second,
    // started by the hide, takes three frames, which leaves time to look at the state between
    // them.
    sdk().outcomes().Queue(kCanvasUnit, LoadOutcome::Fill(Delay::Now()));
    sdk().outcomes().Queue(kCanvasUnit, LoadOutcome::Fill(Delay::Frames(3)));
    ad->LoadAds();
    // The SDK thread has delivered the ad and handed it to the main thread; before that runs, a hide
    // replaces the loader.
    sdk().Settle();
    // Makes sure that the first ad has really been delivered. Otherwise the hide would replace a
    // loader with nothing queued, and the case under test would not occur.
    ASSERT_EQ(sdk().journal().Count("NativeAdLoader.OnLoaded"), 1u) << sdk().journal().Dump();
    ASSERT_FALSE(ad->IsAdsReady());
    ad->HideAds();
    // The replaced loader's ad is not taken for the running load's.
    Frame();
    // The frame has run the queued result of the first loader while the second load is still open.
    // A status of LoadAvailable here would mean that the old ad had been taken.
    EXPECT_EQ(ad->Status(), AdsEvents::LoadRequest);
    EXPECT_FALSE(ad->IsAdsReady());
    ASSERT_TRUE(FrameUntil([&] { return ad->Status() == AdsEvents::LoadAvailable; }));
    Frame(3);
    EXPECT_EQ(sdk().journal().Count("NativeAdLoader.OnLoaded"), 2u);
    // Two ads were delivered and one destroyed, so one stays alive: the one the controller holds.
    EXPECT_EQ(sdk().journal().Count("NativeAd.Destroy"), 1u);
    EXPECT_EQ(sdk().ledger().Live("NativeAd"), 1);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Native last closed by Hide() --> return"));
    // A load that finishes after a hide leaves the panel empty until ShowAds is called again.
    EXPECT_FALSE(ad->container->activeSelf());
    ad->ShowAds();
    EXPECT_TRUE(ad->container->activeSelf());
}

TEST_F(InCanvasTest, TheLayoutHelperConvertsDpToCanvasUnitsAndPadsTheContent) {
    engine::GameObject* canvasObject = world.Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(1.5f);
    engine::GameObject* content = world.Create("Content", &canvasObject->transform());
    auto* rect = content->AddComponent<engine::RectTransform>();
    auto* helper = world.Create("Helper")->AddComponent<AdLayoutHelper>();

    engine::Screen::SetDpi(480);
    // With neither the canvas nor the content set, the call logs a message and returns; the fields
    // are filled in afterwards.
    helper->AdjustLayoutForNativeBanner(60);
    EXPECT_TRUE(log().ContainsFragment("the main canvas or the main content rectangle is not set"));
    helper->mainCanvas = canvas;
    helper->mainContentRect = rect;
    // A dp is one pixel at 160 dpi, so at 480 dpi 60 dp are 60 x 480 / 160 = 180 pixels. Divided
    // by the canvas scale of 1.5 that makes 120 units.
    EXPECT_FLOAT_EQ(helper->GetCanvasUnitsFromDp(60), 120);
    // Kept to show that the padding moves the bottom edge and leaves the left one where it was.
    const float x = rect->offsetMin().x;
    helper->AdjustLayoutForNativeBanner(60);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 120);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, x);
    EXPECT_TRUE(log().Contains("Calculated banner height in Canvas Units: 120. Adjusting bottom padding."));

    // A screen that reports no density is treated as 320 dpi: 60 dp become 120 pixels, and at a
    // scale of 1.5 that is 80 units. The fallback is also logged.
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(helper->GetCanvasUnitsFromDp(60), 80);
    EXPECT_TRUE(log().ContainsFragment("320"));
}

}  // namespace
}  // namespace native_ads_test
