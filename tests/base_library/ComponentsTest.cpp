// The standalone scene components: camera pictures, homing particles, the layout refresher and the slot
// shape.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/base/CameraTakeScreenShot.h"
#include "framework/base/ContentFitterRefresh.h"
#include "framework/base/ParticleLockAt.h"
#include "framework/base/ShapeTransform.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/TestWorld.h"

using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, which PngSize turns into 0 by 0.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png) {
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 8, 112 give 8 * 256 +
    // 112 = 2160.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    // The width starts at byte 16, after the 8-byte signature and the chunk's length and type, and
    // the height at byte 20. Both reads need 24 bytes, so anything shorter is answered with 0 by
    // 0.
    return png.size() < 24 ? std::pair{0, 0} : std::pair{be32(16), be32(20)};
}

class ScreenShotTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::filesystem::path folder = MakeFolder();
    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2025, 2, 3, 14, 5, 9));
    engine::ScopedLocalTime localClock_{clock};
    engine::Camera* camera = nullptr;
    CameraTakeScreenShot* shots = nullptr;

    ScreenShotTest() {
        engine::Application::SetDesktopPath(folder / "desktop");
        engine::Application::SetPersistentDataPath(folder / "data");
        engine::Graphics::SetScreenSize(54, 96);
        camera = world.Create("Camera")->AddComponent<engine::Camera>();
        shots = world.Create("Shots")->AddComponent<CameraTakeScreenShot>();
        shots->cameraMain = camera;
        shots->UpScale = 1;
    }
    ~ScreenShotTest() override {
        engine::Graphics::Reset();
        engine::Application::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> counter{0};
        auto f = std::filesystem::temp_directory_path() /
                 ("bigcity_shots_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(f);
        return f;
    }
};

// 540 x 960 at a scale of 4 gives 2160 x 3840. The null target texture means the camera is back on
// the screen, and the picture cost one render.
TEST_F(ScreenShotTest, APictureIsUpScaledAndTheCameraDrawsToTheScreenAgainAfterwards) {
    engine::Graphics::SetScreenSize(540, 960);
    shots->UpScale = 4;
    std::string path = shots->SaveScreenshotToPersistentData("store.png");
    EXPECT_EQ(path, (folder / "data" / "store.png").string());
    EXPECT_EQ(PngSize(ReadBytes(path)), (std::pair{2160, 3840}));
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_EQ(camera->renderCount(), 1);
}

TEST_F(ScreenShotTest, FilesAreNamedAfterTheLocalTimeUnlessNamed) {
    std::string path = shots->SaveScreenshot();
    EXPECT_EQ(path, (folder / "desktop" / "SS-2025.02.03.14.05.09.png").string());
    EXPECT_EQ(PngSize(ReadBytes(path)), (std::pair{54, 96}));
    // From the desktop folder this name would lead one level up, to the path that the next line
    // checks is empty.
    EXPECT_TRUE(std::filesystem::exists(shots->SaveScreenshot("../outside.png"))) << "kept in the folder";
    EXPECT_FALSE(std::filesystem::exists(folder / "outside.png"));

    // The clock has not moved, so the capture gets the same name as the first picture. That file
    // must be removed before the frame, or the check after it would find the old one.
    std::string captured = shots->CaptureScreenshot();
    EXPECT_EQ(captured, path);
    std::filesystem::remove(path);
    world.Frame();
    EXPECT_TRUE(std::filesystem::exists(captured)) << "the engine writes the capture after the frame";
}

TEST_F(ScreenShotTest, AFailedWriteThrowsToTheCaller) {
    // The fixture made only a name, so the parent folder has to exist before a plain file can take
    // the place of "desktop".
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "desktop") << "a file where the folder should be";
    EXPECT_ANY_THROW(shots->SaveScreenshot());
}

