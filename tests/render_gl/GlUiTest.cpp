/*
 * Draws user interface elements through the GL back end and checks their pixels: text, group
 * fading, image fills and tiling, list clipping and a canvas standing in the world. SetUp adds a
 * camera with a black background and an empty canvas to the fixture's world; tests hang elements
 * under that canvas, mostly with Fill, then call RenderScreen and read single pixels or count a
 * colour with Count. A changed element has to be rendered again before its pixels are read. The
 * camera's black shows wherever nothing covers it, and many expected values rely on that.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollList.h"

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::Image;
using engine::Vector2;

class GlUi : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // GTEST_SKIP returns from the base SetUp only. Without this check the lines below would
        // run on and use a world that was never created.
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
        // Anchors at the parent's opposite corners make the rectangle follow the parent, and the
        // size delta is added to that span: under a 64-pixel parent the width is 64 + 0.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return go;
    }

    // Pixels in the screen whose colour is within tol of want.
    static int Count(Color32 want, int tol) {
        int n = 0;
        // Walks the pixels themselves rather than kSize, so it covers the screen at whatever size
        // it has. Alpha is ignored.
        for (const Color32& p : Graphics::screen().pixels())
            n += std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol &&
                 std::abs(p.b - want.b) <= tol;
        return n;
    }

    // Stays null when the test is skipped; otherwise it points to an object made through world, so
    // it must not be used after TearDown.
    engine::GameObject* canvas = nullptr;
};

TEST_F(GlUi, ALabelsTextLeavesInkInItsColours) {
    // The panel also hides the camera's black background, which would otherwise be counted as
    // black ink.
    Fill(canvas, "Panel")->AddComponent<Image>();  // white
    auto* label = Fill(canvas, "Label")->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    label->SetColor(Color::black());
    label->SetAlignment(engine::TextAnchor::MiddleCenter);

    label->SetText("");
    Graphics::RenderScreen();
    EXPECT_EQ(Count({0, 0, 0}, 60), 0) << "no text, no ink";

    label->SetText("Hi <color=red>Red</color>");
    Graphics::RenderScreen();
    // The tolerance of 60 takes in letter edges that are partly blended with the white panel.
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
    // 60 with a tolerance of 70 accepts channel values from 0 to 130, so both black and mid-dark
    // edge pixels count, but white does not.
    EXPECT_GT(Count({60, 60, 60}, 70), 15) << "dark ink along the letters";
    EXPECT_EQ(Screen(1, 1), Color32(255, 255, 255, 255)) << "the panel away from the text";
}

TEST_F(GlUi, AFadedCanvasGroupBlendsOverWhatIsBelow) {
    engine::GameObject* group = Fill(canvas, "Group");
    // The alpha is set on the group, not on the image below it: white at half strength over black
    // gives 0.5 * 255, about 128.
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Fill(group, "White")->AddComponent<Image>();
    Graphics::RenderScreen();
    Color32 c = Screen(kSize / 2, kSize / 2);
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
        int litX, litY, darkX, darkY;
    };
    // The samples sit at 16, 32 and 48. A half fill ends at 32, so the lit and dark points are 16
    // pixels away from that border.
    const int lo = kSize / 4, hi = kSize * 3 / 4, mid = kSize / 2;
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, lo, mid, hi, mid},
        {Image::FillMethod::Horizontal, 1, hi, mid, lo, mid},
        {Image::FillMethod::Vertical, 0, mid, lo, mid, hi},
        {Image::FillMethod::Radial360, 0, lo, mid, hi, mid},  // from the bottom, clockwise: the left half
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        Graphics::RenderScreen();
        EXPECT_EQ(Screen(c.litX, c.litY).r, 255) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_EQ(Screen(c.darkX, c.darkY).r, 0) << static_cast<int>(c.method) << "/" << c.origin;
    }
}

TEST_F(GlUi, ATiledImageRepeatsItsSpriteAtItsOwnSize) {
    // An 8 x 1 picture, red on the left half and green on the right, over a 64-pixel-wide strip.
    auto texture = std::make_shared<engine::Texture>(8, 1);
    for (int x = 0; x < 8; ++x) texture->SetPixel32(x, 0, x < 4 ? Color32(255, 0, 0) : Color32(0, 255, 0));
    // Point sampling keeps hard colour borders, which the count of changes relies on.
    texture->SetFilterMode(engine::FilterMode::Point);
    texture->Apply();
    auto* image = Fill(canvas, "Strip")->AddComponent<Image>();
    image->SetSprite(engine::Sprite::Create(texture, {0, 0, 8, 1}));
    // Colour changes along a row: a stretched picture changes once, one tiled every 4 pixels.
    auto changes = [] {
        Graphics::RenderScreen();
        int n = 0;
        // Starts at 1 because each pixel is compared with its left neighbour.
        for (int x = 1; x < kSize; ++x)
            n += (Screen(x, kSize / 2).r > 128) != (Screen(x - 1, kSize / 2).r > 128);
        return n;
    };
    struct Case {
        Image::Type type;
        int changes;
    };
    // Stretched, the picture has one border between red and green. Tiled, 64 / 8 = 8 copies make
    // 16 runs of 4 pixels, with 15 borders between them.
    for (Case c : {Case{Image::Type::Simple, 1}, Case{Image::Type::Tiled, 15}}) {
        image->SetType(c.type);
        EXPECT_EQ(changes(), c.changes) << static_cast<int>(c.type);
    }
}

TEST_F(GlUi, AScrollingListIsDrawnOnlyInsideItsWindow) {
    // A 32-pixel window in the middle; its content, twice as tall, hangs from the window's top.
    engine::GameObject* window = world->Create("Window", &canvas->transform());
    auto* rt = window->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({32, 32});
    auto* scroll = window->AddComponent<engine::ScrollList>();
    engine::GameObject* content = world->Create("Content", &window->transform());
    auto* crt = content->AddComponent<engine::RectTransform>();
    // Both anchors lie on the window's top edge and the pivot is at the content's top, so it is as
    // wide as the window and its 64 pixels of height extend downwards.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 64});
    scroll->SetContent(crt);
    Fill(content, "Tiles")->AddComponent<Image>()->SetColor(Color::red());
    Graphics::RenderScreen();
    EXPECT_EQ(Count({255, 0, 0}, 3), 32 * 32) << "the window's pixels, not the content's";
    // The window ends at row 16, but the content reaches further down, so black here shows the
    // clipping at work.
    EXPECT_EQ(Screen(kSize / 2, 4), Color32(0, 0, 0, 255)) << "below the window";
    // Content of 64 in a window of 32 leaves 32 to scroll, so after 16 the window is still filled.
    scroll->ScrollBy({0, 16});
    Graphics::RenderScreen();
    EXPECT_EQ(Count({255, 0, 0}, 3), 32 * 32) << "scrolled";
    // Outside any list nothing is clipped.
    scroll->SetEnabled(false);
    Graphics::RenderScreen();
    // Clipped, the red area was 32 * 32 = 1024 pixels; more than 1280 shows that it now spills out
    // of the window.
    EXPECT_GT(Count({255, 0, 0}, 3), 32 * 40);
}

TEST_F(GlUi, AWorldSpaceCanvasIsDrawnInTheWorldBehindWhatIsInFrontOfIt) {
    engine::GameObject* sign = world->Create("Sign");
    auto* rt = sign->AddComponent<engine::RectTransform>();
    sign->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    // On a world-space canvas the size is in world units: 2 x 2 at a distance of 4 leaves the
    // screen's corners free.
    rt->SetSizeDelta({2, 2});
    rt->transform().SetPosition({0, 0, 4});
    Fill(sign, "Face")->AddComponent<Image>()->SetColor(Color::red());
    Graphics::RenderScreen();
    EXPECT_EQ(Screen(kSize / 2, kSize / 2), Color32(255, 0, 0, 255)) << "in front of the camera";
    EXPECT_EQ(Screen(2, 2), Color32(0, 0, 0, 255)) << "a small sign, not the screen";
    // A box nearer the camera hides it.
    AddBox({0, 0, 2}, {0, 0, 1, 1});
    // The box's front face, at z = 1.5, covers 0.5 / 1.5 = 0.33 off the axis against the sign's 1
    // / 4 = 0.25, so it hides the sign wholly.
    Graphics::RenderScreen();
    EXPECT_EQ(Screen(kSize / 2, kSize / 2), Color32(0, 0, 255, 255));
}
