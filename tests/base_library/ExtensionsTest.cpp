// The helper extensions: colour text and alpha, dates and countdowns, identifiers, jump and curve maths,
// placement shortcuts and the scale tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ColorExtend.h"
#include "framework/base/DateTimeConverter.h"
#include "framework/base/JumpDataExtend.h"
#include "framework/base/MovementExtend.h"
#include "framework/base/ObjectPool.h"
#include "framework/base/SpriteRendererExtend.h"
#include "framework/base/StringExtend.h"
#include "framework/base/TransformExtend.h"
#include "framework/base/VectorExtend.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/engine/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::DateTime;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The type of the second argument picks the overload: an int is divided by 255, a float is used as
// given. Dropping an f suffix here would quietly test the other form.
TEST(ColorExtendTest, AlphaOfAColourValueIsAByteShareAFloatOrOpaque) {
    Color c(0.2f, 0.4f, 0.6f, 0.3f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 128).a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c).a, 1.0f);
    // The byte share is not clamped: 300 / 255 is about 1.18.
    EXPECT_GT(ColorExtend::SetAlpha(c, 300).a, 1.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 0.5f).a, 0.5f);
    // A negative float gives the same result as leaving the argument out, which is full opacity.
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, -0.5f).a, 1.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 128).g, 0.4f);
}

// The alpha digits come from the separate int argument, not from the colour. The second row has a
// colour alpha of 1 but ends in 00 because 0 was passed.
TEST(ColorExtendTest, HexTextClampsRoundsHalvesToEvenAndFallsBackForAnUnwritableColour) {
    // Channels are clamped to 0..1 before scaling, so 2 becomes FF and -1 becomes 00.
    struct Case {
        Color color;
        int alpha;
        const char* hex;
    } cases[] = {
        {Color(1, 0, 0, 1), 255, "FF0000FF"},
        {Color(2, -1, 0.5f, 1), 0, "FF008000"},                  // 127.5 rounds to the even 128
        {Color(1.5f / 255, 2.5f / 255, 0, 1), 255, "020200FF"},  // 1.5 and 2.5 both go to 2
        {Color(0, 0, 0, 1), 128, "00000080"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorExtend::ConverterColor(c.color, c.alpha), c.hex);

    // The world is needed from here on because the failing conversion writes to the engine log,
    // which the test then reads.
    TestWorld world;
    // NaN cannot be turned into a byte. The fallback text differs in shape from a normal result:
    // it starts with # and has six digits with no alpha.
    EXPECT_EQ(ColorExtend::ConverterColor(Color(NAN, 0, 0, 1)), "#BE0A00");
    ASSERT_EQ(world.log().Lines(engine::LogLevel::Error).size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that leaves the rest of the message free.
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Error)[0].rfind("RGBConverter: ", 0), 0u);
}

TEST(ColorExtendTest, TheRichTextTagIsAlwaysOpaque) {
    // ConvertStringColor adds the # itself, since ConverterColor returns bare digits for a normal
    // colour.
    EXPECT_EQ(ColorExtend::ConvertStringColor("Hi", Color(1, 0, 0, 1)), "<color=#FF0000FF>Hi</color>");
    EXPECT_EQ(ColorExtend::ConvertStringColor("Hi", Color(1, 0, 0, 0.2f)), "<color=#FF0000FF>Hi</color>");
}

