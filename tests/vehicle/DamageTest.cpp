/*
 * Covers what happens when pieces come off a car, and how Stop holds one still. The damage module
 * has to be linked to a living car before it will detach a wheel; without that it refuses, returns
 * false and logs an error. After each change the tests step the physics, to see that the car and
 * the loosened piece move as separate bodies.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/vehicle/DetachablePart.h"
#include "tests/vehicle/CarFixture.h"

using namespace engine;

namespace {

class DamageTest : public vehicle_test::CarFixture {};

TEST_F(DamageTest, WheelDetachNeedsTheCarLinkFirst) {
    auto* car = Spawn();
    Seconds(1);
    WheelCollider* fl = car->wheels().front();
    EXPECT_FALSE(car->damage.DetachWheel(*fl));
    EXPECT_EQ(car->wheels().size(), 4u);
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);

    car->damage.LinkTo(*car);
    EXPECT_TRUE(car->damage.DetachWheel(*fl));
    EXPECT_TRUE(fl->isDetached());
    EXPECT_EQ(car->wheels().size(), 3u);
    Seconds(2);
    // The car sags onto the missing corner (front left): nose down and rolled left.
    const Vector3 up = car->transform().up();
    EXPECT_LT(up.y, 0.995f);
    // Compares diagonally opposite corners, the missing wheel's against the rear right one, so
    // pitch and roll both count towards the difference.
    EXPECT_LT(car->transform().TransformPoint({-0.8f, 0, 1.35f}).y,
              car->transform().TransformPoint({0.8f, 0, -1.35f}).y);
    // The wheel is now a loose body of its own, lying on the ground.
    EXPECT_EQ(fl->transform().parent(), nullptr);
    EXPECT_NEAR(fl->transform().position().y, fl->radius, 0.05f);
}

TEST_F(DamageTest, AModuleWhoseCarWasDestroyedIsUnlinked) {
    auto* gone = Spawn({-10, 0.1f, 0}, 0, "Gone");
    auto* other = Spawn({10, 0.1f, 0}, 0, "Other");
    // A module of its own, not the car's member, so that it outlives the car it is linked to.
    CarDamage damage;
    damage.LinkTo(*gone);
    EXPECT_TRUE(damage.linked());
    world.engine().Destroy(&gone->gameObject());
    // Destroy is given one frame to take effect before the link is read.
    Steps(1);
    EXPECT_FALSE(damage.linked());
    // Refused as unlinked, not checked against the freed car.
    EXPECT_FALSE(damage.DetachWheel(*other->wheels().front()));
    EXPECT_EQ(other->wheels().size(), 4u);
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
}

TEST_F(DamageTest, EachJointCheckMovesAPartOneStageOn) {
    auto* car = Spawn();
    auto* bumper = world.engine().CreateGameObject("Bumper", &car->transform());
    // The body box ends at z = 2.1 and the bumper spans 2.15 to 2.45, so the two do not overlap
    // while attached.
    bumper->transform().SetLocalPosition({0, 0.6f, 2.3f});
    bumper->AddComponent<BoxCollider>()->SetSize({1.8f, 0.3f, 0.3f});
    auto* part = bumper->AddComponent<DetachablePart>();
    car->damage.LinkTo(*car);
    Seconds(1);
    EXPECT_EQ(part->state(), DetachablePart::State::Attached);

    car->damage.CheckJoint(*part);
    EXPECT_EQ(part->state(), DetachablePart::State::Loose);
    Seconds(1);
    // Loose: hangs on its hinge near the car, its own body.
    ASSERT_NE(bumper->GetComponent<Rigidbody>(), nullptr);
    EXPECT_LT(
        Vector3::Distance(bumper->transform().position(), car->transform().TransformPoint({0, 0.6f, 2.3f})),
        1.0f);

    car->damage.CheckJoint(*part);
    EXPECT_EQ(part->state(), DetachablePart::State::Detached);
    Seconds(2);
    EXPECT_TRUE(bumper->GetComponent<Joint>()->isBroken());
    EXPECT_LT(bumper->transform().position().y, 0.3f);  // fell off
    // Detached is the last stage: a further check leaves the part there.
    car->damage.CheckJoint(*part);
    EXPECT_EQ(part->state(), DetachablePart::State::Detached);
}

TEST_F(DamageTest, StopHoldsTheCar) {
    auto* car = Spawn();
    car->maxspeed = 80;
    ASSERT_TRUE(AccelerateTo(car, 60));
    car->steerInput = 0.5f;
    car->Stop();
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_EQ(car->brakeInput, 1);
    EXPECT_EQ(car->steerInput, 0);
    EXPECT_EQ(car->handbrakeInput, 1);
    ASSERT_TRUE(world.RunUntil([&] { return car->speed < 1; }, 500, kStep));
    // A brake held at a standstill can put a car into reverse, so two more seconds are watched
    // after it has stopped.
    Seconds(2);
    EXPECT_LT(car->speed, 1);  // held, not reversing
}

}  // namespace
