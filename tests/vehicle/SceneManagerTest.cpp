/*
 * Checks the scene-wide side of the cars: which one is the player's, where its input comes from,
 * and how the head light button and the chase camera follow it. CarSceneManager is reached through
 * static calls, so a test first spawns or registers a car, or sets an input source, and the other
 * pieces find it there. Input is tested both by driving with a scripted source and by reading the
 * merged controls directly.
 */
#include "platform/render/Camera.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/KeyboardInput.h"
#include "platform/vehicle/ScriptedInput.h"
#include "tests/support/TempPrefs.h"
#include "tests/vehicle/CarFixture.h"

using namespace engine;

namespace {

class SceneManagerTest : public vehicle_test::CarFixture {};

TEST_F(SceneManagerTest, SpawnAppliesTheThreeSwitches) {
    // The three flags are, in order: make it the player's car, let it be controlled, start its
    // engine. Each call here mixes them, so that swapped flags would show.
    auto* player = CarSceneManager::Spawn(vehicle_test::CarTemplate(), {0, 0.1f, 0}, Quaternion::identity(),
                                          true, false, true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(CarSceneManager::PlayerVehicle(), player);
    EXPECT_FALSE(player->canControl);
    EXPECT_TRUE(player->engineRunning());
    auto* other = CarSceneManager::Spawn(vehicle_test::CarTemplate("Parked"), {10, 0.1f, 0},
                                         Quaternion::identity(), false, true, false);
    EXPECT_EQ(CarSceneManager::PlayerVehicle(), player);
    EXPECT_FALSE(other->engineRunning());
    // Registering an existing car (the garage's), not controllable, engine off.
    CarSceneManager::RegisterPlayerVehicle(other, false, false);
    EXPECT_EQ(CarSceneManager::Instance()->activePlayerVehicle.get(), other);
    EXPECT_FALSE(other->canControl);
    // A template without a car controller yields null, even with all three switches on.
    EXPECT_EQ(CarSceneManager::Spawn(Prefab("Empty", [](GameObject&) {}), {}, {}, true, true, true), nullptr);
}

TEST_F(SceneManagerTest, OnlyTheControllablePlayerCarTakesThePlayersInput) {
    auto script = std::make_shared<ScriptedInput>();
    script->inputs.throttle = 1;
    CarSceneManager::SetInputOverride(script);
    auto* player = CarSceneManager::Spawn(vehicle_test::CarTemplate(), {0, 0.1f, 0}, Quaternion::identity(),
                                          true, true, true);
    // Differs from the player's car just in the first flag. It is controllable and its engine
    // runs, so standing still shows that the script's throttle goes to the player's car alone.
    auto* parked = CarSceneManager::Spawn(vehicle_test::CarTemplate("Parked"), {10, 0.1f, 0},
                                          Quaternion::identity(), false, true, true);
    Seconds(2);
    EXPECT_GT(player->speed, 10);
    EXPECT_LT(parked->speed, 1);
    // Control goes off before Stop, as the script still asks for full throttle and would otherwise
    // keep feeding it to the car.
    player->canControl = false;
    player->Stop();
    Seconds(4);
    EXPECT_LT(player->speed, 1);
}

TEST_F(SceneManagerTest, EachSteeringModeReadsItsOwnControls) {
    auto* mgr = CarSceneManager::Instance();
    auto* hud = world.Create("HUD");
    auto* gas = hud->AddComponent<DashboardButton>();
    gas->buttonType = DashboardButton::ButtonType::Gas;
    auto* right = hud->AddComponent<DashboardButton>();
    right->buttonType = DashboardButton::ButtonType::Right;
    // Each steering source gets a value that reads differently: the button gives 1, a tilt of
    // -0.25 gives -0.5 and a wheel at 135 degrees gives 0.5. Reading the wrong source therefore
    // fails.
    mgr->SetTiltSensor([] { return -0.25f; });
    mgr->SetSteeringWheel([] { return 135.0f; });
    // Both buttons stay down through the whole table. The gas counts in every mode listed, while
    // the right button must not leak into the tilt and wheel modes.
    gas->OnPointerDown();
    right->OnPointerDown();
    struct Case {
        MobileController mode;
        float steer;
    };
    const Case cases[] = {{MobileController::TouchScreen, 1},
                          {MobileController::Gyro, -0.5f},
                          {MobileController::SteeringWheel, 0.5f}};
    for (const auto& c : cases) {
        CarSceneManager::SetMobileController(c.mode);
        CarInputs in = CarSceneManager::ActiveInputSource()->Read();
        EXPECT_FLOAT_EQ(in.steer, c.steer) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(in.throttle, 1);
    }
    // The joystick is not this package's: the mode stays.
    CarSceneManager::SetMobileController(MobileController::Joystick);
    EXPECT_EQ(mgr->mobileController(), MobileController::SteeringWheel);
    // Keyboard on a desktop run, on top of the mobile controls.
    mgr->useKeyboard = true;
    // This keyboard holds nothing but the brake, so a throttle of 1 in the same reading must come
    // from the gas button: the sources are merged, not swapped.
    mgr->SetKeyboard([](CarKey key) { return key == CarKey::Brake; });
    CarInputs in = CarSceneManager::ActiveInputSource()->Read();
    EXPECT_FLOAT_EQ(in.brake, 1);
    EXPECT_FLOAT_EQ(in.throttle, 1);
    gas->OnPointerUp();
    EXPECT_FLOAT_EQ(CarSceneManager::ActiveInputSource()->Read().throttle, 0);
}

TEST_F(SceneManagerTest, HeadLightCheckFollowsTheStoredSetting) {
    auto* hud = world.Create("HUD");
    auto* button = hud->AddComponent<DashboardButton>();
    button->buttonType = DashboardButton::ButtonType::HeadLight;
    int setting = 2;
    // The callback refers to a local variable, so it has to be cleared before this test returns.
    DashboardButton::SetHeadLightSetting([&] { return setting; });
    button->imageColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->checkHeadLight();  // no player car: nothing
    EXPECT_EQ(button->imageColor, Color(0.5f, 0.5f, 0.5f, 1));

    auto* car = Spawn();
    CarSceneManager::RegisterPlayerVehicle(car);
    struct Case {
        int setting;
        bool low, high;
        Color color;
    };
    const Case cases[] = {{1, true, true, Color(1, 1, 1, 1)},
                          {0, false, false, Color(0.25f, 0.25f, 0.25f, 1)},
                          {2, true, false, Color(1, 1, 1, 1)}};
    for (const auto& c : cases) {
        setting = c.setting;
        // Setting 2 lights the low beam and leaves the high beam as it was, so the high beam is
        // put out before each row to give a known start.
        car->highBeamHeadLightsOn = false;
        button->checkHeadLight();
        EXPECT_EQ(car->lowBeamHeadLightsOn, c.low) << c.setting;
        EXPECT_EQ(car->highBeamHeadLightsOn, c.high) << c.setting;
        EXPECT_EQ(button->imageColor, c.color) << c.setting;
    }
    DashboardButton::SetHeadLightSetting(nullptr);
    // By default the stored preference decides, 2 when never stored.
    TempPrefs prefs;
    // Starts with the high beam on and the low beam off. With nothing stored the low beam comes on
    // and the high beam stays lit, which matches setting 2 and neither of the others' full effect
    // on a dark car.
    car->highBeamHeadLightsOn = true;
    car->lowBeamHeadLightsOn = false;
    button->checkHeadLight();
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    EXPECT_TRUE(car->highBeamHeadLightsOn);
    prefs.store().SetInt("HeadLight", 0);
    button->checkHeadLight();
    EXPECT_FALSE(car->lowBeamHeadLightsOn);
    EXPECT_FALSE(car->highBeamHeadLightsOn);
}

TEST_F(SceneManagerTest, CameraWidensWithSpeedWithinItsBounds) {
    auto* car = Spawn();
    // Registered as not controllable but with the engine running, so that the inputs written below
    // drive it.
    CarSceneManager::RegisterPlayerVehicle(car, false, true);
    auto* camObj = world.Create("Camera");
    auto* cam = camObj->AddComponent<CarCamera>();
    auto* lens = camObj->AddComponent<Camera>();
    CarSceneManager::Instance()->activePlayerCamera = cam;
    cam->TPSMinimumFOV = 36;
    cam->TPSMaximumFOV = 54;
    Seconds(1);
    EXPECT_NEAR(cam->fieldOfView(), 36, 0.5f);
    car->maxspeed = 250;
    car->throttleInput = 1;
    // Boost helps the car past 160 km/h within the 3000 steps allowed, which is one minute.
    car->boostInput = 1;
    ASSERT_TRUE(world.RunUntil([&] { return car->speed > 160; }, 3000, kStep));
    Seconds(1);
    EXPECT_NEAR(cam->fieldOfView(), 54, 1.0f);
    // The view angle worked out by CarCamera must also reach the Camera on the same object.
    EXPECT_FLOAT_EQ(lens->fieldOfView(), cam->fieldOfView());
    // Behind and above the car.
    Vector3 local = car->transform().InverseTransformPoint(camObj->transform().position());
    EXPECT_LT(local.z, -3);
    EXPECT_GT(local.y, 1);
    // Equal bounds leave 65 as the one possible angle at any speed; two seconds let the view
    // settle on it.
    cam->TPSMinimumFOV = cam->TPSMaximumFOV = 65;
    Seconds(2);
    EXPECT_NEAR(cam->fieldOfView(), 65, 0.5f);
}

}  // namespace
