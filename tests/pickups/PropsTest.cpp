// Knock-over props: static until the car is near, back to static when it has left unless hit; zig-zag
// gates.
#include <gtest/gtest.h>

#include "game/city/TriggerActiveRigid.h"
#include "game/city/ZigZagPoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/pickups/PickupCity.h"

namespace {

using pickups_test::PickupCity;

// Each test moves probe objects in and out of a prop's trigger instead of driving a car, then
// reads the prop's state through Static and Physical.
class PropsTest : public PickupCity {
  protected:
    // A lamp post of the city, with a second lamp of the test's own so both lamps can be watched.
    TriggerActiveRigid& Lamp() {
        for (TriggerActiveRigid* p : world.engine().FindObjectsOfType<TriggerActiveRigid>())
            if (!p->lights.empty() && !p->interactiveGameOjects.empty()) {
                // The second renderer is added only when the post has fewer than two, so a
                // repeated call for the same post does not keep adding lamps.
                if (p->lights.size() < 2) {
                    engine::GameObject* second = world.Create("Lamp2", &p->target->transform());
                    p->lights.emplace_back(second->AddComponent<engine::MeshRenderer>());
                }
                return *p;
            }
        // ADD_FAILURE records the failure but does not leave the function, so a reference still
        // has to be returned after it.
        ADD_FAILURE() << "no lamp post";
        return *world.engine().FindObjectsOfType<TriggerActiveRigid>()[0];
    }
    // A small body tagged "Player", well away from everything.
    engine::GameObject* Probe(const char* name) {
        engine::GameObject* go = world.Create(name);
        go->SetTag("Player");
        go->transform().SetPosition({0, 200, 0});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // A kinematic body is not pulled by gravity, so the probe stays exactly where a test puts
        // it.
        rb->SetKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        return go;
    }
    // Puts a probe inside the prop's trigger without touching the prop, or far away.
    void Near(engine::GameObject* probe, TriggerActiveRigid& prop, bool near) {
        const engine::Vector3 at = prop.activeCollider->transform().position();
        // The probe is 0.4 wide, so at this offset it spans 1.0 to 1.4 in x, 0.8 to 1.2 in y and
        // 0.7 to 1.1 in z from the trigger's transform. The run that follows gives physics time to
        // report the enter or the exit.
        probe->transform().SetPosition(near ? at + engine::Vector3(1.2f, 1.0f, 0.9f)
                                            : engine::Vector3(0, 200, 0));
        world.RunFor(0.1);
    }
    // Static and Physical both require a live body, so a prop that has not been woken yet is
    // neither. They are not opposites: a half-switched prop fails both.
    static bool Static(TriggerActiveRigid& p) {
        return p.body && p.body->isKinematic() && !p.body->detectCollisions() &&
               !p.interactiveCollider->enabled();
    }
    static bool Physical(TriggerActiveRigid& p) {
        return p.body && !p.body->isKinematic() && p.body->detectCollisions() &&
               p.interactiveCollider->enabled();
    }
};

TEST_F(PropsTest, APropWakesWhenTheCarComesNearAndSleepsWhenTheLastPlayerColliderHasLeft) {
    Visit();
    TriggerActiveRigid& prop = Lamp();
    EXPECT_FALSE(prop.body) << "no live body until the car comes near";
    EXPECT_FALSE(prop.interactiveCollider->enabled());
    engine::GameObject* a = Probe("A");
    engine::GameObject* b = Probe("B");
    Near(a, prop, true);
    EXPECT_TRUE(Physical(prop));
    world.RunFor(1);
    EXPECT_FALSE(prop.isImpacted) << "resting on the ground is no hit";
    // The trigger counts player colliders. Two go in, the first exit leaves one and the prop stays
    // physical, and only the second exit brings the count to zero and puts it to sleep.
    Near(b, prop, true);
    EXPECT_EQ(prop.playersInside(), 2);
    Near(a, prop, false);
    EXPECT_TRUE(Physical(prop)) << "another player collider is still inside";
    Near(b, prop, false);
    EXPECT_TRUE(Static(prop));
    EXPECT_TRUE(prop.activeCollider->enabled());
}

TEST_F(PropsTest, TheFirstHitShowsThePiecesSwitchesTwoLampsOffAndRemovesTheTrigger) {
    Visit();
    TriggerActiveRigid& prop = Lamp();
    // The trigger's object is destroyed during the test. A handle then reads as false, where a
    // plain pointer would dangle.
    engine::Handle<engine::GameObject> trigger = &prop.gameObject();
    engine::GameObject* probe = Probe("Car");
    Near(probe, prop, true);
    prop.OnImpact();
    EXPECT_TRUE(prop.isImpacted);
    for (const auto& piece : prop.interactiveGameOjects) EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(prop.lights[0]->sharedMaterial(), GameManager::Instance->offLightMat);
    EXPECT_EQ(prop.lights[1]->sharedMaterial(), GameManager::Instance->offLightMat);
    // The body is fetched before the frame because the prop component goes away with its trigger
    // object, so `prop` must not be used after that frame.
    engine::Rigidbody* body = prop.body.get();
    world.Frame();
    EXPECT_FALSE(trigger) << "the trigger goes";
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic()) << "the prop stays physical";
}

TEST_F(PropsTest, APropKeepingItsTriggerStaysPhysicalAfterAHitAndResetMakesItStaticAgain) {
    Visit();
    TriggerActiveRigid& prop = Lamp();
    prop.isImpactedDestroyThis = false;
    engine::GameObject* probe = Probe("Car");
    Near(probe, prop, true);
    prop.OnImpact();
    // The cleared material is a marker: if the second hit switched the lamps off again, the off
    // material would be back here.
    prop.lights[0]->SetSharedMaterial(nullptr);
    prop.OnImpact();
    EXPECT_EQ(prop.lights[0]->sharedMaterial(), nullptr) << "a second hit changes nothing";
    Near(probe, prop, false);
    EXPECT_TRUE(prop.gameObject().activeSelf());
    EXPECT_TRUE(Physical(prop));
    // The collider is off as soon as Reset returns, but the body is checked only after a frame has
    // run.
    prop.Reset();
    EXPECT_FALSE(prop.isImpacted);
    EXPECT_FALSE(prop.interactiveCollider->enabled());
    world.Frame();
    EXPECT_FALSE(prop.body);
}

TEST_F(PropsTest, DrivingThroughAZigZagGateHidesIt) {
    Visit();
    engine::GameObject* gate = world.Create("Gate");
    gate->transform().SetPosition({0, 300, 0});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 4, 1});
    box->SetTrigger(true);
    gate->AddComponent<ZigZagPoint>();
    engine::GameObject* other = world.Create("Other");
    // The body is set up away from the gate and moved in afterwards, so it enters the trigger just
    // as the tagged car does below. The tag is the difference that matters between the two.
    other->transform().SetPosition({0, 200, 0});
    other->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    other->AddComponent<engine::BoxCollider>();
    other->transform().SetPosition({0, 300, 0});
    world.RunFor(0.1);
    EXPECT_TRUE(gate->activeSelf()) << "only the player's car";
    engine::GameObject* car = Probe("Car");
    car->transform().SetPosition({0, 300, 0});
    world.RunFor(0.1);
    EXPECT_FALSE(gate->activeSelf());
}

}  // namespace
