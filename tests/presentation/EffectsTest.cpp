// Post-processing volumes, their profile lookups, and the quality levels.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/render/Bloom.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Volume.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// A profile keeps one effect of each kind; a lookup for a missing kind returns false or null and
// leaves the caller's pointer null.
TEST(VolumeTest, ProfileLookupsAnswerNothingForEffectsItLacks) {
    TestWorld world;
    auto profile = std::make_shared<VolumeProfile>("City");
    profile->Add<LensDistortion>();
    profile->Add<ChromaticAberration>()->SetActive(false);
    auto* volume = world.Create("Global Volume")->AddComponent<Volume>();
    volume->SetProfile(profile);

    LensDistortion* lens = nullptr;
    ColorAdjustments* colors = nullptr;
    EXPECT_TRUE(volume->profile()->TryGet(lens));
    EXPECT_FALSE(volume->profile()->TryGet(colors));
    EXPECT_EQ(colors, nullptr);
    EXPECT_EQ(volume->profile()->Get<Bloom>(), nullptr);
    // lens was found through the volume, and the local handle returns the same object, so the
    // volume holds this very profile and a second Add hands back the existing effect.
    EXPECT_EQ(profile->Add<LensDistortion>(), lens);  // one of each kind
    // The count includes the switched-off ChromaticAberration: an inactive effect stays in its
    // profile.
    EXPECT_EQ(profile->components().size(), 2u);
    EXPECT_TRUE(profile->Remove<LensDistortion>());
    EXPECT_FALSE(profile->Has<LensDistortion>());
}

TEST(VolumeTest, HighSpeedLensRampStaysInRange) {
    LensDistortion lens;
    // The speed look lowers the intensity by 0.01 a frame while above -0.4.
    int frames = 0;
    // The frame cap keeps a setter that stops lowering the value from hanging the test. From 0,
    // forty steps of 0.01 reach about -0.4; float rounding may leave the value just above it and
    // cost a 41st step, hence the limits below.
    while (lens.intensity() > -0.4f && frames < 1000) {
        lens.SetIntensity(lens.intensity() - 0.01f);
        ++frames;
    }
    EXPECT_NEAR(lens.intensity(), -0.4f, 0.011f);
    EXPECT_LE(frames, 41);
    lens.SetIntensity(-3);
    EXPECT_FLOAT_EQ(lens.intensity(), -1.0f);
}

TEST(VolumeTest, EffectsSwitchAndClampTheirSettings) {
    ChromaticAberration ca;
    ca.SetActive(false);
    EXPECT_FALSE(ca.active());
    ca.SetIntensity(2);
    EXPECT_FLOAT_EQ(ca.intensity(), 1.0f);
    Bloom bloom;
    bloom.SetIntensity(-1);
    EXPECT_FLOAT_EQ(bloom.intensity(), 0.0f);
    // Bloom has a floor at 0 but no ceiling at 1, unlike ChromaticAberration above.
    bloom.SetIntensity(3.5f);
    EXPECT_FLOAT_EQ(bloom.intensity(), 3.5f);
    ColorAdjustments adj;
    adj.SetSaturation(250);
    EXPECT_FLOAT_EQ(adj.saturation(), 100.0f);
}

TEST(VolumeTest, BloomVolumeAppliesOnlyWhileEnabledWithAProfile) {
    TestWorld world;
    auto* bloom = world.Create("Bloom")->AddComponent<Volume>();
    EXPECT_FALSE(bloom->isApplied());
    // An empty profile is enough: the volume looks for a profile, not for effects in it.
    bloom->SetProfile(std::make_shared<VolumeProfile>());
    EXPECT_TRUE(bloom->isApplied());
    bloom->SetEnabled(false);  // the settings screen's bloom off
    EXPECT_FALSE(bloom->isApplied());
    bloom->SetEnabled(true);
    // The volume is enabled again first, so weight 0 alone must account for the result.
    bloom->SetWeight(0);
    EXPECT_FALSE(bloom->isApplied());
}

TEST(QualityTest, LevelsOneToFourAreSelectableAndOthersClamp) {
    TestWorld world;
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    int changes = 0;
    QualitySettings::levelChanged().Add([&](int) { ++changes; });
    struct Case {
        int set, expect;
    };
    // The order matters to the event count. From level 2 the results are 1, 4, 3, 4 and 0, each
    // different from the one before, which makes five changes. Were 9 to follow 4 directly, it
    // would clamp to the same level and raise nothing.
    for (Case c : {Case{1, 1}, Case{4, 4}, Case{3, 3}, Case{9, 4}, Case{-2, 0}}) {
        SCOPED_TRACE(c.set);
        QualitySettings::SetQualityLevel(c.set);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expect);
    }
    EXPECT_EQ(QualitySettings::names().size(), 5u);
    EXPECT_EQ(QualitySettings::current().name, QualitySettings::names()[0]);
    // The two clamped requests, 9 and -2, leave one warning each.
    EXPECT_EQ(world.log().Lines(LogLevel::Warning).size(), 2u);
    QualitySettings::SetQualityLevel(0);  // no change, no event
    EXPECT_EQ(changes, 5);
    // The level is static state that outlives this test, so it is put back for the next one.
    QualitySettings::Reset();
}

TEST(LightTest, SettingsStayInRange) {
    TestWorld world;
    auto* beam = world.Create("headlight")->AddComponent<Light>();
    beam->SetType(LightType::Spot);
    beam->SetSpotAngle(500);
    beam->SetIntensity(-2);
    EXPECT_FLOAT_EQ(beam->spotAngle(), 179.0f);
    EXPECT_FLOAT_EQ(beam->intensity(), 0.0f);
}

}  // namespace
