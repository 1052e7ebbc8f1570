/*
 * Builds small scenes of boxes, balls and trigger zones, steps the physics and checks which
 * contact reports arrive and where the bodies end up. A scene is set up first, listeners are
 * attached next, and only stepping the world moves bodies and produces reports, so the
 * expectations follow a run of steps. The listeners are components that either log entries or
 * count calls of one callback. Later scenes flip switches on a live body or collider (trigger
 * enabled, collisions, kinematic, mesh contacts) and check that contacts end or begin again to
 * match.
 */
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::ContactLog;

namespace {

class ContactTest : public physics_test::PhysicsFixture {};

TEST_F(ContactTest, WallHitReportsItsImpulseOncePerContact) {
    Ground();
    // The last argument is the mass, and 0 makes a static box. Positions are centres: the wall's
    // near face is at z 9.5 and the car's nose at z 2, so the car has 7.5 to cover before the hit.
    Box("Wall", {0, 2, 10}, {10, 4, 1}, 0);
    // A car-like body made of two colliders: still one party, so one event per step.
    auto* car = Box("Car", {0, 0.6f, 0}, {2, 1, 4}, 1500);
    // The roof is a child with a collider but no Rigidbody of its own, so it belongs to the car's
    // body and its contacts count as the car's.
    auto* roof = world.Create("Roof", &car->transform());
    roof->transform().SetLocalPosition({0, 0.8f, 0});
    roof->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 2});
    auto* log = car->AddComponent<ContactLog>();
    auto* body = car->GetComponent<Rigidbody>();
    // Friction would let the ground brake the car on the way, and the checks below need it to
    // arrive at close to 10.
    car->GetComponent<BoxCollider>()->SetFriction(0);
    Steps(10);  // settle on the ground
    // Landing has already logged entries; dropping them leaves only what the drive produces.
    log->entries.clear();
    body->SetVelocity({0, 0, 10});
    Steps(60);

    std::vector<ContactLog::Entry> wall;
    for (auto& e : log->entries)
        if (e.other == "Wall") wall.push_back(e);
    // Stops the test here when the wall was not hit, since front() on an empty vector is
    // undefined.
    ASSERT_FALSE(wall.empty());
    EXPECT_EQ(wall.front().what, "Enter");
    int enters = 0;
    for (auto& e : wall) enters += e.what == "Enter";
    EXPECT_EQ(enters, 1);
    // One event per pair per step, even with both colliders and several points touching.
    for (std::size_t i = 1; i < wall.size(); ++i) EXPECT_NE(wall[i].step, wall[i - 1].step);
    // The wall stops the car: the first step's impulse carries its whole momentum, pointing back.
    const Vector3 j = wall.front().impulse;
    EXPECT_LT(j.z, 0);
    // Momentum is 1500 * 10 = 15000, and the 25% margin accepts 11250 to 18750.
    EXPECT_NEAR(j.Magnitude(), 1500 * 10, 1500 * 10 * 0.25);
    EXPECT_NEAR(wall.front().relativeVelocity.z, 10, 0.5);
    EXPECT_EQ(wall.front().otherMass, 0);  // static wall
}

TEST_F(ContactTest, RestingContactEntersOnceThenStaysAndExitsWhenLifted) {
    Ground();
    // The box starts with its underside at y 0.5, so it falls half a metre before the contact
    // begins. That is why the Stay count is only required to pass 50 out of 100 steps. At rest its
    // centre is half its height up, at 0.5.
    auto* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 10);
    auto* log = box->AddComponent<ContactLog>();
    Steps(100);
    EXPECT_EQ(log->Count("Enter"), 1);
    EXPECT_GT(log->Count("Stay"), 50);
    EXPECT_EQ(log->Count("Exit"), 0);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    // Moving the box reports nothing by itself; the following steps notice the lost contact. From
    // y 5 it cannot fall back to the ground within two steps, so no second Enter interferes.
    box->transform().SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(log->Count("Exit"), 1);
}

