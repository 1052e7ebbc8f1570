// The ads demo panel: its buttons act once per click however often it is enabled, and its native video
// takes the native banner off the screen while it shows.
#include "NativeAdsWorld.h"
#include "ads/DemoManager.h"
#include "platform/ui/Button.h"

namespace native_ads_test {
namespace {

class DemoPanelTest : public NativeAdsWorld {
  protected:
    // The object is inactive while the component is added and its buttons are assigned. The panel
    // is thus enabled for the first time with all four fields set.
    DemoManager* MakePanel() {
        engine::GameObject* go = world.Create("DemoPanel");
        go->SetActive(false);
        demo = go->AddComponent<DemoManager>();
        auto button = [&](const char* name) {
            return world.Create(name, &go->transform())->AddComponent<engine::Button>();
        };
        demo->showNativeVideoPlatformBtn = button("ShowVideo");
        demo->loadNativeVideoPlatformBtn = button("LoadVideo");
        demo->showNativeBannerPlatformBtn = button("ShowBanner");
        demo->hideNativeBannerPlatformBtn = button("HideBanner");
        go->SetActive(true);
        return demo;
    }
    void Click(engine::Handle<engine::Button>& button) { button->onClick.Invoke(); }
    int Count(const std::string& line) { return log().Count("AdsManager------: " + line); }

    DemoManager* demo = nullptr;
};

TEST_F(DemoPanelTest, AClickActsOnceAfterThePanelWasEnabledAgain) {
    StartWithPlugin();
    MakePanel();
    // Together with the activation in MakePanel the panel is enabled three times. If each time
    // added a click handler without removing the last, the one click below would log three lines.
    for (int i = 0; i < 2; ++i) {
        demo->gameObject().SetActive(false);
        demo->gameObject().SetActive(true);
    }
    Click(demo->showNativeVideoPlatformBtn);
    EXPECT_EQ(log().Count("[NativePlatformShowBuilder] Executing show with stored configurations"), 1);
}

TEST_F(DemoPanelTest, TheVideoHidesTheBannerWhileItShowsAndBringsItBackAfterItsClose) {
    StartWithPlugin();
    // The banner's script never closes it, so a close seen later comes from the panel. The video
    // closes by itself after two game seconds.
    rt().SetLayoutScript("native_banner", StayingShow());
    rt().SetLayoutScript("native_template", ClosingShow(2));
    MakePanel();
    Click(demo->showNativeBannerPlatformBtn);
    ASSERT_TRUE(FrameUntil([&] { return Count("NativeBannerPlatform show") == 1; })) << Lines();
    Click(demo->loadNativeVideoPlatformBtn);
    ASSERT_TRUE(FrameUntil([&] { return Video()->Status() == AdsEvents::LoadAvailable; }));

    Click(demo->showNativeVideoPlatformBtn);
    ASSERT_TRUE(FrameUntil([&] { return Count("NativeVideoPlatform show") == 1; }));
    // The banner's hide runs its close path and destroys the shown banner.
    ASSERT_TRUE(FrameUntil([&] { return Count("NativeBannerPlatform closed") == 1; }));
    // One destroy call is the banner's ad; the video's ad is still on the screen.
    EXPECT_EQ(plugin->runtime().journal().Count("AdmobNativeController.destroyAd"), 1u);
    // Thirty frames are half a second, well inside the video's two, and the banner must not come
    // back during them.
    Frame(30);
    EXPECT_EQ(Count("NativeBannerPlatform show"), 1);

    ASSERT_TRUE(FrameUntil([&] { return Count("NativeVideoPlatform closed") == 1; }));
    // The second banner show is awaited after the video's close, which proves the order and not
    // just the count.
    ASSERT_TRUE(FrameUntil([&] { return Count("NativeBannerPlatform show") == 2; })) << Lines();
}

}  // namespace
}  // namespace native_ads_test
