/*
 * Casts rays into small scenes and checks which collider is hit, at what point, and in what order
 * when several lie on the path. Layer masks and the trigger setting narrow what a ray may hit, and
 * moved parents test that static colliders follow their transforms. Tests that have colliders run
 * one physics step between placing or moving them and casting.
 */
#include <functional>

#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class QueryTest : public physics_test::PhysicsFixture {};

TEST_F(QueryTest, RaycastHonoursLayerMaskAndTriggers) {
    Ground();
    auto* zone = world.Create("Zone");
    zone->transform().SetPosition({0, 5, 0});
    auto* t = zone->AddComponent<BoxCollider>();
    t->SetTrigger(true);
    auto* roof = Box("Roof", {0, 3, 0}, {4, 0.2f, 4}, 0);
    roof->SetLayer(9);
    Steps(1);
    RaycastHit hit;
    // Down from above: the trigger first, if asked for.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, Physics::kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Zone");
    // The zone's collider keeps its default size of 1, so its top is at 5.5 and the ray from y =
    // 10 travels 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Roof");
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    // Clearing bit 9 takes the roof's layer out of the mask, so the ray goes on to the ground.
    ASSERT_TRUE(
        Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1u << 9), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Ground");
    // From y = 10 a length of 5 ends well above the ground, and with roof and zone filtered out
    // nothing is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5, ~(1u << 9), QueryTriggerInteraction::Ignore));
    auto all = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "Zone");
    EXPECT_EQ(all[2].collider->name(), "Ground");
}

TEST_F(QueryTest, SceneryFollowsCodeThatMovesItOrAnyParentAndStaysPutOtherwise) {
    // A static wall and a trigger, each on a child of a moved parent: rays find them where they are now.
    auto* parent = world.Create("Parent");
    auto* wall = world.Create("Wall", &parent->transform());
    wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
    auto* zone = world.Create("Zone", &parent->transform());
    // The zone sits 10 m above the wall so that the two rays below, at y = 0 and y = 10, don't
    // meet the other's target.
    zone->transform().SetLocalPosition({0, 10, 0});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize({1, 4, 4});
    trigger->SetTrigger(true);
    // The ray hits the near face, half a metre before the centre, hence the + 0.5. A miss gives
    // -1000, far from the expected positions, so it fails the comparison.
    auto wallX = [&] {
        RaycastHit hit;
        return Physics::Raycast({-50, 0, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore)
                   ? hit.point.x + 0.5f
                   : -1000.0f;
    };
    auto zoneX = [&] {
        RaycastHit hit;
        return Physics::Raycast({-50, 10, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers,
                                QueryTriggerInteraction::Collide)
                   ? hit.point.x + 0.5f
                   : -1000.0f;
    };
    struct Case {
        const char* move;
        std::function<void()> act;
        float x;
    };
    // The moves add up, so their order matters: the parent goes to 5, its new parent then shifts
    // it by -3 to 2, and local offsets of 4 bring the children to 6.
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"the parent",
         [&] {
             parent->transform().SetPosition({5, 0, 0});
         },
         5},
        {"nothing again", [] {}, 5},
        {"the parent's parent",
         [&] {
             auto* top = world.Create("Top");
             parent->transform().SetParent(&top->transform(), true);
             top->transform().SetPosition({-3, 0, 0});
         },
         2},
        {"the children themselves",
         [&] {
             wall->transform().SetLocalPosition({4, 0, 0});
             zone->transform().SetLocalPosition({4, 10, 0});
         },
         6},
    };
    for (const Case& c : cases) {
        c.act();
        Steps(1);
        EXPECT_NEAR(wallX(), c.x, 1e-3) << "after moving " << c.move;
        EXPECT_NEAR(zoneX(), c.x, 1e-3) << "after moving " << c.move;
    }
}

TEST_F(QueryTest, RaycastFindsTheColliderOfABodyPart) {
    auto* car = Box("Car", {0, 1, 0}, {2, 1, 4}, 1000);
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* mirror = world.Create("Mirror", &car->transform());
    mirror->transform().SetLocalPosition({2, 0, 0});
    mirror->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Steps(1);
    RaycastHit hit;
    // The car's own box ends at x = 1, so a ray at x = 2 meets just the mirror, yet the body
    // reported is the car's.
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Mirror");
    EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
}

TEST_F(QueryTest, NoPhysicsComponentsMeansNoHits) {
    world.Create("Empty");
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

}  // namespace
