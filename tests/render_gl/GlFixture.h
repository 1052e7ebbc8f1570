#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Palette.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/render/gl/HeadlessGlContext.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestWorld.h"

// A small world drawn by the GL back end on a headless context, 64 x 64 pixels. Tests skip, saying why,
// where this machine has no OpenGL ES 3.
class GlFixture : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    static engine::HeadlessGlContext* Context(std::string& why) {
        static std::string reason;
        // Kept to the end of the process: tearing the driver down at exit unloads it before the leak
        // checker can name what it still holds.
        static engine::HeadlessGlContext* context = engine::HeadlessGlContext::Create(&reason).release();
        why = reason;
        return context;
    }

    void SetUp() override {
        std::string why;
        if (!Context(why))
            GTEST_SKIP() << "no OpenGL ES 3 here (" << why << "): the GL pictures are not checked";
        backend = std::make_shared<engine::GlRenderBackend>();
        ASSERT_TRUE(backend->ok()) << backend->error();
        engine::Graphics::SetBackend(backend);
        engine::Graphics::SetScreenSize(kSize, kSize);
        engine::Screen::SetResolution(kSize, kSize);
        world = std::make_unique<testing_support::TestWorld>();
    }

    void TearDown() override {
        world.reset();
        engine::Graphics::Reset();
        engine::Screen::Reset();
        engine::QualitySettings::Reset();
    }

    // A camera at the origin looking along +z over a black background.
    engine::Camera* AddCamera(const std::string& name = "Camera") {
        auto* cam = world->Create(name)->AddComponent<engine::Camera>();
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(engine::Color::black());
        return cam;
    }

    // A unit box of a flat unlit colour at a position.
    engine::MeshRenderer* AddBox(const engine::Vector3& at, const engine::Color& color, bool lit = false) {
        engine::GameObject* go = world->Create("Box");
        go->transform().SetPosition(at);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshShapes::Box());
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(lit ? engine::Palette::MaterialFor(color) : engine::Palette::UnlitFor(color));
        return r;
    }

    static engine::Color32 Screen(int x, int y) { return engine::Graphics::screen().GetPixel32(x, y); }

    std::shared_ptr<engine::GlRenderBackend> backend;
    std::unique_ptr<testing_support::TestWorld> world;
};
