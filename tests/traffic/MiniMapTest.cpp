/*
 * Checks the map view's fading and its world-to-map conversion, reading the results after stepped
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/minimap/MiniMapView.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(MiniMapTest, FadesOnRealTimeEvenWhilePaused) {
    testing_support::TestWorld world;
    auto* map = world.Create("MiniMap")->AddComponent<MiniMapView>();
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(map->alpha(), 1);
    // Stops game time, so a fade that ran on scaled time would never move.
    Time::SetTimeScale(0);
    map->FadeOut(0.2f);
    world.RunFor(0.1, 0.02);
    // Half of the 0.2 s fade has run. One frame changes alpha by 0.1, so the tolerance allows a
    // frame either way.
    EXPECT_NEAR(map->alpha(), 0.5f, 0.11f);
    world.RunFor(0.2, 0.02);
    EXPECT_FLOAT_EQ(map->alpha(), 0);
    EXPECT_FALSE(map->isFading());
    map->FadeIn(0.5f);
    world.RunFor(0.6, 0.02);
    EXPECT_FLOAT_EQ(map->alpha(), 1);
    Time::SetTimeScale(1);
    // A fade of zero length takes effect at once, with no frame run.
    map->FadeOut(0);
    EXPECT_FLOAT_EQ(map->alpha(), 0);
}

TEST(MiniMapTest, CentresOnItsTargetAndTurnsWithIt) {
    testing_support::TestWorld world;
    auto* map = world.Create("MiniMap")->AddComponent<MiniMapView>();
    auto* car = world.Create("Car");
    car->transform().SetPosition({100, 0, 50});
    car->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    map->m_Target = car;
    map->viewRadius = 100;
    world.Frame(0.02);
    EXPECT_EQ(map->center(), Vector3(100, 0, 50));
    Vector2 ahead = map->WorldToMap({150, 0, 50});
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    // 50 m ahead over a view radius of 100 gives 0.5.
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4);  // straight ahead is up
    // Facing +X, the car has -Z on its right, so this point is 50 m to the right.
    Vector2 right = map->WorldToMap({100, 0, 0});
    EXPECT_NEAR(right.x, 0.5f, 1e-4);
    // A new target (respawned car) takes over.
    auto* other = world.Create("Other");
    other->transform().SetPosition({-20, 0, -20});
    map->m_Target = other;
    world.Frame(0.02);
    EXPECT_EQ(map->center(), Vector3(-20, 0, -20));
}

}  // namespace