// In the player's data folder a picture is written as every file there is: never through a link planted at
// its name, and private to the player.
TEST_F(ScreenShotTest, APictureInTheDataFolderIsNeverWrittenThroughALink) {
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "outside.png") << "the player's own picture";
    std::filesystem::create_symlink(folder / "outside.png", folder / "data" / "store.png");
    EXPECT_ANY_THROW(shots->SaveScreenshotToPersistentData("store.png"));
    std::ifstream outside(folder / "outside.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "the player's own picture");

    const std::string path = shots->SaveScreenshotToPersistentData("other.png");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ScreenShotTest, EachListedObjectIsShownAloneForItsPicture) {
    engine::GameObject* red = world.Create("Red");
    engine::GameObject* blue = world.Create("Blue");
    shots->SaveAllScreenshot();  // an empty list
    world.Frames(3);
    EXPECT_FALSE(std::filesystem::exists(folder / "desktop"));

    shots->gameObjects = {red, blue};
    std::vector<std::pair<bool, bool>> seen;
    // Notes in each frame's render phase which of the two objects is active, which is the state a
    // picture shows. The hook refers to local variables, so it is removed before they go out of
    // scope.
    auto hook = world.engine().AddHook(engine::FramePhase::Render,
                                       [&] { seen.emplace_back(red->activeSelf(), blue->activeSelf()); });
    shots->SaveAllScreenshot();
    world.Frames(4);
    world.engine().RemoveHook(engine::FramePhase::Render, hook);
    EXPECT_TRUE(std::filesystem::exists(folder / "desktop" / "Red.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "desktop" / "Blue.png"));
    // The first picture has Red alone. Afterwards the last object of the list stays active and the
    // one before it stays off: the earlier states are not restored.
    EXPECT_EQ(seen.front(), (std::pair{true, false}));
    EXPECT_FALSE(red->activeSelf());
    EXPECT_TRUE(blue->activeSelf());
}

// A particle system that emits nothing by itself, so its particles are those a test puts in. The
// two lists record the arguments of the component's events, and the goal stands at (10, 0, 2).
class ParticleLockAtTest : public ::testing::Test {
  protected:
    TestWorld world;
    engine::ParticleSystem* system = nullptr;
    ParticleLockAt* lock = nullptr;
    engine::GameObject* goal = nullptr;
    std::vector<int> emitDone, onTarget;

    ParticleLockAtTest() {
        engine::GameObject* go = world.Create("Coins");
        system = go->AddComponent<engine::ParticleSystem>();
        system->simulation().emissionEnabled = false;
        system->simulation().rateOverTime = 0;
        system->SetMaxParticles(8);
        lock = go->AddComponent<ParticleLockAt>();
        lock->OnEmitDone.Add([this](int n) { emitDone.push_back(n); });
        lock->OnTarget.Add([this](int n) { onTarget.push_back(n); });
        goal = world.Create("Counter");
        goal->transform().SetPosition({10, 0, 2});
    }

    // The velocity is zero, so any change of position comes from the homing and not from the
    // simulation.
    static engine::Particle At(Vector3 position, float remaining) {
        engine::Particle p;
        p.position = position;
        p.velocity = Vector3::zero();
        p.remainingLifetime = remaining;
        return p;
    }
    // GetParticles fills the front of the buffer and returns how many are live; the resize cuts
    // off the unused rest.
    std::vector<engine::Particle> Live() {
        std::vector<engine::Particle> buffer(8);
        buffer.resize(static_cast<std::size_t>(system->GetParticles(buffer)));
        return buffer;
    }
};

// The buffer's 8 entries follow from the maximum set in the fixture. The lifetime passes through
// to the system in both directions.
TEST_F(ParticleLockAtTest, EnablingTakesTheSystemItsBufferAndItsLifetime) {
    EXPECT_EQ(lock->particle.get(), system);
    EXPECT_EQ(lock->mParticles.size(), 8u);
    EXPECT_FLOAT_EQ(lock->StartLifetime(), 5);
    lock->SetStartLifetime(3);
    EXPECT_FLOAT_EQ(system->startLifetime(), 3);
}

// The emitter takes x and y from the start and keeps its own depth: (1, 2, 3) with a depth of -4
// gives (1, 2, -4). With no start it goes to the origin, depth included, and the bursts may be
// left out.
TEST_F(ParticleLockAtTest, EmitPlacesTheEmitterTakesTheTargetAndPlays) {
    engine::GameObject* start = world.Create("Start");
    start->transform().SetPosition({1, 2, 3});
    lock->transform().SetPosition({0, 0, -4});
    std::vector<engine::ParticleBurst> bursts{{0, 3, 1, 0.01f}};
    lock->Emit(&start->transform(), &goal->transform(), &bursts);
    EXPECT_EQ(lock->transform().position(), (Vector3{1, 2, -4}));
    EXPECT_EQ(lock->target.get(), goal);
    EXPECT_EQ(system->simulation().bursts().size(), 1u);
    EXPECT_TRUE(system->isPlaying());

    lock->Emit(nullptr, &goal->transform());
    EXPECT_EQ(lock->transform().position(), Vector3::zero());
}

TEST_F(ParticleLockAtTest, ParticlesHomeInOverTheirLastSecondAndReportTheirEnd) {
    lock->SetTargetTransform(goal);
    lock->posZ = 2;
    system->Play();
    const float dt = 0.001f;
    // Each lifetime has one dt added, because the system ages its particles by a frame before the
    // component sees them; 0.5 + dt is then 0.5 when homing is worked out. The second particle,
    // half a second from its end, covers half the way from (0, 4) to (10, 0) and lands on (5, 2).
    system->SetParticles({At({0, 0, 0}, 0.05f + dt), At({0, 4, 0}, 0.5f + dt), At({0, 0, 0}, 4 + dt),
                          At({9.99f, 0, 2}, 0.9f + dt), At({0, 0, 0}, 6 + dt)},
                         5);
    world.Frame(dt);

    EXPECT_EQ(lock->targetPosition, (Vector3{10, 0, 2}));
    EXPECT_FLOAT_EQ(lock->transform().localPosition().z, 2) << "the emitter takes the target's depth";
    auto live = Live();
    ASSERT_EQ(live.size(), 5u);
    EXPECT_NEAR(live[1].position.x, 5, 1e-3) << "half a second left: half way to the homing point";
    EXPECT_NEAR(live[1].position.y, 2, 1e-3);
    EXPECT_EQ(live[2].position, Vector3::zero()) << "inside the window but more than lockAtTime left";
    EXPECT_EQ(live[4].position, Vector3::zero()) << "outside the window";
    EXPECT_FLOAT_EQ(live[0].remainingLifetime, 0) << "ended";
    EXPECT_FLOAT_EQ(live[3].remainingLifetime, 0) << "close enough to the target";
    // Two particles ended in this frame, and the event is expected twice with 5, the number of
    // particles in the system.
    EXPECT_EQ(emitDone, (std::vector<int>{5, 5}));
    EXPECT_EQ(onTarget, (std::vector<int>{0}));

    // The two particles whose lifetime was set to 0 are dropped by the next step, which leaves 3
    // of 5.
    world.Frame(dt);
    EXPECT_EQ(Live().size(), 3u);
}

TEST_F(ParticleLockAtTest, AnEndMarkedAfterTheLastWriteBackOnlyReachesTheSystemLater) {
    // The buffer goes back after each homing particle, before that particle's own end is marked: a lone
    // ending particle is reported, lives on into the next frame and is reported again.
    lock->SetTargetTransform(goal);
    system->Play();
    // With no homing particle after it, nothing writes the end mark back in the same frame. The
    // lifetime goes from 0.05 to about 0.049 and is still above zero after the first frame, unlike
    // the first particle of the test above.
    system->SetParticles({At({0, 0, 0}, 0.05f)}, 1);
    world.Frame(0.001);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_GT(Live()[0].remainingLifetime, 0);
    world.Frame(0.001);
    EXPECT_EQ(emitDone, (std::vector<int>{1, 1}));
    EXPECT_EQ(onTarget, (std::vector<int>{0, 0}));
}

// The particle has half a second left, so it would move visibly if either condition were ignored:
// first there is no target, then there is one but the system is stopped. It has to stay live after
// Stop, since its position is read again.
TEST_F(ParticleLockAtTest, NothingMovesWithoutATargetOrWhileStopped) {
    system->Play();
    system->SetParticles({At({0, 0, 0}, 0.5f)}, 1);
    world.Frame(0.001);
    EXPECT_EQ(Live()[0].position, Vector3::zero());
    lock->SetTargetTransform(goal);
    system->Stop();
    world.Frame(0.001);
    EXPECT_EQ(Live()[0].position, Vector3::zero());
    EXPECT_TRUE(emitDone.empty());
}

TEST(ContentFitterRefreshTest, ALabelChangeResizesTheFittedSubtreeAtOnce) {
    TestWorld world;
    engine::GameObject* panel = world.Create("Panel");
    // Built while inactive, so that enabling, which triggers the first refresh, happens after the
    // label and its text are set.
    panel->SetActive(false);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    auto* refresher = panel->AddComponent<ContentFitterRefresh>();

    engine::GameObject* labelGo = world.Create("Label", &panel->transform());
    labelGo->AddComponent<engine::RectTransform>();
    auto* label = labelGo->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    auto* fitter = labelGo->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    engine::GameObject* hidden = world.Create("Hidden", &panel->transform());
    auto* hiddenRect = hidden->AddComponent<engine::RectTransform>();
    auto* hiddenLabel = hidden->AddComponent<engine::RichTextLabel>();
    hidden->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // Text that would give a different width if this branch were refreshed; the rectangle must
    // keep its 100.
    hiddenLabel->SetText("0123456789");
    hidden->SetActive(false);

    refresher->contentText = label;
    label->SetText("abcd");
    panel->SetActive(true);  // enabling refreshes
    auto* labelRect = labelGo->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(labelRect->size().x, label->preferredWidth());

    world.Frame();  // registers with the label on the first frame
    label->SetText("abcdefghijkl");
    // No frame runs between the change of text and this check, so the resize has to happen inside
    // SetText. Being wider than 100 shows that it is not just the initial size.
    EXPECT_FLOAT_EQ(labelRect->size().x, label->preferredWidth());
    EXPECT_GT(labelRect->size().x, 100);
    EXPECT_FLOAT_EQ(hiddenRect->size().x, 100) << "inactive branches are skipped";
    (void)panelRect;

    world.engine().Destroy(panel->GetComponent<ContentFitterRefresh>());
    // Lets the destruction complete before the text changes again.
    world.Frame();
    label->SetText("x");  // no longer registered: nothing may call the destroyed component
}

// Slot i goes to entry i of the list, and the shorter of the two lists ends the work. The slots
// lie at (0, 1, 0), (1, 1, 0) and (2, 1, 0), so x tells which slot an object took.
TEST(ShapeTransformTest, ObjectsTakeTheSlotPositionsUpToTheShortestList) {
    TestWorld world;
    auto* shape = world.Create("Shape")->AddComponent<ShapeTransform>();
    EXPECT_EQ(shape->totalPos(), 0);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot = world.Create("Slot" + std::to_string(i));
        slot->transform().SetLocalPosition({static_cast<float>(i), 1, 0});
        shape->posList.emplace_back(slot);
    }
    engine::GameObject* a = world.Create("A");
    engine::GameObject* b = world.Create("B");
    std::vector<engine::Handle<engine::GameObject>> two{a, b};
    // The call returns the component itself, so calls can be chained.
    EXPECT_EQ(&shape->SetChildPos(&two), shape);
    EXPECT_EQ(a->transform().localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(b->transform().localPosition(), (Vector3{1, 1, 0}));

    engine::GameObject* extra = world.Create("Extra");
    extra->transform().SetLocalPosition({9, 9, 9});
    // A null entry still uses up its slot: a takes slot 1 and b slot 2. The second b and the extra
    // object lie past the three slots, so b keeps x = 2 and the extra object stays where it was.
    std::vector<engine::Handle<engine::GameObject>> five{nullptr, a, b, b, extra};
    shape->SetChildPos(&five);
    EXPECT_EQ(a->transform().localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(b->transform().localPosition(), (Vector3{2, 1, 0}));
    EXPECT_EQ(extra->transform().localPosition(), (Vector3{9, 9, 9}));
    // A null list is accepted and still returns the component.
    EXPECT_EQ(&shape->SetChildPos(nullptr), shape);
}

}  // namespace
