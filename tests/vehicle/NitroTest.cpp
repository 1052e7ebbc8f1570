#include "tests/vehicle/CarFixture.h"

using namespace engine;

namespace {

class NitroTest : public vehicle_test::CarFixture {};

TEST_F(NitroTest, BurnsWhileBothPedalsAreHeldAndRefillsAfterASecond) {
    auto* car = Spawn();
    car->NoSConsumption = 25;
    car->nitroUsingTime = 1.0f / 3.0f;
    int started = 0, stopped = 0;
    std::vector<int> clips;
    car->nitroSoundStarted.Add([&] { ++started; });
    car->nitroSoundStopped.Add([&] { ++stopped; });
    car->blowOffPlayed.Add([&](int c) { clips.push_back(c); });
    Steps(60);  // settle; the reserve is full and stays so
    EXPECT_FLOAT_EQ(car->NoS, 100);

    car->throttleInput = 1;
    car->boostInput = 1;
    Steps(10);
    // 1.5 x 25 x 0.02 per step.
    EXPECT_NEAR(car->NoS, 100 - 10 * 0.75f, 1e-3);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(car->nitroSoundPlaying());

    car->boostInput = 0;
    Steps(1);
    EXPECT_EQ(stopped, 1);
    ASSERT_EQ(clips.size(), 1u);
    Steps(48);
    EXPECT_NEAR(car->NoS, 92.5f, 1e-3);  // still resting out its second
    Steps(60);
    // Then 0.02 + 0.25 x nitroUsingTime per step from the step the second is up (the 51st after release,
    // give or take the rounding of the timer).
    const float perStep = 0.02f + 0.25f / 3.0f;
    EXPECT_NEAR(car->NoS, 92.5f + perStep * 59, perStep * 1.01f);
    EXPECT_EQ(clips.size(), 1u);
}

TEST_F(NitroTest, HalfPressedOrEmptyDoesNotBurn) {
    struct Case {
        float throttle, boost, reserve;
        bool burns;
    };
    const Case cases[] = {
        {1, 0.79f, 50, false},
        {0.79f, 1, 50, false},
        {0.8f, 0.8f, 50, true},
        {1, 1, 0, false},
    };
    for (const auto& c : cases) {
        auto* car = Spawn();
        car->NoS = c.reserve;
        car->throttleInput = c.throttle;
        car->boostInput = c.boost;
        Steps(1);
        if (c.burns)
            EXPECT_LT(car->NoS, c.reserve) << c.throttle << " " << c.boost;
        else
            EXPECT_GE(car->NoS, c.reserve) << c.throttle << " " << c.boost;
        world.engine().DestroyImmediate(&car->gameObject());
    }
}

TEST_F(NitroTest, RefillStopsOnceTheReserveReachesAHundred) {
    auto* car = Spawn();
    car->NoS = 99.95f;
    car->nitroUsingTime = 1;
    Steps(52);
    const float after = car->NoS;
    EXPECT_GE(after, 100);
    Steps(20);
    EXPECT_FLOAT_EQ(car->NoS, after);  // a pick-up may leave it above 100; the refill never adds more
}

TEST_F(NitroTest, NitroPullsHarder) {
    auto* plain = Spawn({-10, 0.1f, 0});
    auto* boosted = Spawn({10, 0.1f, 0});
    plain->maxspeed = boosted->maxspeed = 250;
    Steps(30);
    plain->throttleInput = boosted->throttleInput = 1;
    boosted->boostInput = 1;
    Steps(100);
    EXPECT_GT(boosted->speed, plain->speed * 1.2f);
}

}  // namespace
