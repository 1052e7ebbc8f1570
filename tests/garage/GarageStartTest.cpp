// The garage's first frame: which screen opens from the stored flags, the settings it applies, and the
// car-unlock cut scene.
#include <optional>

#include "framework/GameStateManager.h"
#include "framework/ui/UIAnim.h"
#include "game/screens/CameraType.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/UIChooseCar.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/app/DateText.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Volume.h"
#include "tests/garage/GarageFixture.h"

namespace {

using garage_test::GarageFixture;
using Screen = GaraManager::FirstScreen;

// Checks what the garage does as it comes up: the screen it picks, the settings and car it puts in
// place, and the cameras it uses afterwards. Tests of a real launch store their flags before Open,
// since the scene acts on them while it starts. The decision table instead opens once and asks
// DecideFirstScreen again after rewriting the flags for a row. The class adds no state of its own,
// so the tests work through the fixture's clock, preferences and world.
class GarageStartTest : public GarageFixture {};

// The rows pin the priority of the checks. A first launch wins over a due reward, a due reward
// wins over the missing car choice, and the garage opens when none of them applies. Every row
// writes all of its inputs, so no row depends on the one before it.
TEST_F(GarageStartTest, TheFirstScreenFollowsTheStoredFlagsInOrder) {
    Open();
    // The stored claim text; "" leaves the key absent.
    struct Case {
        const char* what;
        int firstOpen, showDaily;
        const char* lastClaim;
        // endFirstWeek picks between the two reward screens once a reward is due, and tryCar at 0
        // leads to the car choice when none is due.
        int endFirstWeek, tryCar;
        Screen expected;
    };
    // The fixture's clock stands at ten in the morning and claims are compared by calendar day. A
    // claim at 21:00 the evening before is due again after thirteen hours, one at 08:00 the same
    // day is not, and one that lies in the future is not due either.
    const Case cases[] = {
        {"first launch, even with a reward due", 0, 0, "", 1, 1, Screen::TryCharacter},
        {"never claimed, first week", 1, 0, "", 0, 1, Screen::DailyRewardFirstWeek},
        {"claimed yesterday, later weeks", 1, 0, "2026-12-25 21:00:00", 1, 1, Screen::DailyReward},
        {"claimed earlier today, no car yet", 1, 0, "2026-12-26 08:00:00", 0, 0, Screen::ChooseCar},
        {"claimed earlier today, car chosen", 1, 0, "2026-12-26 08:00:00", 0, 1, Screen::Garage},
        {"claimed in this run", 1, 1, "2026-12-20 08:00:00", 1, 1, Screen::Garage},
        {"clock put back before the claim", 1, 0, "2026-12-28 08:00:00", 1, 1, Screen::Garage},
        // Written in a device culture's own form: no date, so the reward is due again.
        {"claim date in a culture's form", 1, 0, "12/25/2026 9:00:00 PM", 1, 1, Screen::DailyReward},
        {"claim date unreadable", 1, 0, "yesterday", 0, 1, Screen::DailyRewardFirstWeek},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPreb::SetFirstTimeOpenGame(c.firstOpen);
        PlayerPreb::SetShowDaily(c.showDaily);
        // Cleared first, so a row with an empty claim text really runs without the key instead of
        // inheriting the previous row's value.
        prefs.store().DeleteKey("LastDailyClaim");
        // Written straight to the store because SetLastDailyClaim takes a date and could not
        // produce the malformed texts.
        if (*c.lastClaim) prefs.store().SetString("LastDailyClaim", c.lastClaim);
        PlayerPreb::SetEndFirstWeek(c.endFirstWeek);
        PlayerPreb::SetFirstTimeTryCar(c.tryCar);
        EXPECT_EQ(Garage().DecideFirstScreen(), c.expected);
    }
    // Text that cannot be read as a date is treated as no claim, and it must also leave a log line
    // naming the key and the value.
    EXPECT_TRUE(
        world.log().Contains("PlayerPreb: \"LastDailyClaim\" holds \"12/25/2026 9:00:00 PM\", which is not a "
                             "stored date; read as no date"));
}

TEST_F(GarageStartTest, TheDailyRewardWritesWhatTheGarageReads) {
    Open();
    PlayerPreb::SetLastDailyClaim(engine::DateTime::FromCivil(2026, 12, 26, 7, 30, 0));
    EXPECT_FALSE(Garage().CheckTime());
    // One second past midnight is about sixteen and a half hours after the claim. The reward is
    // due all the same, so the rule is a change of day and not a full 24 hours.
    clock->Set(engine::DateTime::FromCivil(2026, 12, 27, 0, 0, 1));
    EXPECT_TRUE(Garage().CheckTime());
}

// Each view stands the garage camera where it shows what the view is for: the car's views the car spot,
// the driver's views (the try-out's among them, where the player dresses him) the driver figure or his face.
TEST_F(GarageStartTest, EachViewLooksAtWhatItIsFor) {
    Open();
    // The objects' origins are at floor level, so the offsets raise the aim to the body of the
    // car, the middle of the driver and his face.
    const engine::Vector3 car = Garage().carSpot->transform().position() + engine::Vector3{0, 0.5f, 0};
    const engine::Vector3 driver = Garage().character->transform().position() + engine::Vector3{0, 1, 0};
    const engine::Vector3 face = Garage().character->transform().position() + engine::Vector3{0, 1.6f, 0};
    struct Case {
        CameraType view;
        engine::Vector3 subject;
    };
    for (const Case& c : {Case{CameraType::Car, car}, Case{CameraType::Skin, car},
                          Case{CameraType::FreeLook, car}, Case{CameraType::Character, driver},
                          Case{CameraType::Face, face}, Case{CameraType::FirstTimeCam, driver}}) {
        SCOPED_TRACE(std::string(kCameraTypeNames[static_cast<int>(c.view)]));
        Garage().garaCamera->SwitchState(c.view);
        // The new view takes effect on the camera's transform when a frame runs, so the position
        // is read after one.
        world.Frame();
        const engine::Transform& cam = Garage().camGara->transform();
        const engine::Vector3 towards = (c.subject - cam.position()).Normalized();
        // The dot product of two unit vectors is the cosine of the angle between them. A value
        // above 0.97 keeps the subject within about 14 degrees of the view's centre.
        EXPECT_GT(engine::Vector3::Dot(cam.forward(), towards), 0.97f)
            << "the subject near the middle of the view";
    }
}

TEST_F(GarageStartTest, AFirstLaunchOpensTheTryOutViewAndNothingElse) {
    // Stored before Open because the garage applies the bloom setting as it starts. The other
    // flags stay unset, which makes this a first launch.
    PlayerPreb::SetBloomEffect(1);
    Open();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Main);
    EXPECT_EQ(CameraView(), "FirstTimeCam");
    EXPECT_FALSE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    EXPECT_FALSE(UIInstance::Instance->uIChooseCar->gameObject().activeSelf());
    EXPECT_TRUE(Garage().bloom->enabled());
    const auto stack = Garage().camGara->cameraStack();
    // Asserted before indexing, since stack[0] would be out of bounds on an empty stack.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0], UIInstance::Instance->uiCam.get());
}

