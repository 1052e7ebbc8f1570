/*
 * Draws small UI trees and judges them by the pixels that come out. SetUp builds a camera and an
 * empty canvas, Fill hangs stretched children under it, and the tests put images, labels or a
 * canvas group on those children. A change to a component reaches the checks through
 * Graphics::RenderScreen, so each change is followed by a render before Screen or Count looks at
 * the result. Blended pixels and letter edges are checked with tolerances and minimum counts, flat
 * areas with exact values.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::Image;
using engine::Vector2;

class GlUi : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the lines below would still run.
        if (IsSkipped()) return;
        AddCamera();
        canvas = world->Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    // A child of parent filling it.
    engine::GameObject* Fill(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = world->Create(name, &parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchors on opposite corners with a zero size delta make the rect exactly as large as its
        // parent, whatever the parent's size.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return go;
    }

    // Pixels in the screen whose colour is within tol of want.
    static int Count(Color32 want, int tol) {
        int n = 0;
        // Each comparison adds 0 or 1. The tolerance is inclusive and applies per channel; alpha
        // is ignored.
        for (const Color32& p : Graphics::screen().pixels())
            n += std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol &&
                 std::abs(p.b - want.b) <= tol;
        return n;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(GlUi, ALabelsTextLeavesInkInItsColours) {
    Fill(canvas, "Panel")->AddComponent<Image>();  // white
    auto* label = Fill(canvas, "Label")->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    label->SetColor(Color::black());
    label->SetAlignment(engine::TextAnchor::MiddleCenter);

    // The empty label is rendered first to show that the scene holds no dark pixels of its own, so
    // the ink counted later comes from the letters.
    label->SetText("");
    Graphics::RenderScreen();
    EXPECT_EQ(Count({0, 0, 0}, 60), 0) << "no text, no ink";

    label->SetText("Hi <color=red>Red</color>");
    Graphics::RenderScreen();
    EXPECT_GT(Count({0, 0, 0}, 60), 15) << "black ink";
    EXPECT_GT(Count({255, 0, 0}, 60), 10) << "the tagged run in red";
    EXPECT_EQ(Screen(1, 1), Color32(255, 255, 255, 255)) << "the panel behind the text";
}

// White HUD text over a white lane line or panel: its letters keep a dark edge, so they still read.
TEST_F(GlUi, WhiteTextOverWhiteStillLeavesDarkInk) {
    Fill(canvas, "Panel")->AddComponent<Image>();  // white
    auto* label = Fill(canvas, "Label")->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    label->SetColor(Color::white());
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText("Hi");
    Graphics::RenderScreen();
    // A tolerance of 70 around 60 accepts channels from 0 to 130, so a softened dark edge counts
    // and the white panel does not.
    EXPECT_GT(Count({60, 60, 60}, 70), 15) << "dark ink along the letters";
    EXPECT_EQ(Screen(1, 1), Color32(255, 255, 255, 255)) << "the panel away from the text";
}

TEST_F(GlUi, AFadedCanvasGroupBlendsOverWhatIsBelow) {
    engine::GameObject* group = Fill(canvas, "Group");
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Fill(group, "White")->AddComponent<Image>();
    Graphics::RenderScreen();
    Color32 c = Screen(kSize / 2, kSize / 2);
    // Half-opaque white over black gives 255 * 0.5 = 127.5, hence 128 with a little room for
    // rounding.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 128, 3);
}

TEST_F(GlUi, FilledImagesShowTheirShare) {
    Image* image = Fill(canvas, "Bar")->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.5f);
    struct Case {
        Image::FillMethod method;
        int origin;
        // One point expected inside the filled half and one inside the empty half.
        int litX, litY, darkX, darkY;
    };
    // The quarter points lie well away from the middle, where a half fill has its edge.
    const int lo = kSize / 4, hi = kSize * 3 / 4, mid = kSize / 2;
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, lo, mid, hi, mid},
        {Image::FillMethod::Horizontal, 1, hi, mid, lo, mid},
        {Image::FillMethod::Vertical, 0, mid, lo, mid, hi},
        {Image::FillMethod::Radial360, 0, lo, mid, hi, mid},  // from the bottom, clockwise: the left half
    };
    // The same image is reused, so both method and origin are set on each pass; the fill amount of
    // 0.5 stays.
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        Graphics::RenderScreen();
        EXPECT_EQ(Screen(c.litX, c.litY).r, 255) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_EQ(Screen(c.darkX, c.darkY).r, 0) << static_cast<int>(c.method) << "/" << c.origin;
    }
}
