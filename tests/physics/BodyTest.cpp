/*
 * Checks how rigid bodies move under forces, gravity, contacts and a breakable joint, by stepping
 * a small world and comparing positions and velocities with values worked out by hand. The tests
 * build a scene, change a body or its transform, then advance a fixed number of 0.02 s steps
 * before reading the result. Step counts leave time for a fall to finish, so shortening them can
 * fail a resting-height check while the body is still in the air.
 */
#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "tests/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class BodyTest : public physics_test::PhysicsFixture {};

struct ForceCase {
    ForceMode mode;
    Vector3 push;
    Vector3 expectedVelocity;  // after one step, for a 4 kg body without gravity
};

TEST_F(BodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    // Force and Impulse are divided by the mass, the other two are not; Force and Acceleration
    // also scale with the 0.02 s step. So a force of 400 gives 400 / 4 * 0.02 = 2 m/s, an
    // acceleration of 50 gives 1 m/s, and an impulse of 8 gives 8 / 4 = 2 m/s.
    const ForceCase cases[] = {
        {ForceMode::Force, {400, 0, 0}, {400.0f / 4 * 0.02f, 0, 0}},
        {ForceMode::Acceleration, {50, 0, 0}, {50 * 0.02f, 0, 0}},
        {ForceMode::Impulse, {8, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, {0, 0, 3}, {0, 0, 3}},
    };
    for (const auto& c : cases) {
        auto* g = Box("B", {0, 10, 0}, {1, 1, 1}, 4);
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        rb->AddForce(c.push, c.mode);
        Steps(1);
        EXPECT_NEAR((rb->velocity() - c.expectedVelocity).Magnitude(), 0, 1e-3) << static_cast<int>(c.mode);
        // The next case puts its box at the same spot, so this one has to be gone first or the two
        // would overlap.
        world.engine().DestroyImmediate(g);
    }
}

TEST_F(BodyTest, BodyAddedAtRunTimeFallsAndRemovedOneStays) {
    Ground();
    // A prop that starts as a static collider, made physical on demand.
    auto* prop = Box("Prop", {0, 3, 0}, {1, 1, 1}, 0);
    Steps(20);
    EXPECT_FLOAT_EQ(prop->transform().position().y, 3);
    auto* rb = prop->AddComponent<Rigidbody>();
    rb->SetMass(75);
    Steps(100);
    EXPECT_NEAR(prop->transform().position().y, 0.5f, 0.02f);
    prop->transform().SetPosition({0, 3, 0});
    world.engine().DestroyImmediate(rb);
    Steps(50);
    EXPECT_FLOAT_EQ(prop->transform().position().y, 3);
    // And it still blocks what falls on it.
    auto* top = Box("Top", {0, 5, 0}, {1, 1, 1}, 1);
    Steps(100);
    EXPECT_NEAR(top->transform().position().y, 4, 0.03f);
}

TEST_F(BodyTest, KinematicBodyPushesWithoutBeingPushed) {
    Ground();
    auto* wall = Box("Pusher", {0, 1, -2}, {4, 2, 1}, 1000);
    auto* kin = wall->GetComponent<Rigidbody>();
    kin->SetKinematic(true);
    auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    Steps(5);
    for (int i = 0; i < 100; ++i) {
        // The wall advances 0.05 m per step, or 2.5 m/s, from z = -2 to 2.95. Its front face ends
        // at 3.45, so a crate that is really pushed ends well past the 2.0 checked below.
        wall->transform().SetPosition({0, 1, -2 + 0.05f * i});
        Steps(1);
    }
    EXPECT_NEAR(wall->transform().position().z, -2 + 0.05f * 99, 1e-4);
    EXPECT_GT(crate->transform().position().z, 2.0f);
}

TEST_F(BodyTest, ShapesRestAtTheirOwnHeight) {
    Ground();
    auto* ball = world.Create("Ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ball->AddComponent<Rigidbody>();
    auto* pill = world.Create("Pill");
    pill->transform().SetPosition({5, 3, 0});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->SetHeight(2);
    cap->SetRadius(0.4f);
    auto* pillBody = pill->AddComponent<Rigidbody>();
    pillBody->SetAngularFactor({0, 0, 0});  // stays upright
    // A ramp-free triangle floor higher up, as static scenery.
    auto* floor = world.Create("Floor");
    floor->transform().SetPosition({-10, 1, 0});
    // Both triangles are wound so that their normals point up. The ground still lies 1 m below, so
    // a crate that fell through would rest at 0.5 instead of 1.5.
    floor->AddComponent<MeshCollider>()->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
                                                 {0, 2, 1, 0, 3, 2});
    auto* crate = Box("Crate", {-10, 3, 0}, {1, 1, 1}, 5);
    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 0.3f, 0.02f);
    EXPECT_NEAR(pill->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.03f);
}

TEST_F(BodyTest, JointHoldsUntilTheForceExceedsItsLimitThenBreaksOnce) {
    auto* anchor = Box("Car", {0, 5, 0}, {2, 1, 4}, 0);
    auto* carBody = anchor->AddComponent<Rigidbody>();
    carBody->SetKinematic(true);
    auto* part = Box("Bumper", {0, 5, 2.5f}, {2, 0.5f, 0.5f}, 20);
    auto* joint = part->AddComponent<Joint>();
    joint->SetType(JointType::Hinge);
    joint->SetAnchor({0, 0, -0.3f});
    joint->SetConnectedBody(carBody);
    joint->SetLimits(-10, 10);
    joint->SetBreakForce(5000);
    int breaks = 0;
    joint->onBreak = [&](Joint&) { ++breaks; };
    Steps(50);
    // Its own weight (about 200 N) does not break it.
    EXPECT_FALSE(joint->isBroken());
    EXPECT_NEAR(part->transform().position().y, 5, 0.3f);
    // Stopping 20 kg at 200 m/s within one 0.02 s step would take about 200000 N, far beyond the
    // limit of 5000.
    part->GetComponent<Rigidbody>()->AddForce({0, 0, 200}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_TRUE(joint->isBroken());
    EXPECT_EQ(breaks, 1);
    EXPECT_LT(part->transform().position().y, 3);
}

TEST_F(BodyTest, CentreOfMassIsWhereTheBodyTurns) {
    auto* g = Box("B", {0, 10, 0}, {2, 1, 4}, 100);
    auto* rb = g->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCenterOfMass({0, -0.5f, 0});
    Steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 9.5f, 1e-4);
    rb->SetAngularVelocity({0, 0, 1});
    Steps(10);
    // Turning at 1 rad/s for 0.2 s about the box's middle would carry this point about 0.1 m
    // sideways, so the tight tolerances tell the two pivots apart.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 9.5f, 1e-3);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-3);
}

}  // namespace