TEST_F(ContactTest, BothSidesHearOfTheContactWithTheOthersMass) {
    Ground();
    auto* heavy = Box("Heavy", {0, 0.5f, 0}, {1, 1, 1}, 1000);
    // Both boxes rest at their standing height with 2 between their faces, so the first five steps
    // settle them without their touching.
    auto* light = Box("Light", {0, 0.5f, 3}, {1, 1, 1}, 75);
    auto* heavyLog = heavy->AddComponent<ContactLog>();
    auto* lightLog = light->AddComponent<ContactLog>();
    Steps(5);
    heavy->GetComponent<Rigidbody>()->SetVelocity({0, 0, 8});
    // Ends as soon as the light box hears of the hit. The heavy box's entry must exist by then
    // too, so both sides have to be told in the same step.
    ASSERT_TRUE(world.RunUntil([&] { return lightLog->Find("Enter", "Heavy") != nullptr; }, 200, kStep));
    const ContactLog::Entry* seenByLight = lightLog->Find("Enter", "Heavy");
    const ContactLog::Entry* seenByHeavy = heavyLog->Find("Enter", "Light");
    ASSERT_TRUE(seenByLight && seenByHeavy);
    // otherMass describes the opposite party: the light box reads 1000 and the heavy one 75.
    EXPECT_EQ(seenByLight->otherMass, 1000);
    EXPECT_EQ(seenByHeavy->otherMass, 75);
    // Equal and opposite.
    EXPECT_NEAR((seenByLight->impulse + seenByHeavy->impulse).Magnitude(), 0, 1e-2f);
    // The impulse is the one applied to the listener itself, so the light box, struck from behind,
    // sees it pointing forward.
    EXPECT_GT(seenByLight->impulse.z, 0);
}

