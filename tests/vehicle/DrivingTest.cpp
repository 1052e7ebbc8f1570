/*
 * Drives a simulated car on a flat road and holds its behaviour to tolerance bands: settling, top
 * speed, braking, reversing, steering, jumps, triggers, driver aids, a wall crash and the
 * headlamps. The tests spawn cars, write their input fields, advance the world in steps of 0.02
 * seconds and read the outcome back from the car, so nothing moves between calls to Steps, Seconds
 * or RunUntil. Inputs stay as written: AccelerateTo leaves the throttle at full, and a test that
 * wants to coast or brake has to clear it. Speeds are in km/h, distances in metres, and cars start
 * out facing +Z.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Light.h"
#include "tests/vehicle/CarFixture.h"

using namespace engine;

namespace {

// Adds nothing to CarFixture but a suite name. GoogleTest builds a new fixture for each test, so
// cars and obstacles never carry over from one test to the next.
class DrivingTest : public vehicle_test::CarFixture {};

TEST_F(DrivingTest, SettlesOnItsWheelsAtRest) {
    auto* car = Spawn({0, 0.3f, 0});
    Seconds(2);
    EXPECT_TRUE(car->isGrounded);
    EXPECT_LT(car->speed, 0.5f);
    // Sprung: the body sits on the suspension, not on its belly, and level.
    EXPECT_GT(car->transform().position().y, -0.15f);
    // The car's origin lies on the ground line, so a settled car reads a height near 0 whatever
    // height it was dropped from.
    EXPECT_LT(car->transform().position().y, 0.2f);
    EXPECT_GT(car->transform().up().y, 0.999f);
    for (WheelCollider* w : car->wheels()) EXPECT_TRUE(w->isGrounded()) << w->name();
}

TEST_F(DrivingTest, ReachesAndHoldsItsTopSpeed) {
    struct Case {
        float mass, top;
    };
    // The throttle is still full from AccelerateTo while the speed is sampled. For a top of 160
    // the car must first reach 155.2, then stay between 153.6 and 161.6 for 250 steps, which is
    // five seconds.
    const Case cases[] = {{1200, 100}, {1500, 160}, {1800, 130}};
    for (const Case& c : cases) {
        auto* car = Spawn({c.top, 0.1f, 0}, 0, "Car", c.mass);
        car->maxspeed = c.top;
        ASSERT_TRUE(AccelerateTo(car, c.top * 0.97f)) << c.mass;
        float lo = 1e9f, hi = 0;
        for (int i = 0; i < 250; ++i) {
            Steps(1);
            lo = std::min(lo, car->speed);
            hi = std::max(hi, car->speed);
        }
        EXPECT_GT(lo, c.top * 0.96f) << c.mass;
        EXPECT_LT(hi, c.top * 1.01f) << c.mass;
        EXPECT_GT(car->transform().forward().z, 0.99f);  // straight on
        world.engine().DestroyImmediate(&car->gameObject());
    }
}

TEST_F(DrivingTest, AcceleratesLikeAnArcadeCar) {
    auto* car = Spawn();
    // Well above the speeds expected here, so the limiter does not shape the run.
    car->maxspeed = 200;
    car->throttleInput = 1;
    Seconds(5);
    // Brisk but not absurd: 0-100 km/h in about four to eight seconds.
    EXPECT_GT(car->speed, 70);
    EXPECT_LT(car->speed, 140);
    EXPECT_FALSE(car->gear.neutral);
    EXPECT_GT(car->gear.currentGear, 1);
    EXPECT_EQ(car->gear.direction, 1);
}

TEST_F(DrivingTest, BrakesToAStopFromHundredWithinFiftyMetres) {
    const float masses[] = {1200, 1500, 1800};
    for (float mass : masses) {
        auto* car = Spawn({mass / 10, 0.1f, 0}, 0, "Car", mass);
        car->maxspeed = 150;
        ASSERT_TRUE(AccelerateTo(car, 100)) << mass;
        const Vector3 start = car->transform().position();
        // AccelerateTo left the throttle at 1, and the engine would otherwise pull against the
        // brakes.
        car->throttleInput = 0;
        car->brakeInput = 1;
        // Stops at the first step below 1 km/h, because a brake held on at a standstill puts the
        // car into reverse and would add to the distance.
        ASSERT_TRUE(world.RunUntil([&] { return car->speed < 1; }, 1000, kStep)) << mass;
        const float distance = Vector3::Distance(start, car->transform().position());
        // 100 km/h is 27.8 m/s, so stopping within 25 to 50 m means an average deceleration of
        // roughly 15.4 down to 7.7 m/s².
        EXPECT_LT(distance, 50) << mass;
        EXPECT_GT(distance, 25) << mass;  // tyres, not an anchor
        EXPECT_GT(car->transform().forward().z, 0.98f) << mass;
        world.engine().DestroyImmediate(&car->gameObject());
    }
}

TEST_F(DrivingTest, BrakeHeldAtAStandstillReverses) {
    auto* car = Spawn();
    // Lets the car settle first, so the brake is applied at rest and has no forward speed to take
    // off.
    Seconds(1);
    car->brakeInput = 1;
    Seconds(3);
    EXPECT_EQ(car->gear.direction, -1);
    EXPECT_LT(car->transform().position().z, -2);
    EXPECT_LE(car->speed, car->maxReverseSpeed * 1.02f);
}

TEST_F(DrivingTest, SteersRightAndLeftWithoutRollingOver) {
    const float steers[] = {1, -1};
    for (float steer : steers) {
        auto* car = Spawn({steer * 200, 0.1f, 0});
        car->maxspeed = 50;
        ASSERT_TRUE(AccelerateTo(car, 45));
        const float startX = car->transform().position().x;
        car->steerInput = steer;
        float minUp = 1;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            minUp = std::min(minUp, car->transform().up().y);
        }
        // Three seconds of lock at 50 km/h turns the car well past a right angle.
        EXPECT_TRUE(car->isGrounded);
        EXPECT_GT(minUp, 0.9f);
        const Vector3 f = car->transform().forward();
        EXPECT_LT(f.z, 0.1f) << steer;  // facing across or back
        // Multiplying by the steer sign mirrors the check: for -1 the yaw rate must be below -0.2
        // and the car must have moved more than 5 m towards -X.
        EXPECT_GT(car->yawRate() * steer, 0.2f);
        EXPECT_GT((car->transform().position().x - startX) * steer, 5) << steer;  // right is +X
        world.engine().DestroyImmediate(&car->gameObject());
    }
}

TEST_F(DrivingTest, LeavingARampTheCarIsAirborneThenLands) {
    auto* ramp = world.Create("Ramp");
    // A 14-degree ramp rising to about 2.4 m, its top edge at z = 40.
    ramp->transform().SetPosition({0, 0.7f, 35});
    ramp->transform().SetRotation(Quaternion::Euler(-14, 0, 0));
    // The lower end of the top face comes to about 0.7 - 1.45 + 0.49 = -0.27 m, below the road, so
    // the wheels meet a slope and not a step.
    ramp->AddComponent<BoxCollider>()->SetSize({8, 1, 12});
    auto* car = Spawn({0, 0.1f, -80});
    car->maxspeed = 90;
    ASSERT_TRUE(AccelerateTo(car, 85));
    car->throttleInput = 0;
    int airborne = 0;
    bool landed = false;
    for (int i = 0; i < 300 && !landed; ++i) {
        Steps(1);
        if (!car->isGrounded && car->transform().position().z > 36) ++airborne;
        // Contact counts as a landing only after more than 10 airborne steps (0.2 s), so a brief
        // touch at the lip does not end the loop early.
        if (airborne > 10 && car->isGrounded) landed = true;
    }
    EXPECT_GT(airborne, 15);  // over a quarter second in the air
    EXPECT_TRUE(landed);
    Seconds(2);
    EXPECT_TRUE(car->isGrounded);
    EXPECT_GT(car->transform().up().y, 0.95f);
}

TEST_F(DrivingTest, WheelsRunThroughTriggersOverTheRoad) {
    auto* zone = world.Create("MissionTrigger");
    zone->transform().SetPosition({0, 0.5f, 30});
    auto* box = zone->AddComponent<BoxCollider>();
    // Spans heights from -1 to 2 m and z from 20 to 40. Wheels that took the trigger for ground
    // would lift the car towards its top and break the limit on maxY.
    box->SetSize({10, 3, 20});
    box->SetTrigger(true);
    auto* car = Spawn();
    car->maxspeed = 60;
    ASSERT_TRUE(AccelerateTo(car, 55));
    float maxY = -1e9f;
    bool alwaysGrounded = true;
    while (car->transform().position().z < 50) {
        Steps(1);
        maxY = std::max(maxY, car->transform().position().y);
        alwaysGrounded = alwaysGrounded && car->isGrounded;
    }
    EXPECT_TRUE(alwaysGrounded);
    EXPECT_LT(maxY, 0.2f);
}

TEST_F(DrivingTest, EngineOffGivesNoDrive) {
    auto* car = Spawn();
    car->KillEngine();
    car->throttleInput = 1;
    Seconds(2);
    EXPECT_LT(car->speed, 1);
    EXPECT_TRUE(car->gear.neutral);
    // The throttle has been held since before the engine was started, so starting it is all the
    // car needs to pull away.
    car->StartEngine();
    Seconds(2);
    EXPECT_GT(car->speed, 10);
}

TEST_F(DrivingTest, TractionControlCutsWheelspinOnAPoorSurface) {
    // The grip of each wheel is read when the car's vehicle is built, so set it in the template's place.
    auto spawnSlippery = [&](float tcs, float x) {
        auto* go =
            world.engine().Instantiate(vehicle_test::CarTemplate(), {x, 0.1f, 0}, Quaternion::identity());
        for (WheelCollider* w : go->GetComponentsInChildren<WheelCollider>()) w->grip = 0.3f;
        auto* car = go->GetComponent<CarController>();
        car->canControl = false;
        car->TCSStrength = tcs;
        // Stability control is off in both cars, which leaves the traction control strength as the
        // only setting that differs.
        car->ESPStrength = 0;
        car->maxspeed = 200;
        return car;
    };
    // Both cars run in the same world through the same steps, 40 m apart, so their slip totals
    // cover equal time.
    auto* without = spawnSlippery(0, -20);
    auto* with = spawnSlippery(1, 20);
    Seconds(1);
    without->throttleInput = with->throttleInput = 1;
    float slipWithout = 0, slipWith = 0;
    int tcsSteps = 0;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        for (WheelCollider* w : without->wheels())
            if (w->canPower) slipWithout += w->slip();
        for (WheelCollider* w : with->wheels())
            if (w->canPower) slipWith += w->slip();
        tcsSteps += with->TCSActive();
    }
    // Shows that the control really stepped in; otherwise a lower slip total could have some other
    // cause.
    EXPECT_GT(tcsSteps, 0);
    EXPECT_LT(slipWith, slipWithout * 0.7f);
    // It still pulls: the cut trims the drive, it does not kill it.
    EXPECT_GE(with->speed, without->speed * 0.6f);
}

TEST_F(DrivingTest, StabilityControlCatchesASlide) {
    auto slide = [&](float esp, float x) {
        auto* car = Spawn({x, 0.1f, 0});
        car->ESPStrength = esp;
        car->maxspeed = 90;
        // An ASSERT macro returns without a value on failure, which a lambda returning float does
        // not allow, so this one is an EXPECT.
        EXPECT_TRUE(AccelerateTo(car, 85));
        car->throttleInput = 0.5f;
        car->steerInput = 1;
        // The template puts the handbrake on the rear wheels only. Pulling it for 0.4 s (20 steps)
        // in a turn upsets the rear, and the peak is taken over the three seconds after its
        // release.
        car->handbrakeInput = 1;
        Seconds(0.4);
        car->handbrakeInput = 0;
        float peak = 0;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            peak = std::max(peak, std::fabs(car->sideSlip()));
        }
        world.engine().DestroyImmediate(&car->gameObject());
        return peak;
    };
    const float loose = slide(0, -300);
    const float held = slide(1, 300);
    EXPECT_LT(held, loose * 0.8f);
}

}  // namespace

namespace {

class CrashTest : public vehicle_test::CarFixture {};

TEST_F(CrashTest, AWallHitIsOneContactCarryingTheCarsMomentum) {
    // Records the impulse of each new contact with the wall. Filtering by name keeps contacts with
    // other objects, such as the ground, out of the count.
    struct Log : Component {
        std::vector<Vector3> enters;
        int stays = 0;
        void OnCollisionEnter(const Collision& c) override {
            if (c.gameObject()->name() == "Wall") enters.push_back(c.impulse);
        }
        void OnCollisionStay(const Collision& c) override { stays += c.gameObject()->name() == "Wall"; }
    };
    auto* wall = world.Create("Wall");
    wall->transform().SetPosition({0, 2, 60});
    wall->AddComponent<BoxCollider>()->SetSize({20, 4, 1});
    auto* car = Spawn();
    auto* log = car->gameObject().AddComponent<Log>();
    car->maxspeed = 54;
    ASSERT_TRUE(AccelerateTo(car, 53));
    // Converts to m/s for the momentum: 53 km/h is about 14.7 m/s, or some 22,100 kg m/s for 1,500
    // kg. It is read before the car coasts to the wall.
    const float v = car->speed / 3.6f;
    car->throttleInput = 0;
    ASSERT_TRUE(world.RunUntil([&] { return !log->enters.empty(); }, 500, kStep));
    // Runs on past the hit so that a second enter, from a bounce or a contact that breaks and
    // returns, would show up in the count.
    Seconds(1);
    ASSERT_EQ(log->enters.size(), 1u);
    // Most of 1,500 kg x 15 m/s in the first step of the hit, pushing the car back: an impact strength
    // (impulse / 10000) of about 2.
    const Vector3 j = log->enters.front();
    EXPECT_LT(j.z, 0);
    EXPECT_GT(j.Magnitude(), 1500 * v * 0.6f);
    // The upper bound exceeds the car's own momentum because a rebound adds to the impulse. At
    // 14.7 m/s the accepted range is about 13,200 to 28,700.
    EXPECT_LT(j.Magnitude(), 1500 * v * 1.3f);
}

}  // namespace

TEST_F(DrivingTest, TheBeamsSwitchTheHeadlampsLights) {
    engine::CarController* car = Spawn();
    std::vector<engine::Light*> lamps;
    for (float side : {-0.6f, 0.6f}) {
        engine::GameObject* lamp = world.Create("HeadLight", &car->transform());
        lamp->transform().SetLocalPosition({side, 0.7f, 2.1f});
        auto* light = lamp->AddComponent<engine::Light>();
        light->SetType(engine::LightType::Spot);
        lamps.push_back(light);
        // The car switches the lights in this list; being a child of the car only makes a lamp
        // move with it.
        car->headLights.emplace_back(light);
    }
    struct Case {
        bool low, high, on;
    };
    float lowReach = 0;
    // The order matters: the low beam alone comes before the high beam cases, since it sets the
    // lowReach they are compared with. The last case shows that the lamps go out again.
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, true},
                   Case{false, true, true}, Case{false, false, false}}) {
        car->lowBeamHeadLightsOn = c.low;
        car->highBeamHeadLightsOn = c.high;
        Steps(1);
        for (engine::Light* l : lamps) {
            EXPECT_EQ(l->enabled(), c.on) << "low " << c.low << " high " << c.high;
            if (c.on && !c.high) lowReach = l->range();
            if (c.high) {
                EXPECT_GT(l->range(), lowReach) << "the high beam reaches further";
            }
        }
    }
    // Confirms that the low beam case did record a range, so the high beam was not merely compared
    // with the initial 0.
    EXPECT_GT(lowReach, 0);
}
