// The picture's lighting and quality: shadows, headlight beams, the sky and what each quality level draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GlFixture.h"
#include "platform/render/Light.h"

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::Vector3;

class GlPicture : public GlFixture {
  protected:
    // A lit grey ground box whose top is at y = 0, filling the view.
    void AddGround() {
        engine::MeshRenderer* ground = AddBox({0, -0.5f, 10}, {0.8f, 0.8f, 0.8f, 1}, true);
        ground->transform().SetLocalScale({60, 1, 60});
    }
    engine::Light* AddSun(const Vector3& euler, float intensity, bool shadows) {
        auto* sun = world->Create("Sun")->AddComponent<engine::Light>();
        sun->SetType(engine::LightType::Directional);
        sun->SetIntensity(intensity);
        sun->SetShadows(shadows);
        sun->transform().SetEulerAngles(euler);
        return sun;
    }
    engine::Camera* AddCameraAt(const Vector3& at, const Vector3& lookAt) {
        engine::Camera* cam = AddCamera();
        cam->transform().SetPosition(at);
        cam->transform().LookAt(lookAt);
        return cam;
    }
    // Pixels of the screen whose red is below a level.
    static int DarkerThan(int red) {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += Screen(x, y).r < red;
        return n;
    }
    // Mean red over a block of the screen.
    static double MeanRed(int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += Screen(x, y).r;
        return sum / ((x1 - x0) * (y1 - y0));
    }
    static std::vector<Color32> Picture() { return Graphics::screen().pixels(); }
};

TEST_F(GlPicture, TheSunsShadowDarkensTheGroundBesideABoxFromTheMiddleLevelUp) {
    Graphics::SetAmbientLight({0.3f, 0.3f, 0.3f, 1});
    AddGround();
    // A 2 m cube, the sun 45 degrees up and shining towards +x: its shadow lies 2 m long on its right.
    AddBox({0, 1, 6}, {0.8f, 0.8f, 0.8f, 1}, true)->transform().SetLocalScale({2, 2, 2});
    engine::Light* sun = AddSun({45, 90, 0}, 1, true);
    AddCameraAt({0, 7, -1}, {1, 0, 6});
    // Ground in the sun reads about 0.8 * (0.3 + 0.7) = 204 in red; in shadow 0.8 * 0.3 = 61.
    struct Case {
        int level;
        bool sunShadows;
        bool shadowed;
    };
    engine::QualitySettings::SetQualityLevel(1);
    Graphics::RenderScreen();
    const int unshadowed = DarkerThan(120);
    for (Case c : {Case{1, true, false}, Case{2, true, true}, Case{4, true, true}, Case{2, false, false},
                   Case{0, true, false}}) {
        engine::QualitySettings::SetQualityLevel(c.level);
        sun->SetShadows(c.sunShadows);
        Graphics::RenderScreen();
        const int dark = DarkerThan(120);
        if (c.shadowed)
            EXPECT_GT(dark, unshadowed + 60) << "level " << c.level;
        else
            EXPECT_NEAR(dark, unshadowed, 30) << "level " << c.level << " sun's shadows " << c.sunShadows;
    }
    // The shadow takes the sun's light, not the ambient light.
    engine::QualitySettings::SetQualityLevel(2);
    sun->SetShadows(true);
    Graphics::RenderScreen();
    EXPECT_EQ(DarkerThan(40), 0) << "nothing black";
}

TEST_F(GlPicture, HeadlightBeamsBrightenTheRoadAhead) {
    Graphics::SetAmbientLight({0.1f, 0.1f, 0.1f, 1});
    AddGround();
    AddSun({90, 0, 0}, 0.1f, false);
    AddCameraAt({0, 3, -3}, {0, 0, 8});
    // A low beam at a car's lamp height, aimed a little down the road (+z).
    engine::GameObject* lamp = world->Create("HeadLight");
    lamp->transform().SetPosition({0, 0.7f, 0});
    auto* beam = lamp->AddComponent<engine::Light>();
    beam->SetType(engine::LightType::Spot);
    beam->SetRange(28);
    beam->SetSpotAngle(60);
    beam->SetIntensity(3);

    // The road ahead is the lower middle of the screen.
    auto ahead = [&] {
        Graphics::RenderScreen();
        return MeanRed(kSize / 4, kSize / 8, kSize * 3 / 4, kSize / 2);
    };
    struct Case {
        const char* what;
        bool on;
        float yaw;
    };
    beam->SetEnabled(false);
    const double dark = ahead();
    for (Case c : {Case{"on", true, 0}, Case{"off", false, 0}, Case{"aimed back", true, 180}}) {
        beam->SetEnabled(c.on);
        lamp->transform().SetEulerAngles({6, c.yaw, 0});
        const double lit = ahead();
        if (c.on && c.yaw == 0)
            EXPECT_GT(lit, dark + 40) << c.what;
        else
            EXPECT_NEAR(lit, dark, 3) << c.what;
    }
}

TEST_F(GlPicture, ASkyboxCameraDrawsAGradientSkyAndASolidColourOneAFlatFill) {
    engine::Camera* cam = AddCamera();
    cam->SetBackgroundColor({0.2f, 0.35f, 0.6f, 1});
    struct Case {
        engine::CameraClearFlags flags;
        bool gradient;
    };
    for (Case c :
         {Case{engine::CameraClearFlags::Skybox, true}, Case{engine::CameraClearFlags::SolidColor, false}}) {
        cam->SetClearFlags(c.flags);
        Graphics::RenderScreen();
        // Looking level: the top of the screen is high in the sky, the row above the middle its horizon.
        const Color32 top = Screen(kSize / 2, kSize - 1), horizon = Screen(kSize / 2, kSize / 2 + 1);
        const int apart =
            std::abs(top.r - horizon.r) + std::abs(top.g - horizon.g) + std::abs(top.b - horizon.b);
        if (c.gradient) {
            EXPECT_GT(apart, 60) << "zenith and horizon";
            EXPECT_GT(horizon.r, top.r) << "a paler horizon";
        } else {
            EXPECT_EQ(apart, 0);
        }
    }
}

TEST_F(GlPicture, EveryQualityLevelDrawsADifferentPicture) {
    Graphics::SetAmbientLight({0.3f, 0.3f, 0.3f, 1});
    AddGround();
    // Slanted edges show the resolution and the smoothing; the cube's shadow shows the shadow map.
    engine::MeshRenderer* cube = AddBox({0, 1, 6}, {0.9f, 0.2f, 0.2f, 1}, true);
    cube->transform().SetLocalScale({2, 2, 2});
    cube->transform().SetEulerAngles({0, 30, 0});
    AddSun({45, 90, 0}, 1, true);
    AddCameraAt({0, 7, -1}, {1, 0, 6});
    std::vector<std::vector<Color32>> pictures;
    for (int level = 0; level < static_cast<int>(engine::QualitySettings::levels().size()); ++level) {
        engine::QualitySettings::SetQualityLevel(level);
        Graphics::RenderScreen();
        pictures.push_back(Picture());
    }
    auto changed = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 24;
        return n;
    };
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(changed(pictures[a], pictures[b]), 4)
                << engine::QualitySettings::levels()[a].name << " and "
                << engine::QualitySettings::levels()[b].name;
}