TEST_F(GarageStartTest, AReturningPlayerSeesTheGarageWithTheEquippedCarOnTheSpot) {
    ReturningPlayer();
    Open();
    EXPECT_FALSE(Garage().bloom->enabled());
    ASSERT_TRUE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    EXPECT_EQ(ScreenPanel::Of(UIInstance::Instance->uiGara.get())->status(), UIAnimStatus::IsShow);
    EXPECT_FALSE(UIInstance::Instance->uIChooseCar->gameObject().activeSelf());
    EXPECT_EQ(CameraView(), "Car");
    EXPECT_EQ(Gara().content->transform().childCount(), 24);
    ASSERT_TRUE(Garage().car);
    EXPECT_EQ(&Garage().car->transform().parent()->gameObject(), Garage().carSpot.get());
    EXPECT_EQ(Gara().currentItemData.id, Data().GetCurrentItemUserUse(ItemType::Car));
    // It stands on the garage floor rather than falling through it.
    world.RunFor(2);
    // The handle is checked again because a car removed during the two seconds would leave it
    // empty, and the next line reads through it.
    ASSERT_TRUE(Garage().car);
    EXPECT_NEAR(Garage().car->transform().position().y, 0, 0.5);
}

TEST_F(GarageStartTest, ACarChoiceLaunchOpensTheThreeCards) {
    // The car-choice flag is deliberately left unset, and the reward is marked as shown so that it
    // does not open first.
    PlayerPreb::SetFirstTimeOpenGame(1);
    PlayerPreb::SetShowDaily(1);
    Open();
    ASSERT_TRUE(UIInstance::Instance->uIChooseCar->gameObject().activeSelf());
    EXPECT_FALSE(UIInstance::Instance->uiGara->gameObject().activeSelf());
}

