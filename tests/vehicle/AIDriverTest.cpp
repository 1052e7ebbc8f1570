/*
 * Runs cars driven by AICarController through simulated frames and judges them from outside, by
 * waypoint index, speed and distance. One car must keep lapping a square, the other must catch a
 * car driving away from it.
 */
#include "platform/vehicle/AICarController.h"
#include "tests/vehicle/CarFixture.h"

using namespace engine;

namespace {

class AIDriverTest : public vehicle_test::CarFixture {};

TEST_F(AIDriverTest, FollowsItsWaypointsRoundALoop) {
    auto* car = Spawn();
    auto* ai = car->gameObject().AddComponent<AICarController>();
    ai->waypoints = {{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}};
    ai->cruiseSpeed = 50;
    int reached = 0, last = ai->currentWaypoint;
    // 2500 steps of 0.02 s give 50 s. Five changes of index cannot come from one pass over four
    // waypoints.
    for (int i = 0; i < 2500; ++i) {
        Steps(1);
        if (ai->currentWaypoint != last) {
            ++reached;
            last = ai->currentWaypoint;
        }
    }
    EXPECT_GE(reached, 5);  // round the square and on
    EXPECT_LT(car->speed, 50 * 1.15f);
}

TEST_F(AIDriverTest, PoliceClosesOnAFleeingCar) {
    auto* runner = Spawn({0, 0.1f, 0}, 0, "Runner");
    auto* runnerAi = runner->gameObject().AddComponent<AICarController>();
    runnerAi->waypoints = {{0, 0, 2000}};
    runnerAi->cruiseSpeed = 70;
    auto* police = Spawn({8, 0.1f, -60}, 0, "Police");
    police->maxspeed = 150;
    auto* chase = police->gameObject().AddComponent<AICarController>();
    chase->Chase(&runner->transform());
    Seconds(1);
    // The cars spawn about 60.5 m apart (8 across, 60 along), so 55 still holds after the first
    // second.
    const float start = Vector3::Distance(runner->transform().position(), police->transform().position());
    Seconds(15);
    const float end = Vector3::Distance(runner->transform().position(), police->transform().position());
    EXPECT_GT(start, 55);
    EXPECT_LT(end, 15);
    EXPECT_GT(runner->speed, 50);  // the runner really ran
}

}  // namespace
