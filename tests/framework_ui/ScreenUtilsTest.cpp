/*
 * Checks how a screen's shape is turned into layout settings and notifications. Measure sets the
 * screen and the root rectangle, then runs one frame in which ScreenUtils measures them: it stores
 * the orientation and reduced ratio in statics, sets the scaler's match from a ratio table, raises
 * a band event carrying a scale value, and reports the size and a log line. Listeners added in
 * SetUp gather the events into vectors for the tests to read. The screen is set statically too, so
 * TearDown resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ScreenUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

struct BandEvent {
    std::string band;
    float value;
};

class ScreenUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = world.Create("UIRoot");
        rect = root->AddComponent<engine::RectTransform>();
        scaler = root->AddComponent<engine::CanvasScaler>();
        utils = root->AddComponent<ScreenUtils>();
        utils->OnValidate();
        utils->is129.AddListener([this](float v) { events.push_back({"is129", v}); });
        utils->is159.AddListener([this](float v) { events.push_back({"is159", v}); });
        utils->is189.AddListener([this](float v) { events.push_back({"is189", v}); });
        utils->is219.AddListener([this](float v) { events.push_back({"is219", v}); });
        utils->onSizeChanged.AddListener([this](engine::Vector2 s) { sizes.push_back(s); });
    }
    void TearDown() override { engine::Screen::Reset(); }

    // Puts the device's screen and the watched rectangle at the given sizes and lets a frame measure them.
    void Measure(int screenW, int screenH, float rectW, float rectH) {
        // Both sizes are in place before the frame, so no measurement sees a new screen with an
        // old rectangle.
        engine::Screen::SetResolution(screenW, screenH);
        rect->SetSizeDelta({rectW, rectH});
        world.Frame();
    }

    testing_support::TestWorld world;
    engine::GameObject* root = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    ScreenUtils* utils = nullptr;
    std::vector<BandEvent> events;
    std::vector<engine::Vector2> sizes;
};

// 1920 = 16 * 120 and 1080 = 9 * 120, hence 120. A zero operand returns the other one, and two
// zeros return 0, which a caller must not divide by.
TEST(ScreenUtilsFactor, GreatestCommonDivisor) {
    EXPECT_EQ(ScreenUtils::Factor(1920, 1080), 120);
    EXPECT_EQ(ScreenUtils::Factor(1080, 2400), 120);
    EXPECT_EQ(ScreenUtils::Factor(7, 0), 7);
    EXPECT_EQ(ScreenUtils::Factor(0, 7), 7);
    EXPECT_EQ(ScreenUtils::Factor(0, 0), 0);
}

TEST(ScreenUtilsTable, StandardRowsAreAuthoredLongestFirst) {
    auto rows = ScreenUtils::StandardRatioTable();
    ASSERT_EQ(rows.size(), 4u);
    // Strictly falling ratios also rule out two equal rows. The order matters because the lookup
    // tries the longest first and ends on the last row as its fallback.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i - 1].ratioScale(), rows[i].ratioScale());
    EXPECT_EQ(rows.front().name, "21:9");
    EXPECT_EQ(rows.back().name, "12:9");
}

// The ratio and its reduced form put the longer side first whatever the orientation: 1080 x 2400
// is 2400 / 1080, reduced by 120 to 20:9. Band and table row are chosen separately: 2:1 and 18.5:9
// both raise is189, yet their matches are 0.4 and 0.6.
struct ScreenCase {
    const char* device;
    int screenW, screenH;
    ScreenUtils::ScreenOrientation orientation;
    float ratio;
    engine::Vector2 reduced;
    const char* band;  // nullptr: no event
    float value;
    float match;  // the table row's width-or-height match
};

TEST_F(ScreenUtilsTest, BandsAndTableRowsForCommonScreens) {
    using O = ScreenUtils::ScreenOrientation;
    const ScreenCase cases[] = {
        {"16:9 landscape phone", 1920, 1080, O::Landscape, 1920.f / 1080.f, {16, 9}, "is159", 1.0f, 0.4f},
        {"20:9 portrait phone", 1080, 2400, O::Portrait, 2400.f / 1080.f, {20, 9}, "is219", 0.9f, 0.6f},
        {"19.5:9 landscape phone", 2340, 1080, O::Landscape, 2340.f / 1080.f, {13, 6}, "is219", 0.9f, 0.6f},
        {"2:1 landscape phone", 2000, 1000, O::Landscape, 2.0f, {2, 1}, "is189", 0.96f, 0.4f},
        {"18.5:9 portrait phone", 1080, 2220, O::Portrait, 2220.f / 1080.f, {37, 18}, "is189", 0.95f, 0.6f},
        {"4:3 landscape tablet", 2048, 1536, O::Landscape, 2048.f / 1536.f, {4, 3}, "is129", 1.12f, 0.0f},
        {"16:10 landscape tablet", 2560, 1600, O::Landscape, 1.6f, {8, 5}, "is159", 1.02f, 0.0f},
        {"square", 1080, 1080, O::Portrait, 1.0f, {1, 1}, nullptr, 1.22f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        events.clear();
        // No case expects -1, so a match left unwritten fails the check below.
        scaler->SetMatchWidthOrHeight(-1);
        Measure(c.screenW, c.screenH, static_cast<float>(c.screenW), static_cast<float>(c.screenH));

        EXPECT_EQ(ScreenUtils::currentOrientation, c.orientation);
        EXPECT_FLOAT_EQ(utils->screenRatio, c.ratio);
        EXPECT_EQ(ScreenUtils::uiScreenRect.ratio, c.reduced);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
        if (c.band) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].band, c.band);
            EXPECT_FLOAT_EQ(events[0].value, c.value);
        } else {
            EXPECT_TRUE(events.empty());
        }
        std::string line =
            std::string("Screen ") + ScreenUtils::OrientationName(c.orientation) + " scaleRatio ";
        EXPECT_TRUE(world.log().ContainsFragment(line)) << line;
        // The scale value is kept even when no band event goes out: the square screen raises none
        // but still reads 1.22.
        EXPECT_FLOAT_EQ(utils->scaleRatio(), c.value);
    }
}

TEST_F(ScreenUtilsTest, ReportsTheLandscapeLineAndSizeOnce) {
    Measure(1920, 1080, 1920, 1080);
    EXPECT_TRUE(world.log().Contains("Screen Landscape scaleRatio 1"));
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], (engine::Vector2{1920, 1080}));
    EXPECT_EQ(ScreenUtils::uiScreenRect.size, (engine::Vector2{1920, 1080}));

    // An unchanged rectangle is not measured again.
    world.Frames(3);
    EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(ScreenUtilsTest, AnEmptyRectangleIsStoredButNotMeasured) {
    // One zero side is enough to count as empty: 0 x 1080 is copied to uiRect, but no size event
    // follows.
    Measure(1920, 1080, 0, 1080);
    EXPECT_EQ(utils->uiRect.width, 0);
    EXPECT_EQ(utils->uiRect.height, 1080);
    EXPECT_TRUE(sizes.empty());
    EXPECT_FALSE(world.log().ContainsFragment("Getting device inches"));
}

TEST_F(ScreenUtilsTest, AHeadlessZeroScreenDoesNotDivideByZero) {
    Measure(0, 0, 1920, 1080);
    // Landscape and is159 fit the 1920 x 1080 rectangle, while the reduced ratio still shows the 0
    // x 0 screen.
    EXPECT_EQ(ScreenUtils::currentOrientation, ScreenUtils::ScreenOrientation::Landscape);
    EXPECT_EQ(ScreenUtils::uiScreenRect.ratio, (engine::Vector2{0, 0}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].band, "is159");
}

TEST_F(ScreenUtilsTest, AScreenEqualToTheNarrowestRowFallsBackToThatRow) {
    // The table is tried longest first; a 4:3 screen is below none of the rows and must get the 12:9
    // match, not the 21:9 one.
    Measure(1440, 1080, 1440, 1080);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

TEST_F(ScreenUtilsTest, TabletsAreToldApartByTheirDiagonal) {
    engine::Screen::SetResolution(2048, 1536);
    engine::Screen::SetDpi(264);
    // The size is the pixel diagonal over the density: sqrt(2048 * 2048 + 1536 * 1536) = 2560, and
    // 2560 / 264 = 9.697 inches. No frame is needed, as the method reads the screen when called.
    EXPECT_NEAR(utils->DeviceDiagonalSizeInInches(), 9.697f, 0.01f);
    EXPECT_TRUE(world.log().ContainsFragment("Tablets: 9.69"));

    // Without this the tablet's line would still be in the log and the check that "Tablets" is
    // absent would fail.
    world.log().Clear();
    engine::Screen::SetResolution(1080, 2400);
    engine::Screen::SetDpi(440);
    EXPECT_NEAR(utils->DeviceDiagonalSizeInInches(), 5.98f, 0.01f);
    EXPECT_TRUE(world.log().ContainsFragment("Getting device inches: 5.98"));
    EXPECT_FALSE(world.log().ContainsFragment("Tablets"));

    // A device without a density reports no size rather than an infinite one.
    engine::Screen::SetDpi(0);
    EXPECT_EQ(utils->DeviceDiagonalSizeInInches(), 0.0f);
}

}  // namespace
