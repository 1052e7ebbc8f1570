/*
 * Builds small scenes of boxes, sprites, lines, particles, lights and screen effects in the
 * fixture's world, draws them with the GL back end and judges the result by reading pixels back. A
 * test places its objects, calls RenderScreen and compares Screen(x, y) with an expected colour,
 * mostly through Near. Rows count from the bottom, so (32, 32) is the centre of the 64 x 64
 * picture. Pixels show the last frame drawn, so a change to the scene needs another RenderScreen
 * before it can be checked. Ambient light, screen size and quality level are shared engine state,
 * left to the fixture's TearDown to reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GlFixture.h"
#include "platform/render/Bloom.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Volume.h"
#include "platform/render/VolumeProfile.h"

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::Vector3;

namespace {

// Compares red, green and blue separately and ignores alpha, so a pixel that differs in opacity
// alone still matches. The limit is inclusive: with the default of 3, a red of 252 matches 255 and
// 251 does not.
bool Near(Color32 a, Color32 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace

class GlScene : public GlFixture {
  protected:
    // The row of the lowest pixel lit (red above 128) in a column, or -1.
    static int LowestLitRow(int x) {
        // Going up from row 0, the first hit is the lowest lit pixel. Red alone decides, which
        // suits white shapes on black.
        for (int y = 0; y < kSize; ++y)
            if (Screen(x, y).r > 128) return y;
        return -1;
    }
};

TEST_F(GlScene, ObjectsAppearWhereTheCameraLooks) {
    AddCamera();
    // The three boxes do not overlap on the screen. The red one's front face ends at 0.5 / 3.5 =
    // 0.14 off the axis, while the green one begins at 2 / 6.5 = 0.31, and the blue one is placed
    // likewise upwards.
    AddBox({0, 0, 4}, Color::red());
    AddBox({2.5f, 0, 6}, Color::green());  // right of the view
    AddBox({0, 2.5f, 6}, {0, 0, 1, 1});    // above it
    Graphics::RenderScreen();
    EXPECT_TRUE(Near(Screen(kSize / 2, kSize / 2), {255, 0, 0})) << "the box straight ahead";
    EXPECT_TRUE(Near(Screen(2, 2), {0, 0, 0})) << "the background in a corner";

    // Gives the number of matching pixels and their mean column and row, so a box can be located
    // without knowing its exact outline. Two pixels in columns 40 and 43 give 41, as integer
    // division drops the fraction.
    auto find = [](Color32 want) {
        int sx = 0, sy = 0, n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (Near(Screen(x, y), want)) sx += x, sy += y, ++n;
        // With no match the means are -1, which avoids dividing by zero.
        return std::tuple{n, n ? sx / n : -1, n ? sy / n : -1};
    };
    auto [greens, gx, gy] = find({0, 255, 0});
    // Stops the test when nothing was found, since the means would then be -1 and say nothing
    // about position.
    ASSERT_GT(greens, 0);
    EXPECT_GT(gx, kSize / 2 + 4) << "+x is to the right";
    EXPECT_NEAR(gy, kSize / 2, 3);
    auto [blues, bx, by] = find({0, 0, 255});
    ASSERT_GT(blues, 0);
    EXPECT_GT(by, kSize / 2 + 4) << "+y is up (rows count from the bottom)";
    EXPECT_NEAR(bx, kSize / 2, 3);
}

// The driver figure's pieces are skinned meshes without bones: they are drawn where their objects stand,
// and a hidden piece is not drawn.
TEST_F(GlScene, SkinnedMeshesAreDrawnAsTheirObjectsMesh) {
    AddCamera();
    // Puts mesh and material on the skinned renderer itself, without a MeshFilter or bones, so the
    // object's own transform is what places the piece.
    auto skinned = [&](const Vector3& at, Color color) {
        engine::GameObject* go = world->Create("Piece");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
        r->SetSharedMesh(engine::MeshShapes::Box());
        r->SetSharedMaterial(engine::Palette::UnlitFor(color));
        return go;
    };
    skinned({0, 0, 4}, Color::red());
    // The hidden piece stands nearer, its front at z = 2.5 against 3.5 for the red one, so it
    // would turn the centre green if it were drawn.
    skinned({0, 0, 3}, Color::green())->SetActive(false);
    Graphics::RenderScreen();
    EXPECT_TRUE(Near(Screen(kSize / 2, kSize / 2), {255, 0, 0})) << "the shown piece, not the hidden one";
    EXPECT_TRUE(Near(Screen(2, 2), {0, 0, 0}));
}

TEST_F(GlScene, CamerasDrawInDepthOrderInsideTheirViewports) {
    // Expected order: Back fills the screen with red, its stacked Overlay adds the green box, then
    // Left paints its half blue. The colours differ so that a pixel tells which camera drew it
    // last.
    engine::Camera* back = AddCamera("Back");
    back->SetBackgroundColor(Color::red());
    engine::Camera* left = AddCamera("Left");
    left->SetDepth(1);
    left->SetBackgroundColor({0, 0, 1, 1});
    // The rectangle is in fractions of the screen: half of 64 gives columns 0 to 31, at full
    // height.
    left->SetRect({0, 0, 0.5f, 1});
    // An overlay that only clears depth draws its box over the base camera's picture.
    engine::Camera* overlay = AddCamera("Overlay");
    overlay->SetRenderType(engine::CameraRenderType::Overlay);
    overlay->SetClearFlags(engine::CameraClearFlags::Depth);
    // A mask holds one bit per layer. 1 << 5 lets through layer 5 alone, and the inverted mask on
    // the other two cameras leaves that layer out, so green can reach the picture only through the
    // overlay.
    overlay->SetCullingMask(1 << 5);
    back->AddToStack(overlay);
    engine::MeshRenderer* box = AddBox({0.9f, 0, 3}, Color::green());
    box->gameObject().SetLayer(5);
    back->SetCullingMask(~(1 << 5));
    left->SetCullingMask(~(1 << 5));

    Graphics::RenderScreen();
    EXPECT_TRUE(Near(Screen(4, kSize / 2), {0, 0, 255})) << "the later camera's viewport";
    EXPECT_TRUE(Near(Screen(kSize - 3, 3), {255, 0, 0})) << "the earlier camera outside it";
    // The box spans x = 0.4 to 1.4, right of the centre, so it is counted from column 32 on,
    // outside the left camera's half.
    int green = 0;
    for (int x = kSize / 2; x < kSize; ++x) green += Near(Screen(x, kSize / 2), {0, 255, 0});
    EXPECT_GT(green, 4) << "the overlay camera's box over the base picture";
    EXPECT_TRUE(Near(Screen(2, 2), {0, 0, 255})) << "the left camera came after the stack, so it covers it";
}

TEST_F(GlScene, RenderTexturesReadBackAndKeepPixelsWrittenOnTheCpu) {
    auto target = std::make_shared<engine::RenderTexture>(16, 16);
    engine::Camera* cam = AddCamera();
    cam->SetTargetTexture(target);
    cam->SetEnabled(false);  // drawn on demand only
    AddBox({0, 0, 3}, {1, 1, 0, 1});
    // RenderScreen passes over a disabled camera, so the frames below cannot renew the target.
    // What is read after them comes from this call.
    cam->Render();
    // Many frames later, unread all the while, the picture is still there to read.
    for (int i = 0; i < 1000; ++i) Graphics::RenderScreen();
    EXPECT_TRUE(Near(target->GetPixel32(8, 8), {255, 255, 0}));
    EXPECT_TRUE(Near(target->GetPixel32(0, 0), {0, 0, 0}));

    // A pixel written on the CPU survives a camera that clears nothing.
    target->SetPixel32(0, 0, Color32(10, 200, 30));
    // Without clearing, whatever the target held stays visible around the box. The corner was
    // black after the first render, so finding (10, 200, 30) there means that the CPU's pixel was
    // carried into the GL drawing and back.
    cam->SetClearFlags(engine::CameraClearFlags::Nothing);
    cam->Render();
    EXPECT_TRUE(Near(target->GetPixel32(0, 0), {10, 200, 30}));
    EXPECT_TRUE(Near(target->GetPixel32(8, 8), {255, 255, 0}));
}

TEST_F(GlScene, WithoutACameraTheScreenIsBlackNotTheLastPicture) {
    engine::Camera* cam = AddCamera();
    cam->SetBackgroundColor(Color::red());
    // Leaves red on the screen first, so that the frame without an enabled camera has something to
    // wipe out.
    Graphics::RenderScreen();
    cam->SetEnabled(false);
    Graphics::RenderScreen();
    EXPECT_EQ(Screen(3, 3), Color32(0, 0, 0, 255));
}

TEST_F(GlScene, AResizedScreenDrawsAtItsNewSize) {
    AddCamera()->SetBackgroundColor({0, 1, 0, 1});
    Graphics::RenderScreen();
    // kSize stays 64, so sample positions must be chosen for the new size by hand: (39, 23) is the
    // last column and row of 40 x 24.
    Graphics::SetScreenSize(40, 24);
    Graphics::RenderScreen();
    // The earlier 64 x 64 picture is green at (39, 23) too, so it is the width that shows the
    // resize took effect.
    ASSERT_EQ(Graphics::screen().width(), 40);
    EXPECT_TRUE(Near(Screen(39, 23), {0, 255, 0}));
}

TEST_F(GlScene, MeshesOfOneShapeAreDrawnInOneInstancedCall) {
    AddCamera();
    // Twelve lit boxes share a mesh but not a colour. They run along x from -3 to 2.5 while y
    // cycles through -1, 0 and 1; i = 4, for example, lands at (-1, 0, 8).
    for (int i = 0; i < 12; ++i)
        AddBox({-3.0f + i * 0.5f, (i % 3) - 1.0f, 8}, engine::Palette::Distinct(i), true);
    // Taken once before drawing, so that the next reading covers this one frame.
    backend->TakeDrawCallCount();
    Graphics::RenderScreen();
    // One call for twelve boxes means that differing colours must not split the batch.
    EXPECT_EQ(backend->TakeDrawCallCount(), 1);
    // The colours still differ per box.
    EXPECT_FALSE(Near(Screen(kSize / 2 - 12, kSize / 2), Screen(kSize / 2 + 12, kSize / 2), 10));
}

TEST_F(GlScene, TheDirectionalLightBrightensTheFacesItReaches) {
    AddCamera();
    AddBox({0, 0, 3}, Color::white(), true);
    auto* sun = world->Create("Sun")->AddComponent<engine::Light>();
    sun->SetType(engine::LightType::Directional);
    // White under an ambient light of 0.2 reads 0.2 * 255 = 51, the value expected once the sun no
    // longer reaches the visible face.
    Graphics::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});

    sun->transform().SetRotation(engine::Quaternion::LookRotation({0, 0, 1}));  // onto the face we see
    Graphics::RenderScreen();
    int facing = Screen(kSize / 2, kSize / 2).r;
    // Nothing but the light turns between the two frames, so the change in brightness is due to
    // its direction.
    sun->transform().SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));  // onto its back
    Graphics::RenderScreen();
    int away = Screen(kSize / 2, kSize / 2).r;
    EXPECT_GT(facing, 240);
    EXPECT_NEAR(away, 51, 4) << "ambient only";
}

TEST_F(GlScene, LinesAndParticlesAreDrawn) {
    AddCamera();
    auto* line = world->Create("Route")->AddComponent<engine::LineRenderer>();
    // The line runs at y = -1 and the particle sits at y = 1, so they fall in different halves of
    // the screen and can be counted apart.
    line->SetPositions({{-2, -1, 4}, {2, -1, 4}});
    line->SetWidth(0.4f, 0.4f);
    line->SetColors({1, 1, 0, 1}, {1, 1, 0, 1});

    auto* sparks = world->Create("Sparks")->AddComponent<engine::ParticleSystem>();
    std::vector<engine::Particle> one(1);
    one[0].position = {0, 1, 4};
    one[0].startSize = 1.2f;
    one[0].color = {0, 1, 1, 1};
    // The particle is handed over ready-made, so the picture does not depend on emission or on
    // time passing.
    sparks->SetParticles(one, 1);

    Graphics::RenderScreen();
    // Counts matches from rowFrom up to but not including rowTo. The wide tolerance of 40 admits
    // pixels slightly blended with the background, while pure black stays far outside it.
    auto ink = [](Color32 want, int rowFrom, int rowTo) {
        int n = 0;
        for (int y = rowFrom; y < rowTo; ++y)
            for (int x = 0; x < kSize; ++x) n += Near(Screen(x, y), want, 40);
        return n;
    };
    EXPECT_GT(ink({255, 255, 0}, 0, kSize / 2), 40) << "the line below the centre";
    EXPECT_GT(ink({0, 255, 255}, kSize / 2, kSize), 4) << "the particle above it";
}

TEST_F(GlScene, ColourAdjustmentsApplyExceptOnTheLowestQualityLevel) {
    AddCamera();
    AddBox({0, 0, 3}, Color::white());
    auto profile = std::make_shared<engine::VolumeProfile>();
    // The filter multiplies: white times (1, 0, 0) leaves pure red, so the centre pixel shows
    // plainly whether the adjustment ran.
    profile->Add<engine::ColorAdjustments>()->SetColorFilter({1, 0, 0, 1});
    world->Create("Volume")->AddComponent<engine::Volume>()->SetProfile(profile);

    struct Case {
        int level;
        Color32 centre;
    };
    for (Case c : {Case{2, {255, 0, 0}}, Case{0, {255, 255, 255}}}) {
        engine::QualitySettings::SetQualityLevel(c.level);
        Graphics::RenderScreen();
        EXPECT_TRUE(Near(Screen(kSize / 2, kSize / 2), c.centre)) << "quality level " << c.level;
    }
}

TEST_F(GlScene, BackFacesAreCulledOnlyWhenTheMaterialSaysSo) {
    AddCamera();
    // A quad faces -z, towards the camera; turned round it shows its back.
    engine::GameObject* go = world->Create("Sign");
    go->transform().SetPosition({0, 0, 3});
    go->transform().SetEulerAngles({0, 180, 0});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshShapes::Quad());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // Unlike the materials from Palette::UnlitFor, this one does not ask for culling, so its quad
    // can be seen from behind.
    auto plain = std::make_shared<engine::Material>("Plain", "Unlit");
    plain->SetColor(Color::red());
    struct Case {
        std::shared_ptr<engine::Material> material;
        float yaw;
        bool seen;
    };
    for (const Case& c :
         {Case{engine::Palette::UnlitFor(Color::red()), 0, true},
          Case{engine::Palette::UnlitFor(Color::red()), 180, false}, Case{plain, 180, true}}) {
        r->SetSharedMaterial(c.material);
        go->transform().SetEulerAngles({0, c.yaw, 0});
        Graphics::RenderScreen();
        // A culled quad leaves the camera's black background at the centre, which does not match
        // red.
        EXPECT_EQ(Near(Screen(kSize / 2, kSize / 2), {255, 0, 0}), c.seen)
            << c.material->name() << " " << c.yaw;
    }
}

TEST_F(GlScene, MainTexturesReadTheRightWayRound) {
    AddCamera();
    auto texture = std::make_shared<engine::Texture>(2, 1);
    texture->SetPixel32(0, 0, Color32(255, 0, 0));
    texture->SetPixel32(1, 0, Color32(0, 255, 0));
    // Point sampling keeps the two texels apart; blending between them could turn the samples into
    // mixtures of red and green.
    texture->SetFilterMode(engine::FilterMode::Point);
    texture->Apply();
    auto material = std::make_shared<engine::Material>("Sign", "Unlit");
    material->SetMainTexture(texture);
    engine::GameObject* go = world->Create("Sign");
    go->transform().SetPosition({0, 0, 2});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshShapes::Quad());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    Graphics::RenderScreen();
    // The quad is centred, so the border between its texels falls mid-screen and the two samples
    // lie on either side of it.
    EXPECT_TRUE(Near(Screen(kSize / 2 - 6, kSize / 2), {255, 0, 0})) << "the texture's left on the left";
    EXPECT_TRUE(Near(Screen(kSize / 2 + 6, kSize / 2), {0, 255, 0}));

    // A new picture shows after Apply.
    texture->SetPixel32(0, 0, Color32(0, 0, 255));
    texture->Apply();
    Graphics::RenderScreen();
    EXPECT_TRUE(Near(Screen(kSize / 2 - 6, kSize / 2), {0, 0, 255}));
}

TEST_F(GlScene, EmissionSpritesAndBloomShow) {
    engine::Camera* cam = AddCamera();
    // A lit black box that glows red, in the dark.
    Graphics::SetAmbientLight(Color::black());
    // There is no light and the ambient is black, so red on this box can come only from the
    // emission of the material set next, which replaces the one AddBox gave it.
    engine::MeshRenderer* box = AddBox({-1.2f, 0, 4}, Color::black(), true);
    box->SetSharedMaterial(engine::Palette::MaterialFor(Color::black(), Color::red()));
    // A sprite of a green picture to the right.
    auto texture = std::make_shared<engine::Texture>(4, 4);
    std::vector<Color32> green(16, Color32(0, 255, 0));
    texture->SetPixels32(green);
    texture->Apply();
    auto* sprite = world->Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    sprite->transform().SetPosition({1.2f, 0, 4});
    Graphics::RenderScreen();
    EXPECT_TRUE(Near(Screen(kSize / 2 - 10, kSize / 2), {255, 0, 0})) << "emission";
    EXPECT_TRUE(Near(Screen(kSize / 2 + 10, kSize / 2), {0, 255, 0})) << "sprite";
    // Read before bloom is added, to show that this spot is dark without it.
    const Color32 beside = Screen(kSize / 2 - 10, kSize / 2 + 12);  // above the box, in the dark
    EXPECT_TRUE(Near(beside, {0, 0, 0}));

    // Bloom spreads the bright box into the dark around it.
    auto profile = std::make_shared<engine::VolumeProfile>();
    auto* bloom = profile->Add<engine::Bloom>();
    bloom->SetIntensity(4);
    bloom->SetThreshold(0.5f);
    bloom->SetScatter(1);
    world->Create("Volume")->AddComponent<engine::Volume>()->SetProfile(profile);
    Graphics::RenderScreen();
    int glow = 0;
    // Looks at columns 0 to 29, leaving out the sprite's side. Red strictly between 20 and 250
    // passes over both the dark background and the box's full red.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize / 2 - 2; ++x)
            if (Screen(x, y).r > 20 && Screen(x, y).r < 250) ++glow;
    EXPECT_GT(glow, 10) << "a halo of partly red pixels";
    (void)cam;
}

TEST_F(GlScene, LensDistortionBendsStraightEdges) {
    AddCamera();
    // A wide white wall whose lower edge runs straight across the screen above the centre.
    engine::MeshRenderer* wall = AddBox({0, 1.2f, 3}, Color::white());
    // The wall is 1 high around y = 1.2, so its lower edge lies at 0.7. It has to be off the axis,
    // because a radial distortion leaves a line through the centre straight.
    wall->transform().SetLocalScale({10, 1, 0.1f});
    auto profile = std::make_shared<engine::VolumeProfile>();
    auto* lens = profile->Add<engine::LensDistortion>();
    world->Create("Volume")->AddComponent<engine::Volume>()->SetProfile(profile);

    // How far the edge's middle sits above where it meets the screen's sides, in rows (row 0 is the
    // bottom): a barrel lens bows it away from the centre, a pincushion towards it.
    auto bow = [&] {
        Graphics::RenderScreen();
        // An edge at row 46 in the middle and row 42 in columns 2 and 61 gives 46 - (42 + 42) / 2
        // = 4; a straight level edge gives 0.
        return LowestLitRow(kSize / 2) - (LowestLitRow(2) + LowestLitRow(kSize - 3)) / 2;
    };
    struct Case {
        float intensity;
        int level;
        int bowMin, bowMax;
    };
    // The bounds demand a bend of at least two rows with the right sign. The first case shows that
    // intensity 0 moves nothing, the last that level 0 ignores the lens even at -1.
    for (Case c : {Case{0, 2, 0, 0}, Case{-1, 2, 2, 20}, Case{1, 2, -20, -2}, Case{-1, 0, 0, 0}}) {
        lens->SetIntensity(c.intensity);
        engine::QualitySettings::SetQualityLevel(c.level);
        const int b = bow();
        EXPECT_GE(b, c.bowMin) << "intensity " << c.intensity << " level " << c.level;
        EXPECT_LE(b, c.bowMax) << "intensity " << c.intensity << " level " << c.level;
    }
}

TEST_F(GlScene, ChromaticAberrationFringesEdgesAwayFromTheCentre) {
    AddCamera();
    // White boxes on black towards the corners: their edges are where fringes show.
    for (float x : {-1.6f, 1.6f})
        for (float y : {-1.6f, 1.6f}) AddBox({x, y, 4}, Color::white());
    auto profile = std::make_shared<engine::VolumeProfile>();
    auto* chroma = profile->Add<engine::ChromaticAberration>();
    chroma->SetIntensity(1);
    world->Create("Volume")->AddComponent<engine::Volume>()->SetProfile(profile);
    // White, grey and black have equal red and blue, so a difference above 60 marks a pixel where
    // the channels were pulled apart.
    auto fringes = [] {
        Graphics::RenderScreen();
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += std::abs(Screen(x, y).r - Screen(x, y).b) > 60;
        return n;
    };
    EXPECT_GT(fringes(), 8) << "red and blue parted at the edges";
    chroma->SetActive(false);
    EXPECT_EQ(fringes(), 0) << "switched off";
    // Switched on again before the level drops; otherwise the last check would pass merely because
    // the effect was inactive.
    chroma->SetActive(true);
    engine::QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(fringes(), 0) << "no post-processing on the lowest level";
}