TEST_F(GarageStartTest, TheUnlockCutSceneSwapsTheCamerasAndHandsBackAtItsSignal) {
    ReturningPlayer();
    Open();
    // Both objects are fetched up front because the checks compare their active states during the
    // scene and again after it.
    engine::GameObject* camera = &Garage().camGara->gameObject();
    engine::GameObject* cut = &Garage().timeline->gameObject();
    Garage().UnlockCarCamera();
    EXPECT_TRUE(UIInstance::Instance->layerBlack->gameObject().activeSelf());
    // Long enough for the black layer to cover the switch from the garage camera to the cut
    // scene's.
    world.RunFor(0.5);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(cut->activeSelf());
    EXPECT_TRUE(Garage().timeline->isPlaying());
    EXPECT_FALSE(UIInstance::Instance->uiGara->gameObject().activeSelf());

    // The timeline's last signal ends the scene: fade, garage camera back, garage screen shown.
    world.RunFor(4.5);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(cut->activeSelf());
    EXPECT_FALSE(UIInstance::Instance->layerBlack->gameObject().activeSelf());
    EXPECT_TRUE(UIInstance::Instance->uiGara->gameObject().activeSelf());
}

TEST_F(GarageStartTest, BackFromTheCityTheGarageOpensAgainOnItsNewController) {
    ReturningPlayer();
    Open();
    // Keeps a handle to the first controller. It must turn empty once that scene is gone, which
    // proves the later Instance is a new object.
    engine::Handle<GaraManager> first = GaraManager::Instance;
    // Hidden before leaving, so finding the screen active at the end shows that the second start
    // opened it.
    ScreenPanel::Hide(UIInstance::Instance->uiGara.get());
    Loading().LoadScence(GameScenes::kBigCity);
    world.RunFor(3);
    ASSERT_EQ(ActiveScene(), GameScenes::kBigCity);
    EXPECT_FALSE(GaraManager::Instance);
    Loading().LoadScence(GameScenes::kGarage);
    world.RunFor(3);
    ASSERT_EQ(ActiveScene(), GameScenes::kGarage);
    ASSERT_TRUE(GaraManager::Instance);
    EXPECT_FALSE(first);
    EXPECT_TRUE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    // Still 24 after the second start, so the list was rebuilt; tiles added to the old ones would
    // give 48.
    EXPECT_EQ(Gara().content->transform().childCount(), 24);
    EXPECT_TRUE(Garage().car);
}

TEST_F(GarageStartTest, EveryCameraViewIsAStateOfTheRig) {
    Open();
    GaraCamera& views = *Garage().garaCamera;
    // The table of names is indexed by the enum's value, so a view added or moved in one place but
    // not in the other, or missing from the animator, fails here.
    for (std::size_t i = 0; i < kCameraTypeNames.size(); ++i) {
        views.SwitchState(static_cast<CameraType>(i));
        EXPECT_EQ(CameraView(), kCameraTypeNames[i]);
    }
    views.SwitchState(static_cast<CameraType>(8));
    EXPECT_EQ(CameraView(), kCameraTypeNames.back());
}

}  // namespace