TEST(ColorExtendTest, TargetsKeepTheirChannelsAndMeshRenderersShareOrCopyTheirMaterial) {
    TestWorld world;
    auto* image = world.Create("Letter")->AddComponent<engine::RichTextLabel>();
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
    // The call returns the colour as it stands after the change, so it can be checked against both
    // the expected value and a fresh read.
    Color after = ColorExtend::SetAlpha(*image, 0.25f);
    EXPECT_EQ(after, Color(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(ColorExtend::GetColor(*image), after);

    auto* sprite = world.Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    // A new sprite renderer starts white, so only the alpha differs from 1.
    EXPECT_EQ(ColorExtend::SetAlpha(*sprite, 0.5f), Color(1, 1, 1, 0.5f));

    auto shared = std::make_shared<engine::Material>("Paint");
    auto* a = world.Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = world.Create("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // SetColor writes through the shared material, so the change is read back from the other
    // renderer, which was never touched itself.
    ColorExtend::SetColor(*a, Color::red());
    EXPECT_EQ(ColorExtend::GetColor(*b->sharedMaterial()), Color::red()) << "the shared material changed";
    // SetAlpha must come after the shared check: it gives this renderer a material of its own, and
    // later changes to it no longer reach the other one.
    ColorExtend::SetAlpha(*a, 0.5f);
    EXPECT_FLOAT_EQ(shared->color().a, 1.0f) << "alpha goes on the renderer's own copy";
    EXPECT_FLOAT_EQ(a->material()->color().a, 0.5f);
}

TEST(ColorExtendTest, AGradientTweenSetsItsStartAtOnceAndRunsOnGameTime) {
    TestWorld world;
    auto* r = world.Create("Glow")->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>("Glow");
    r->SetSharedMaterial(shared);
    // Red equals the gradient position and blue runs the other way, so reading the red channel
    // tells how far the tween has got.
    ColorExtend::Gradient fade = [](float t) { return Color(t, 0, 1 - t, 1); };
    // The 0.2 is the gradient position to start from. That colour is returned and applied before
    // any frame has run, so the renderer never shows its old colour first.
    Color start = ColorExtend::DOColor(*r, fade, 1.0f, 0.2f, 1.0f);
    EXPECT_FLOAT_EQ(start.r, 0.2f);
    EXPECT_FLOAT_EQ(r->material()->color().r, 0.2f);
    EXPECT_EQ(shared->color(), Color::white()) << "the shared material is left alone";
    // The run lasts longer than the tween, so red has to come to rest on exactly 1 and stay there.
    world.RunFor(1.2);
    EXPECT_FLOAT_EQ(r->material()->color().r, 1.0f);
}

class ClockedTest : public ::testing::Test {
  protected:
    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(DateTime::FromCivil(2025, 2, 3, 14, 5, 9));
    engine::ScopedLocalTime localClock_{clock};
};

TEST_F(ClockedTest, TheCountdownDropsWholeDaysAndHidesEmptyHours) {
    // The manual clock stands still, so one reading serves all rows and the remaining time cannot
    // shrink while they run.
    DateTime now = clock->Now();
    // The first row is one day plus 7384 seconds; the day is dropped and 2 h, 3 min and 4 s
    // remain. Exactly one day therefore shows 00:00, the same as half a second. The text is empty
    // only when no time is left, at zero or in the past.
    struct Case {
        double ahead;
        const char* text;
    } cases[] = {
        {86400 + 2 * 3600 + 3 * 60 + 4, "02:03:04"},
        {59, "00:59"},
        {3600, "01:00:00"},
        {86400, "00:00"},
        {0.5, "00:00"},
        {0, ""},
        {-10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeConverter::ToCountDown(now.AddSeconds(c.ahead)), c.text) << c.ahead;
}

TEST(DateTimeConverterTest, TextsParseInTheKnownFormsElseToTheFallbackDate) {
    // The slashed form is month first, so 05/06 is 6 May, the same day as the first row. A date
    // without a time means midnight. 30 February has the right shape but is no calendar day, so it
    // ends at the fallback like plain nonsense and empty text.
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"2024-05-06 07:08:09", DateTime::FromCivil(2024, 5, 6, 7, 8, 9)},
        {"05/06/2024 07:08:09", DateTime::FromCivil(2024, 5, 6, 7, 8, 9)},
        {"2024-05-06", DateTime::FromCivil(2024, 5, 6)},
        {"not a date", DateTime::FromCivil(1999, 1, 1)},
        {"2023-02-30 00:00:00", DateTime::FromCivil(1999, 1, 1)},
        {"", DateTime::FromCivil(1999, 1, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeConverter::ToDateTime(c.text), c.expected) << c.text;
}

TEST(StringExtendTest, IdentifiersSplitInnerCapitalsAndUnderscoreSpacesAndHyphens) {
    // A capital gets an underscore before it unless it opens the text or already follows a
    // separator, so "Hello World" has one underscore and not two. A digit counts as an ordinary
    // character: "car2Go" splits before the G, not before the 2.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Hello World", "hello_world"},      {"ABC", "a_b_c"},      {"", ""},
        {"MyItem-Name 2", "my_item_name_2"}, {"car2Go", "car2_go"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtend::RegexToId(c.in), c.out) << c.in;
}

TEST(MovementExtendTest, BezierCurvesPassTheirEndsAndBlendInBernsteinForm) {
    EXPECT_FLOAT_EQ(MovementExtend::CalculateBezier(0.5f, std::vector<float>{0, 1}), 0.5f);
    // The middle point weighs 2 * 0.5 * 0.5 = 0.5 at the half way mark. In the four-point curve
    // below, the last point weighs 0.5 cubed, and 0.125 * 8 gives 1.
    EXPECT_FLOAT_EQ(MovementExtend::CalculateBezier(0.5f, std::vector<float>{0, 1, 0}), 0.5f);
    EXPECT_FLOAT_EQ(MovementExtend::CalculateBezier(0.5f, std::vector<float>{0, 0, 0, 8}), 1.0f);
    // No control points at all gives zero instead of an error.
    EXPECT_FLOAT_EQ(MovementExtend::CalculateBezier(0.5f, std::vector<float>{}), 0.0f);
    // With a single control point the curve is constant, even for t outside 0..1.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_FLOAT_EQ(MovementExtend::CalculateBezier(t, std::vector<float>{7}), 7.0f) << t;
    std::vector<Vector3> path{{0, 0, 0}, {1, 2, 0}, {4, 0, 3}};
    EXPECT_EQ(MovementExtend::CalculateBezier(0.0f, path), path.front());
    EXPECT_EQ(MovementExtend::CalculateBezier(1.0f, path), path.back());
    // The weights at 0.5 are 0.25, 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 4 = 1.5, y is 0.5 * 2 =
    // 1 and z is 0.25 * 3 = 0.75.
    EXPECT_EQ(MovementExtend::CalculateBezier(0.5f, path), (Vector3{1.5f, 1.0f, 0.75f}));

    Vector3 p0{0, 0, 0}, p1{1, 1, 0}, p2{2, 0, 0};
    // The velocity limits t to the curve's end, so 2 gives the same answer as 1.
    EXPECT_EQ(MovementExtend::CalculateQuadraticVelocity(2, p0, p1, p2),
              MovementExtend::CalculateQuadraticVelocity(1, p0, p1, p2));
    // The slope is 2(1-t)(p1-p0) + 2t(p2-p1). At 0.5 that is (1,1,0) + (1,-1,0): the rise and the
    // fall cancel and only x is left.
    EXPECT_EQ(MovementExtend::CalculateQuadraticVelocity(0.5f, p0, p1, p2), (Vector3{2, 0, 0}));
}

TEST(MovementExtendTest, JumpsRiseToTheirPeakAndLandWhereAsked) {
    // Peak 2, landing at height 0, 2 seconds in all. Half the time goes to the rise, so gravity is
    // -2 * 2 / 1 = -4 and the take-off speed is sqrt(2 * 4 * 2) = 4.
    JumpData j = MovementExtend::CalculateJumpData(2, 0, 2);
    EXPECT_FLOAT_EQ(j.gravity, -4);
    EXPECT_FLOAT_EQ(j.initialVelocity, 4);
    // After 1 second the height is 4 * 1 - 4 / 2 = 2, which is the peak asked for above.
    EXPECT_EQ(JumpDataExtend::GetPositionAtTime(JumpData3D({0, -4, 0}, {0, 4, 0}), 1), (Vector3{0, 2, 0}));

    // Peak 5 above, landing 1 below the start, under gravity -10.
    Vector3 start{0, 1, 0}, end{6, 0, 3};
    float time = 0;
    JumpData3D jump = MovementExtend::CalculateJumpData(start, end, 5, -10, time);
    // The duration comes back through the last argument. The rise of 5 takes sqrt(10 / 10) = 1
    // second and the fall of 6, from the peak to 1 below the start, takes sqrt(12 / 10).
    EXPECT_NEAR(time, 1 + std::sqrt(1.2f), 1e-5);
    // GetPositionAtTime gives the displacement since take-off, so the start has to be added to get
    // a place in the world.
    Vector3 landed = start + JumpDataExtend::GetPositionAtTime(jump, time);
    EXPECT_NEAR(landed.x, end.x, 1e-4);
    EXPECT_NEAR(landed.y, end.y, 1e-4);
    EXPECT_NEAR(landed.z, end.z, 1e-4);
    EXPECT_NEAR(JumpDataExtend::GetPositionAtTime(jump, 1).y, 5, 1e-4) << "the peak after sqrt(2h/-g)";
    // The fall height would be 1 - 2 = -1, and its square root is NaN. Nothing is thrown, so a
    // caller has to check the result.
    EXPECT_TRUE(std::isnan(MovementExtend::CalculateJumpData(1, 2, 1).gravity)) << "landing above the peak";
}

TEST(MovementExtendTest, TheOffsetJumpKeepsItsFormula) {
    // x: offset 0 moves straight; z: the curve formula; y: gravity from the start height and offset.
    JumpData3D j = MovementExtend::CalculateJumpData({0, 1, 0}, {4, 3, 3}, {0, 1, 1}, 2);
    EXPECT_FLOAT_EQ(j.gravity.x, 0);
    // Without an offset there is no acceleration on the axis: 4 units in 2 seconds is a steady
    // speed of 2.
    EXPECT_FLOAT_EQ(j.initialVelocity.x, 2);
    float t1 = 2 / (1 + std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(j.gravity.z, -2 / (t1 * t1));
    EXPECT_FLOAT_EQ(j.initialVelocity.z, std::sqrt(-2 * j.gravity.z));
    // With speed 2 and gravity -1 the rise after 2 seconds is 4 - 2 = 2, which leads from height 1
    // to the target height 3.
    EXPECT_FLOAT_EQ(j.gravity.y, -1);
    EXPECT_FLOAT_EQ(j.initialVelocity.y, 2);
    // Distance and offset both change sign here, and gravity and speed must keep their sizes and
    // only flip direction.
    JumpData3D back = MovementExtend::CalculateJumpData({0, 0, 0}, {0, 0, -3}, {0, 0, -1}, 2);
    EXPECT_FLOAT_EQ(back.gravity.z, -j.gravity.z) << "a negative offset mirrors the curve";
    EXPECT_FLOAT_EQ(back.initialVelocity.z, -j.initialVelocity.z);
}

TEST(VectorExtendTest, ProductsAreComponentWise) {
    EXPECT_EQ(VectorExtend::Multi(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{4, 10, 18}));
    // The three-number form takes one factor per axis, so a 0 wipes y and a negative factor flips
    // z without touching x.
    EXPECT_EQ(VectorExtend::Multi(Vector3{1, 2, 3}, 2, 0, -1), (Vector3{2, 0, -3}));
    EXPECT_EQ(VectorExtend::Multi(engine::Vector2{1, 2}, engine::Vector2{3, 4}), (engine::Vector2{3, 8}));
}

TEST(SpriteRendererExtendTest, SizesSwitchTheDrawModeSoTheyTakeEffect) {
    TestWorld world;
    auto* r = world.Create("Road")->AddComponent<engine::SpriteRenderer>();
    // Setting one side moves a new renderer to Tiled, while setting both sides at once picks
    // Sliced. The order of the calls below matters, because it shows that the one-sided setter
    // does not undo a Sliced mode.
    SpriteRendererExtend::SetSizeX(*r, 3);
    EXPECT_EQ(r->drawMode(), engine::SpriteDrawMode::Tiled);
    SpriteRendererExtend::SetSizeY(*r, 2);
    // The width of 3 has to survive the separate call for the height.
    EXPECT_EQ(r->size(), (engine::Vector2{3, 2}));
    SpriteRendererExtend::SetSize(*r, 5, 6);
    EXPECT_EQ(r->drawMode(), engine::SpriteDrawMode::Sliced);
    SpriteRendererExtend::SetSizeX(*r, 1);
    EXPECT_EQ(r->drawMode(), engine::SpriteDrawMode::Sliced) << "a sliced sprite stays sliced";
    EXPECT_EQ(r->size(), (engine::Vector2{1, 6}));
}

// Each test gets a new fixture and with it a new world, so objects and running tweens do not carry
// over between tests.
class TransformExtendTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(TransformExtendTest, SingleAxisSettersKeepTheOtherAxes) {
    engine::GameObject* parent = world.Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    engine::Transform& t = world.Create("Child", &parent->transform())->transform();
    // The two-number form writes x and y only; z stays at 0.
    TransformExtend::SetLocalPosition(t, 1, 2);
    EXPECT_EQ(t.localPosition(), (Vector3{1, 2, 0}));
    TransformExtend::AddLocalY(t, 3);
    TransformExtend::SetLocalZ(t, 4);
    EXPECT_EQ(t.localPosition(), (Vector3{1, 5, 4}));
    // SetX works in world space. The parent stands at x = 10, so world 20 is stored as local 10.
    TransformExtend::SetX(t, 20);
    EXPECT_FLOAT_EQ(TransformExtend::GetPosX(t), 20);
    EXPECT_FLOAT_EQ(TransformExtend::GetLocalPosX(t), 10);
    EXPECT_FLOAT_EQ(TransformExtend::GetPosY(t), 5);
    TransformExtend::SetScale(t, 2, 3);
    EXPECT_EQ(t.localScale(), (Vector3{2, 3, 1}));
    TransformExtend::SetScaleY(t, 7);
    EXPECT_EQ(t.localScale(), (Vector3{2, 7, 1}));
}

TEST_F(TransformExtendTest, LocalRotationReadsZAboveAHalfTurnAsNegative) {
    engine::Transform& t = world.Create("Wheel")->transform();
    // The two readers differ on purpose: GetLocalRotation folds 270 into -90, while the 2D form
    // keeps the plain angle.
    TransformExtend::SetLocalRotation2D(t, 270);
    EXPECT_NEAR(TransformExtend::GetLocalRotation(t).z, -90, 1e-3);
    EXPECT_NEAR(TransformExtend::GetLocalRotation2D(t), 270, 1e-3);
    TransformExtend::SetLocalRotation(t, {0, 30, 90});
    // Only the turn about z is replaced, so the 30 degrees about y set just before must still be
    // there.
    TransformExtend::SetRotation2D(t, 45);
    EXPECT_NEAR(TransformExtend::GetRotation(t).y, 30, 1e-3);
    EXPECT_NEAR(TransformExtend::GetRotation2D(t), 45, 1e-3);
}

TEST_F(TransformExtendTest, SetLayerReachesEveryDescendant) {
    engine::GameObject* root = world.Create("Root");
    engine::GameObject* child = world.Create("Child", &root->transform());
    engine::GameObject* grandchild = world.Create("Grandchild", &child->transform());
    engine::GameObject* sibling = world.Create("Sibling", &root->transform());
    TransformExtend::SetLayer(root->transform(), 5);
    for (auto* go : {root, child, grandchild, sibling}) EXPECT_EQ(go->layer(), 5) << go->name();
    // GetChilds stops at the direct children, unlike SetLayer: the grandchild is absent from the
    // list.
    EXPECT_EQ(TransformExtend::GetChilds(root->transform()),
              (std::vector<engine::Transform*>{&child->transform(), &sibling->transform()}));
}

TEST_F(TransformExtendTest, ClearingChildrenRecyclesPoolCopiesAndDestroysTheRest) {
    engine::Prefab coin("Coin", [](engine::GameObject&) {});
    // A pool of size 0 makes no copies but registers the template. Without it the spawned coin
    // would be untracked and would be destroyed instead of recycled.
    Base::ObjectPool::CreatePool(coin, 0);
    engine::GameObject* list = world.Create("List");
    engine::GameObject* pooled = Base::ObjectPool::Spawn(coin, &list->transform());
    // A handle is used because it turns false once its object is gone; a raw pointer could not be
    // tested after that.
    engine::Handle<engine::GameObject> plain(world.Create("Plain", &list->transform()));
    EXPECT_EQ(&TransformExtend::ClearChild(list->transform()), &list->transform());
    // Both children leave the list at once, although the plain one is only destroyed when the
    // frame runs.
    EXPECT_EQ(list->transform().childCount(), 0);
    EXPECT_EQ(Base::ObjectPool::CountPooled(coin), 1);
    // The raw pointer may still be used, since recycling switches the copy off and keeps it alive.
    EXPECT_FALSE(pooled->activeSelf());
    world.Frame();
    EXPECT_FALSE(plain);
}

TEST_F(TransformExtendTest, ScaleTweensLeaveZAloneAndReportCompletion) {
    auto* rect = world.Create("Badge")->AddComponent<engine::RectTransform>();
    rect->transform().SetLocalScale({1, 1, 3});
    int done = 0;
    // The callback holds a reference to the local counter, so the tween has to finish while this
    // test is still running.
    TransformExtend::DOLocalScaleX(*rect, 2, 0.5f, [&] { ++done; });
    // A quarter second is half of the tween's 0.5, where an even pace would have reached 1.5.
    world.RunFor(0.25);
    float midway = rect->transform().localScale().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.5f) << "ease-in: less than half way at half time";
    // In all 0.65 seconds have now passed, so the tween is over and its callback must have run
    // once, not once per later frame.
    world.RunFor(0.4);
    EXPECT_EQ(rect->transform().localScale(), (Vector3{2, 1, 3}));
    EXPECT_EQ(done, 1);

    // Two tweens overlap on the y axis here, so only z is checked, which neither may touch.
    TransformExtend::DOLocalScale(*rect, 0.5f, 0.2f);
    TransformExtend::DOLocalScaleY(*rect, 4, 0.1f);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(rect->transform().localScale().z, 3);
    // The direct setter with one number does write all three axes, z included, unlike the tweens
    // above.
    TransformExtend::SetLocalScale(*rect, 2);
    EXPECT_EQ(rect->transform().localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
