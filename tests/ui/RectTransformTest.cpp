/*
 * Checks the geometry under the pointer tests: how anchors, offsets, pivots and canvas scaling
 * turn into sizes and world corners, and how group alpha, image settings and screen facts behave.
 * Tests change one property at a time and read the result straight back without running a frame,
 * so the values have to be up to date on demand. Screen is global state shared by the tests; the
 * fixture resets it before and after each one, which lets a test change the resolution freely.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public ui_test::UiFixture {};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInCanvasUnits) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    auto* rt = canvas->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1);
    EXPECT_EQ(rt->size(), Vector2(1920, 1080));

    // A phone twice as wide as tall: matching the width halves the canvas height; a half match meets between.
    Screen::SetResolution(2160, 1080);
    // With the default match the width alone decides: 2160 / 1920 = 1.125.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.125f);
    scaler->SetMatchWidthOrHeight(1);
    // Matching the height gives 1080 / 1080 = 1, so canvas units equal pixels again and the canvas
    // is as wide as the screen.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1);
    EXPECT_EQ(rt->size(), Vector2(2160, 1080));
    scaler->SetMatchWidthOrHeight(0.5f);
    // The half match is the geometric mean of the two ratios, sqrt(1.125 * 1), about 1.061, not
    // their average of 1.0625.
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), std::sqrt(1.125f), 1e-5);
    auto corners = rt->GetWorldCorners();
    // World corners are in screen pixels, so the top-right one sits at the screen's corner
    // whatever the scale factor is.
    EXPECT_NEAR(corners[2].x, 2160, 1e-2);
    EXPECT_NEAR(corners[2].y, 1080, 1e-2);
}

TEST_F(RectTransformTest, AnchorsStretchAndPlaceAgainstTheParent) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    panel->SetAnchors({0, 0}, {1, 1});
    // On stretched anchors the size delta is added to the parent's size: 1920 - 40 = 1880 and 1080
    // - 20 = 1060. The centred pivot splits the difference evenly between opposite sides.
    panel->SetSizeDelta({-40, -20});  // 20 in from each side, 10 from top and bottom
    EXPECT_EQ(panel->size(), Vector2(1880, 1060));
    EXPECT_EQ(panel->offsetMin(), Vector2(20, 10));
    EXPECT_EQ(panel->offsetMax(), Vector2(-20, -10));

    // offsetMin.y moves the lower edge only.
    panel->SetOffsetMin({20, 110});
    // The top edge stays at 1080 - 10 = 1070 while the bottom rises to 110, leaving 960. Corner 0
    // is the bottom left, 1 the top left and 2 the top right.
    EXPECT_EQ(panel->size(), Vector2(1880, 960));
    auto c = panel->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].y, 110);
    EXPECT_FLOAT_EQ(c[1].y, 1070);

    // A child at the parent's top-right corner, pivot at its own top-right.
    RectTransform* badge = MakeRect("Badge", &panel->gameObject(), {0, 0}, {50, 30});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({-5, -5});
    auto bc = badge->GetWorldCorners();
    // The panel's right edge is 1920 - 20 = 1900. The badge's right edge lies 5 inside it and its
    // left edge another 50 further in, at 1845.
    EXPECT_FLOAT_EQ(bc[2].x, 1900 - 5);
    EXPECT_FLOAT_EQ(bc[2].y, 1070 - 5);
    EXPECT_FLOAT_EQ(bc[0].x, 1900 - 55);

    // The parent growing moves the child with its anchor.
    panel->SetOffsetMax({0, 0});
    EXPECT_FLOAT_EQ(badge->GetWorldCorners()[2].x, 1920 - 5);
}

TEST_F(RectTransformTest, MovesMadeOnTheTransformBecomeTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* r = MakeRect("R", canvas, {10, 20}, {100, 100});
    // Writes the rectangle's layout into the transform first, so the local position read next is
    // the current one and the move below is relative to it.
    r->SyncTransforms();
    Vector3 lp = r->transform().localPosition();
    r->transform().SetLocalPosition(lp + Vector3(0, -50, 0));
    // The move of -50 in y is carried over to the anchored position: 20 - 50 = -30, with x left at
    // 10.
    EXPECT_EQ(r->anchoredPosition(), Vector2(10, -30));
    r->transform().SetLocalScale({2, 2, 1});
    auto c = r->GetWorldCorners();
    // World corners include the local scale: 100 units wide times 2.
    EXPECT_FLOAT_EQ(c[2].x - c[0].x, 200);
}

TEST_F(RectTransformTest, CanvasGroupAlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {100, 100});
    RectTransform* inner = MakeRect("Inner", &outer->gameObject(), {0, 0}, {100, 100});
    Image* image = MakeImage("Image", &inner->gameObject(), {0, 0}, {10, 10});
    image->SetAlpha(0.5f);
    outer->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.8f);
    // The image's own alpha times both groups: 0.5 * 0.8 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f * 0.8f * 0.5f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f * 0.8f);
    innerGroup->SetEnabled(false);
    // A disabled group drops out completely. Its 0.8 no longer counts, and neither does its wish
    // to ignore parents, so the outer group applies again: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f * 0.5f);
}

TEST_F(RectTransformTest, ImageFillIsClampedAndNativeSizeFollowsTheSprite) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Bar", canvas, {0, 0}, {10, 10});
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    image->SetNativeSize();  // no sprite: unchanged
    EXPECT_EQ(image->rectTransform().size(), Vector2(10, 10));
    image->SetSprite(MakeSprite("bar", {256, 32}));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().size(), Vector2(256, 32));
}

TEST_F(RectTransformTest, ScreenFactsAreSettable) {
    Screen::SetResolution(1080, 2400);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // Until a safe area is set, it is the full screen at the new resolution.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2400));
    Screen::SetSafeArea({0, 60, 1080, 2280});
    // Zero is an accepted density; only negative and non-finite values are refused, as the next
    // test shows.
    Screen::SetDpi(0);
    EXPECT_EQ(Screen::safeArea().yMin(), 60);
    EXPECT_EQ(Screen::dpi(), 0);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
}

// Layouts divide by these facts: a report of a negative size or an impossible density is refused with a
// warning, and the last good facts stay.
TEST_F(RectTransformTest, BrokenScreenFactsAreRefused) {
    Screen::SetResolution(1080, 2400);
    Screen::SetDpi(440);
    // Each pair has one good and one bad side, so the call must refuse both together.
    for (auto [w, h] : {std::pair{-1, 2400}, {1080, -1}}) Screen::SetResolution(w, h);
    // NaN compares false with everything and infinity is not negative, so a plain check for dpi <
    // 0 would let both through.
    for (float dpi : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        Screen::SetDpi(dpi);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(Screen::dpi(), 440);
    // One warning for each refused call: two resolutions and three densities.
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Warning).size(), 5u);
}

}  // namespace