TEST_F(ContactTest, TriggerEnterAndExitArriveOnceEach) {
    auto* zone = world.Create("Zone");
    zone->transform().SetPosition({0, 0, 10});
    auto* trigger = zone->AddComponent<BoxCollider>();
    // The zone covers z 9 to 11, so the ball starts well outside it and must both enter and leave.
    trigger->SetSize({6, 6, 2});
    trigger->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* ball = world.Create("Ball");
    ball->AddComponent<SphereCollider>();
    auto* body = ball->AddComponent<Rigidbody>();
    // There is no ground in this scene; without gravity the ball keeps a straight line through the
    // zone.
    body->SetUseGravity(false);
    auto* ballLog = ball->AddComponent<ContactLog>();
    body->SetVelocity({0, 0, 10});
    Steps(250);  // passes through at z = 10 and goes on
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(ballLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit"), 1);
    // A trigger overlap must not be reported as a collision as well.
    EXPECT_EQ(zoneLog->Count("Enter"), 0);
    // A trigger does not slow what passes through it.
    EXPECT_NEAR(body->velocity().z, 10, 1e-3);
}

// Fixed trigger volumes rest as scenery does; a body already asleep is still heard: inside a trigger
// switched on around it, and inside one that code moves onto it. Both resting, the contact stays as it
// was, and it ends when the body drives out.
TEST_F(ContactTest, AFixedTriggerHearsABodyAsleepInsideIt) {
    Ground();
    auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    auto* body = crate->GetComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    Steps(150);
    // The rest of the test is about a sleeping body, so it is pointless to go on if the crate is
    // still awake.
    ASSERT_TRUE(body->IsSleeping());

    auto* zone = world.Create("Zone");
    auto* around = zone->AddComponent<BoxCollider>();
    // Centred on the origin, the zone spans -2 to 2 and encloses the crate from the moment it
    // exists, without anything having moved.
    around->SetSize({4, 4, 4});
    around->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* pad = world.Create("Pad");
    // Far enough away that the pad's trigger starts with nothing in it.
    pad->transform().SetPosition({30, 0, 0});
    auto* moved = pad->AddComponent<BoxCollider>();
    moved->SetSize({4, 4, 4});
    moved->SetTrigger(true);
    auto* padLog = pad->AddComponent<ContactLog>();
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(padLog->Count("TriggerEnter"), 0);
    // The pad has no Rigidbody, so this is a fixed collider relocated by code, and the overlap has
    // to be found although neither party is simulated as moving.
    pad->transform().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(padLog->Count("TriggerEnter"), 1);
    // One report from the zone and one from the pad.
    EXPECT_EQ(crateLog->Count("TriggerEnter"), 2);
    // Being heard by a trigger must not wake the crate.
    ASSERT_TRUE(body->IsSleeping());

    // A sleeping pair must not be mistaken for one that has parted, however many steps pass.
    Steps(100);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
    EXPECT_EQ(padLog->Count("TriggerExit"), 0);

    // Setting a velocity wakes the crate. Its trailing face has to clear x 2, so the centre must
    // travel past 2.5 before both exits are due.
    body->SetVelocity({10, 0, 0});
    Steps(100);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(padLog->Count("TriggerExit"), 1);
    EXPECT_EQ(crateLog->Count("TriggerExit"), 2);
}

// Listeners that each override a single contact callback, leaving the others as the base's empty ones.
class Counter : public Component {
  public:
    // Calls received by the single callback a derived class overrides. Keeping it in the base lets
    // one table of Counter pointers cover all six kinds.
    int heard = 0;
};
class EnterCounter : public Counter {
  protected:
    void OnCollisionEnter(const Collision&) override { ++heard; }
};
class StayCounter : public Counter {
  protected:
    void OnCollisionStay(const Collision&) override { ++heard; }
};
class ExitCounter : public Counter {
  protected:
    void OnCollisionExit(const Collision&) override { ++heard; }
};
class TriggerEnterCounter : public Counter {
  protected:
    void OnTriggerEnter(Collider&) override { ++heard; }
};
class TriggerStayCounter : public Counter {
  protected:
    void OnTriggerStay(Collider&) override { ++heard; }
};
class TriggerExitCounter : public Counter {
  protected:
    void OnTriggerExit(Collider&) override { ++heard; }
};

TEST_F(ContactTest, AListenerOfOneKindOfReportHearsEachReportOfThatKindOnBothSides) {
    auto* ground = Ground();
    auto* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 10);
    auto* zone = world.Create("Zone");
    // The zone spans x 2 to 8 and z 9 to 11. The ball flies through it at x 5, while the box at x
    // 0 stays clear, so the two pairs do not mix their counts.
    zone->transform().SetPosition({5, 0, 10});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize({6, 6, 2});
    trigger->SetTrigger(true);
    auto* ball = world.Create("Ball");
    ball->transform().SetPosition({5, 2, 0});
    ball->AddComponent<SphereCollider>();
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);

    struct Case {
        const char* what;
        Counter* onFirst;
        Counter* onSecond;
    };
    // The listeners are attached before the first step, so none of them misses the start of a
    // contact. The first of a pair sits on the moving body, the second on the ground or zone.
    const Case cases[] = {
        {"collision enter", box->AddComponent<EnterCounter>(), ground->AddComponent<EnterCounter>()},
        {"collision stay", box->AddComponent<StayCounter>(), ground->AddComponent<StayCounter>()},
        {"collision exit", box->AddComponent<ExitCounter>(), ground->AddComponent<ExitCounter>()},
        {"trigger enter", ball->AddComponent<TriggerEnterCounter>(),
         zone->AddComponent<TriggerEnterCounter>()},
        {"trigger stay", ball->AddComponent<TriggerStayCounter>(), zone->AddComponent<TriggerStayCounter>()},
        {"trigger exit", ball->AddComponent<TriggerExitCounter>(), zone->AddComponent<TriggerExitCounter>()},
    };
    body->SetVelocity({0, 0, 10});
    Steps(100);  // the box lands and rests; the ball passes through the zone and goes on
    // Lifting the box produces the collision exit, which the landing alone would never give.
    box->transform().SetPosition({0, 5, 0});
    Steps(2);

    for (const Case& c : cases) {
        // Stay repeats for as long as the contact lasts, so it gets a lower bound; the other four
        // kinds must come exactly once.
        const bool stay = std::string(c.what).ends_with("stay");
        for (Counter* side : {c.onFirst, c.onSecond}) {
            if (stay)
                EXPECT_GT(side->heard, 5) << c.what << " on " << side->name();
            else
                EXPECT_EQ(side->heard, 1) << c.what << " on " << side->name();
        }
    }
}

