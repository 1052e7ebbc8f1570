// The ad views of the SDK stand-ins as a player sees them on the desktop: each a grey placeholder of its
// size at its place, saying "TEST AD" and what it is, gone again when the view hides.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "startup/AdStandInViews.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/ScreenChecks.h"

namespace startup_test {
namespace {

using engine::sdk::ads::AdPosition;
using engine::sdk::ads::AdSize;
using engine::sdk::ads::BannerView;

// What the drawer shows: each placeholder's rectangle on the screen and its words.
struct Placeholder {
    engine::Rect rect;
    std::vector<std::string> words;
};
std::vector<Placeholder> Drawn() {
    std::vector<Placeholder> out;
    engine::GameObject* root = engine::GameObject::Find("AdStandInViews");
    if (!root) return out;
    for (engine::RectTransform* rect : root->GetComponentsInChildren<engine::RectTransform>()) {
        if (!screen_checks::AdView(rect->gameObject())) continue;
        Placeholder p{screen_checks::OnScreen(*rect), {}};
        for (auto* label : rect->gameObject().GetComponentsInChildren<engine::RichTextLabel>())
            p.words.push_back(label->text());
        out.push_back(p);
    }
    return out;
}

// On a 1920 x 1080 screen a phone's 360 units of short side make three pixels a unit, so an MREC of
// 300 x 250 units is 900 x 750 pixels and a banner of 320 x 50 is 960 x 150.
TEST_F(StartupTest, EachShownAdViewIsATestAdPlaceholderOfItsKindAndSizeAtItsPlace) {
    Launch launch(data.path());
    engine::Screen::SetResolution(1920, 1080);
    AdStandInViews::EnsureBuilt(launch.world.engine());
    launch.Frame();  // the stand-ins take the screen's facts
    struct Case {
        const char* label;
        std::function<std::shared_ptr<BannerView>()> show;
        engine::Rect rect;  // lower-left corner and size, y up
        const char* what;
    };
    const std::vector<Case> cases = {
        {"an MREC in the middle",
         [] { return BannerView::Create("mrec", AdSize::MediumRectangle(), AdPosition::Center); },
         {510, 165, 900, 750},
         "MREC 300 x 250"},
        {"a banner along the bottom",
         [] { return BannerView::Create("banner", AdSize::Banner(), AdPosition::Bottom); },
         {480, 0, 960, 150},
         "Banner 320 x 50"},
        {"an MREC moved to the screen's left middle (0, 55) units",
         [] {
             auto view = BannerView::Create("mrec", AdSize::MediumRectangle(), AdPosition::Center);
             view->SetPosition(0, 55);
             return view;
         },
         {0, 165, 900, 750},
         "MREC 300 x 250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::shared_ptr<BannerView> view = c.show();
        view->Show();
        launch.Frame();
        const std::vector<Placeholder> drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].rect, c.rect);
        EXPECT_EQ(drawn[0].words, (std::vector<std::string>{"TEST AD", c.what}));
        EXPECT_EQ(screen_checks::Unreadable(launch.world.engine()), std::vector<std::string>{});
        view->Hide();
        launch.Frame();
        EXPECT_TRUE(Drawn().empty()) << "a hidden view leaves no placeholder";
        view->Destroy();
    }
    // A full-screen ad covers the screen while it is open.
    const std::uint64_t key = engine::sdk::AdViewBoard::Shared().NewKey();
    engine::sdk::ShownAdView interstitial;
    interstitial.kind = "Interstitial";
    interstitial.fullScreen = true;
    engine::sdk::AdViewBoard::Shared().Show(key, interstitial);
    launch.Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].rect, (engine::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(Drawn()[0].words, (std::vector<std::string>{"TEST AD", "Interstitial"}));
    engine::sdk::AdViewBoard::Shared().Hide(key);
}

}  // namespace
}  // namespace startup_test
