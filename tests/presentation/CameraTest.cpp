// Cameras: the overlay stack, render targets drawn on demand and read back, screen size.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Texture.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// Draws cameras through a null back end and checks the results by pixels, draw counts and stack
// contents. SetUp installs a fresh back end in Graphics, so it must run before a camera renders.
// Tests then either render one camera into a target texture or draw the whole screen through
// Graphics. Solid background colours take the place of scene content: the colour found in a pixel
// tells which camera cleared it last.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Graphics keeps its state in statics, so it is cleared before and after each test to keep
        // screen size and back end from carrying over.
        Graphics::Reset();
        backend = std::make_shared<NullRenderBackend>();
        Graphics::SetBackend(backend);
    }
    void TearDown() override { Graphics::Reset(); }
    Camera* Make(const char* name) { return world.Create(name)->AddComponent<Camera>(); }

    TestWorld world;
    std::shared_ptr<NullRenderBackend> backend;
};

TEST_F(CameraTest, UiCameraStacksOnceOnTheSceneCameraAndDropsOutWhenDestroyed) {
    Camera* game = Make("camGame");
    Camera* ui = Make("uiCam");
    ui->SetRenderType(CameraRenderType::Overlay);
    EXPECT_TRUE(game->AddToStack(ui));
    // A second entry for the same camera would draw it twice per frame.
    EXPECT_FALSE(game->AddToStack(ui));
    EXPECT_FALSE(game->AddToStack(game));
    EXPECT_FALSE(game->AddToStack(nullptr));
    EXPECT_EQ(game->cameraStack(), (std::vector<Camera*>{ui}));
    // Three calls were refused but two warnings are logged, so one kind of refusal is silent.
    EXPECT_EQ(world.log().Lines(LogLevel::Warning).size(), 2u);

    world.engine().Destroy(&ui->gameObject());
    // The stack is checked after a frame has run, which gives the destruction time to complete.
    world.Frame();
    EXPECT_TRUE(game->cameraStack().empty());
}

TEST_F(CameraTest, ScenesLoadedAgainRestackWithoutTheStackGrowing) {
    // Each city visit has a new scene camera; the persistent UI camera joins each one's stack.
    Camera* ui = Make("uiCam");
    Camera* first = Make("camGame");
    first->AddToStack(ui);
    Camera* stale = Make("old overlay");
    first->AddToStack(stale);
    world.engine().Destroy(&stale->gameObject());
    world.Frame();
    Camera* other = Make("overlay");
    first->AddToStack(other);
    // The destroyed camera leaves no gap or dead pointer, and the others keep the order in which
    // they were added.
    EXPECT_EQ(first->cameraStack(), (std::vector<Camera*>{ui, other}));
    EXPECT_TRUE(first->RemoveFromStack(ui));
    // The return value tells whether the camera was in the stack, so removing it again is
    // harmless.
    EXPECT_FALSE(first->RemoveFromStack(ui));
}

TEST_F(CameraTest, RenderOnDemandDrawsIntoTheTargetWhichReadsBackIntoATexture) {
    Camera* cam = Make("photo");
    cam->SetEnabled(false);  // drawn only when asked
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(1, 0, 0, 1));
    auto target = std::make_shared<RenderTexture>(540 * 4, 960 * 4, 32);
    cam->SetTargetTexture(target);
    // While a target is set, the camera's size comes from it: 540 * 4 = 2160 wide and 960 * 4 =
    // 3840 high.
    EXPECT_EQ(cam->pixelWidth(), 2160);
    EXPECT_EQ(cam->pixelHeight(), 3840);

    cam->Render();
    EXPECT_EQ(cam->renderCount(), 1);
    EXPECT_EQ(target->GetPixel32(100, 3000), Color32(255, 0, 0, 255));

    Texture picture(2160, 3840);
    picture.ReadPixels(*target, {0, 0, 2160, 3840}, 0, 0);
    picture.Apply();
    // The last column and row show that the copy covered the whole picture.
    EXPECT_EQ(picture.GetPixel32(2159, 3839), Color32(255, 0, 0, 255));
    // One Apply after the read raises the version to 1.
    EXPECT_EQ(picture.version(), 1u);

    // Back to the screen.
    cam->SetTargetTexture(nullptr);
    EXPECT_EQ(cam->pixelWidth(), Graphics::screenWidth());
}

TEST_F(CameraTest, BaseCameraDrawsItsOverlaysAfterItself) {
    Camera* game = Make("camGame");
    game->SetClearFlags(CameraClearFlags::SolidColor);
    game->SetBackgroundColor(Color(0, 0, 1, 1));
    Camera* ui = Make("uiCam");
    ui->SetRenderType(CameraRenderType::Overlay);
    ui->SetClearFlags(CameraClearFlags::Depth);  // an overlay keeps what is under it
    game->AddToStack(ui);
    auto target = std::make_shared<RenderTexture>(4, 4);
    game->SetTargetTexture(target);
    game->Render();
    EXPECT_EQ(ui->renderCount(), 1);
    // One draw for the base camera and one for its overlay.
    EXPECT_EQ(backend->drawCount(), 2);
    // Still the base camera's blue, because the overlay clears depth and leaves colour alone.
    EXPECT_EQ(target->GetPixel32(0, 0), Color32(0, 0, 255, 255));
}

TEST_F(CameraTest, ScreenDrawGoesThroughEnabledBaseCamerasInDepthOrder) {
    Graphics::SetScreenSize(8, 6);
    Camera* back = Make("back");
    back->SetClearFlags(CameraClearFlags::SolidColor);
    back->SetBackgroundColor(Color(0, 1, 0, 1));
    // Lower depth draws first, so the camera at 5 paints over this one.
    back->SetDepth(-1);
    Camera* front = Make("front");
    front->SetClearFlags(CameraClearFlags::SolidColor);
    front->SetBackgroundColor(Color(1, 1, 1, 1));
    front->SetDepth(5);
    Camera* off = Make("off");
    off->SetEnabled(false);
    Graphics::RenderScreen();
    EXPECT_EQ(back->renderCount(), 1);
    EXPECT_EQ(off->renderCount(), 0);
    // White in the far corner of the 8 by 6 screen: front was drawn last and covered the green.
    EXPECT_EQ(Graphics::screen().GetPixel32(7, 5), Color32(255, 255, 255, 255));
}

TEST_F(CameraTest, FieldOfViewAndMainCamera) {
    Camera* cam = Make("Main Camera");
    cam->SetFieldOfView(65);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 65.0f);
    cam->SetFieldOfView(0);
    // Zero is raised to the lowest allowed angle of 1 degree, since a view without width cannot be
    // projected.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 1.0f);
    // The object's name does not count; the main camera is found by its tag.
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject().SetActive(false);
    // An inactive object is passed over even with the right tag, so callers must expect null.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