TEST_F(ContactTest, TriggerOnADisabledColliderEndsWithoutExit) {
    auto* zone = world.Create("Zone");
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize({4, 4, 4});
    trigger->SetTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    auto* ball = world.Create("Ball");
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    // Ball and zone share the origin, so they overlap from the first step.
    Steps(3);
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    // Disabling the collider drops the overlap silently. Code that pairs enters with exits cannot
    // count on an exit here.
    trigger->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(log->Count("TriggerExit"), 0);
    trigger->SetEnabled(true);
    Steps(3);
    // The overlap was forgotten while disabled, so enabling the trigger reports the same ball as
    // new: 1 + 1 = 2.
    EXPECT_EQ(log->Count("TriggerEnter"), 2);
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    Ground();
    auto* a = Box("A", {0, 3, 0}, {1, 1, 1}, 1);
    a->SetLayer(8);
    auto* log = a->AddComponent<ContactLog>();
    world.Create("unused");
    Physics::IgnoreLayerCollision(8, 0, true);
    Steps(100);
    // The rule is set through a static call, not on this test's world, so it is undone before the
    // checks to keep it from reaching other tests.
    Physics::IgnoreLayerCollision(8, 0, false);
    // The box started at y 3, so this means it fell more than 8, straight through the ground.
    EXPECT_LT(a->transform().position().y, -5);
    EXPECT_EQ(log->Count("Enter"), 0);
}

TEST_F(ContactTest, DestroyingAPartyInsideACallbackIsSafe) {
    Ground();
    auto* box = Box("Box", {0, 2, 0}, {1, 1, 1}, 1);
    struct Killer : Component {
        // Destroys the listener's own object while the physics is still delivering the report to
        // it.
        void OnCollisionEnter(const Collision& c) override { gameObject().engine().Destroy(&gameObject()); }
    };
    box->AddComponent<Killer>();
    // The handle turns false once the object is gone. The raw box pointer must not be used after
    // the steps below.
    Handle<GameObject> h(box);
    Steps(100);
    EXPECT_FALSE(h);
}

}  // namespace

namespace {

// GoogleTest names a suite after its fixture class, so this otherwise empty class gives the tests
// below a suite of their own.
class SwitchTest : public physics_test::PhysicsFixture {};

TEST_F(SwitchTest, BodyWithCollisionsOffFallsThroughAndBackOnLands) {
    Ground();
    auto* box = Box("Box", {0, 3, 0}, {1, 1, 1}, 1);
    auto* rb = box->GetComponent<Rigidbody>();
    auto* log = box->AddComponent<ContactLog>();
    rb->SetDetectCollisions(false);
    Steps(60);
    EXPECT_LT(box->transform().position().y, 0);
    EXPECT_EQ(log->Count("Enter"), 0);
    box->transform().SetPosition({0, 3, 0});
    // The speed gained while falling would otherwise carry over into the second drop.
    rb->SetVelocity({0, 0, 0});
    rb->SetDetectCollisions(true);
    Steps(100);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->Count("Enter"), 1);
}

TEST_F(SwitchTest, ABodysOwnTriggerNeverFiresOnItself) {
    Ground();
    auto* car = Box("Car", {0, 0.5f, 0}, {2, 1, 4}, 1500);
    auto* sensor = world.Create("Sensor", &car->transform());
    auto* t = sensor->AddComponent<BoxCollider>();
    // Larger than the car on every side, so it overlaps the car's own collider throughout. It also
    // reaches down to y -1, into the ground.
    t->SetSize({3, 3, 6});
    t->SetTrigger(true);
    auto* log = sensor->AddComponent<ContactLog>();
    // The sensor's front is at z 3 and the cone's near face at 11.75, so they do not meet before
    // the car drives.
    Box("Cone", {0, 0.5f, 12}, {0.5f, 1, 0.5f}, 5);
    Steps(10);
    // It meets the ground it rides over (a moving trigger sees static colliders), never its own car.
    EXPECT_NE(log->Find("TriggerEnter", "Ground"), nullptr);
    EXPECT_EQ(log->Find("TriggerEnter", "Car"), nullptr);
    // The sensor has no Rigidbody, so its collider attaches to the one on its parent. That shared
    // body is what rules out a report about the car.
    EXPECT_EQ(t->attachedRigidbody(), car->GetComponent<Rigidbody>());
    // The sensor rides with the car and meets the cone.
    car->GetComponent<BoxCollider>()->SetFriction(0);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 6});
    Steps(100);
    EXPECT_NE(log->Find("TriggerEnter", "Cone"), nullptr);
    EXPECT_EQ(log->Find("TriggerEnter", "Car"), nullptr);
    // The ground and the cone, one enter each.
    EXPECT_EQ(log->Count("TriggerEnter"), 2);
}

