/*
 * Builds small UI trees in a test world, has CanvasPainter turn them into triangles in a
 * PaintList, and checks the positions, texture coordinates and colours of those vertices. The
 * fixture sets a 400 x 200 screen and one root canvas, and its helper hangs fixed-size boxes under
 * that canvas or another parent. Images are painted with no glyph atlas; labels need one, so the
 * test that wraps text skips itself where no atlas can be made. The screen size is static state,
 * so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/CanvasPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;

// The UI's geometry, checked without a GPU.
class CanvasPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetResolution(400, 200);
        canvas = world.Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override { engine::Screen::Reset(); }

    // A rectangle of size with its lower-left corner at (x, y) of the screen.
    engine::GameObject* Box(const char* name, Vector2 at, Vector2 size,
                            engine::GameObject* parent = nullptr) {
        // Without a parent the box goes under the fixture's canvas, so SetUp must have made that
        // first.
        engine::GameObject* go = world.Create(name, &(parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Both anchors on one corner make the size delta the whole size, not an offset from the
        // parent's; the pivot at (0, 0) then makes the position that of the lower-left corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        return go;
    }

    testing_support::TestWorld world;
    engine::GameObject* canvas = nullptr;
    // A test that paints a second scene into this list clears it first, or its vertex counts would
    // include the earlier scene.
    engine::PaintList paint;
};

TEST_F(CanvasPaint, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
    auto texture = std::make_shared<engine::Texture>(30, 30);
    auto sprite = engine::Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    auto* image = Box("Panel", {0, 0}, {200, 100})->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::Image::Type::Sliced);
    engine::CanvasPainter(nullptr).PaintImage(*image, paint);
    // Three columns by three rows give nine patches, each of two triangles with six unshared
    // vertices: 54.
    ASSERT_EQ(paint.vertices().size(), 9u * 6);
    // The sets drop repeated coordinates and sort the rest, leaving just the patch edges.
    std::set<float> xs, us;
    for (const auto& v : paint.vertices()) xs.insert(v.x), us.insert(v.u);
    EXPECT_EQ(xs, (std::set<float>{0, 10, 190, 200})) << "10-pixel borders at both ends";
    EXPECT_EQ(us.size(), 4u);
    // The second-smallest u is the inner edge of the left border: 10 of the texture's 30 pixels.
    EXPECT_NEAR(*std::next(us.begin()), 1.0f / 3, 1e-5f);
}

TEST_F(CanvasPaint, LabelsWrapToTheirWidthAndCanvasesPaintInSortOrder) {
    auto atlas = engine::GlyphAtlas::Default();
    if (!atlas) GTEST_SKIP() << "the label font is not installed (fonts-dejavu-core)";
    auto* label = Box("Label", {0, 0}, {120, 200})->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    label->SetText("alpha beta gamma delta epsilon");
    engine::CanvasPainter painter(atlas);
    painter.PaintLabel(*label, paint);
    ASSERT_FALSE(paint.empty());
    std::set<int> rows;
    // Starts at the left edge and grows to the rightmost vertex; the check below allows one pixel
    // over the 120-pixel width.
    float right = 0;
    for (const auto& v : paint.vertices())
        right = std::max(right, v.x), rows.insert(static_cast<int>(v.y) / 20);
    EXPECT_LE(right, 121) << "no glyph beyond the width";
    EXPECT_GE(rows.size(), 3u) << "several lines";

    // A canvas made later but sorted lower paints first.
    paint.Clear();
    // An emptied label adds no vertices, so the count below comes from the two images alone.
    label->SetText("");
    canvas->GetComponent<engine::Canvas>()->SetSortingOrder(5);
    Box("Top", {0, 0}, {10, 10})->AddComponent<engine::Image>()->SetColor(engine::Color::red());
    engine::GameObject* low = world.Create("Low");
    low->AddComponent<engine::RectTransform>();
    low->AddComponent<engine::Canvas>();
    Box("Bottom", {0, 0}, {10, 10}, low)->AddComponent<engine::Image>()->SetColor({0, 0, 1, 1});
    painter.PaintScreenCanvases(world.engine(), paint);
    // Two plain images of six vertices each. The first vertex must be the blue of the lower canvas
    // and the last the red of the one sorted at 5.
    ASSERT_EQ(paint.vertices().size(), 12u);
    EXPECT_EQ(paint.vertices().front().b, 1.0f);
    EXPECT_EQ(paint.vertices().back().r, 1.0f);
}

// The game has no picture files: an image whose sprite names a picture without pixels must still show as
// something a player can tell apart, not the blank white of an image with no sprite at all.
TEST_F(CanvasPaint, ArtlessSpritesShowAFlatShadeOfTheirOwn) {
    // Paints one image into a list of its own, so the front vertex belongs to that image whatever
    // was painted before. A null sprite is left unset, which gives the blank case.
    auto colourOf = [&](engine::SpriteRef sprite) {
        auto* image = Box("Picture", {0, 0}, {50, 50})->AddComponent<engine::Image>();
        if (sprite) image->SetSprite(std::move(sprite));
        engine::PaintList out;
        engine::CanvasPainter(nullptr).PaintImage(*image, out);
        EXPECT_FALSE(out.vertices().empty());
        const auto& v = out.vertices().front();
        return std::array<float, 3>{v.r, v.g, v.b};
    };
    const auto blank = colourOf(nullptr);
    const auto on = colourOf(engine::MakeSprite("UI/Garage/StarOn", {32, 32}));
    const auto off = colourOf(engine::MakeSprite("UI/Garage/StarOff", {32, 32}));
    EXPECT_EQ(blank, (std::array<float, 3>{1, 1, 1}));
    EXPECT_NE(on, off) << "two pictures look alike";
    // A second sprite object with the same name must give exactly the same shade, so the shade
    // can't depend on the object's identity.
    EXPECT_EQ(on, colourOf(engine::MakeSprite("UI/Garage/StarOn", {32, 32}))) << "one picture, two looks";
    // Dark enough that a white label on it reads.
    for (const auto& shade : {on, off})
        EXPECT_LT(0.299f * shade[0] + 0.587f * shade[1] + 0.114f * shade[2], 0.6f);
}