TEST_F(SwitchTest, KinematicSwitchFreezesAndReleasesABody) {
    Ground();
    auto* box = Box("Box", {0, 3, 0}, {1, 1, 1}, 10);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    Steps(50);
    // A kinematic body ignores gravity, so the height must be unchanged, not merely close.
    EXPECT_FLOAT_EQ(box->transform().position().y, 3);
    rb->SetKinematic(false);
    Steps(100);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

}  // namespace

namespace {

// A body that leaves out the ground meshes still meets every other collider and body; switched back on it
// stands on the mesh again at once, though it lies inside the mesh's bounds all along.
TEST_F(ContactTest, ABodyOffTheGroundMeshesMeetsEverythingElseAndTakesTheGroundBackWhenAsked) {
    auto* ground = world.Create("MeshGround");
    const float s = 100;
    // Two triangles form a flat 200 by 200 square at y 0. Their winding makes the normal point up:
    // edge 0 to 2 crossed with edge 0 to 1 gives +y.
    ground->AddComponent<MeshCollider>()->SetMesh({{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}},
                                                  {0, 2, 1, 0, 3, 2});
    // Its top is at y -2, so a unit box standing on it has its centre at -1.5. It covers x 8 to
    // 12, under the faller but not under the held box at x 0.
    Box("Shelf", {10, -2.5f, 0}, {4, 1, 4}, 0);  // a static box below the mesh's surface
    auto* held = Box("Held", {0, 0.5f, 0}, {1, 1, 1}, 10);
    auto* faller = Box("Faller", {10, 0.5f, 0}, {1, 1, 1}, 10);
    auto* log = held->AddComponent<ContactLog>();
    auto* fallerLog = faller->AddComponent<ContactLog>();
    Steps(20);
    ASSERT_NE(log->Find("Enter", "MeshGround"), nullptr) << "whole, it stands on the mesh";

    held->GetComponent<Rigidbody>()->SetStaticMeshContacts(false);
    faller->GetComponent<Rigidbody>()->SetStaticMeshContacts(false);
    Steps(1);
    EXPECT_EQ(log->Count("Exit"), 1) << "the ground contact ends with the next step";
    Steps(60);
    EXPECT_LT(held->transform().position().y, -5) << "nothing holds it up now";
    EXPECT_NEAR(faller->transform().position().y, -1.5f, 0.05f) << "a static box still holds it";
    EXPECT_NE(fallerLog->Find("Enter", "Shelf"), nullptr);

    // Another body still meets it (this one passes the mesh too, and lands on it).
    auto* bumper = Box("Bumper", {10, 2, 0}, {1, 1, 1}, 10);
    bumper->GetComponent<Rigidbody>()->SetStaticMeshContacts(false);
    Steps(60);
    EXPECT_NE(fallerLog->Find("Enter", "Bumper"), nullptr);
    // The faller's top is at -1.5 + 0.5 = -1, so the bumper on top of it rests at -0.5, below the
    // mesh's surface.
    EXPECT_NEAR(bumper->transform().position().y, -0.5f, 0.05f);

    // Back on, from inside the mesh's bounds: the ground is found afresh and holds the body.
    held->transform().SetPosition({-10, 0.5f, 0});
    // The body has been falling all this time; with that speed kept it would strike the mesh hard
    // instead of being set down on it.
    held->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
    held->GetComponent<Rigidbody>()->SetStaticMeshContacts(true);
    Steps(60);
    EXPECT_NEAR(held->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
