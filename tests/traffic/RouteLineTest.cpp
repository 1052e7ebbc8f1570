/*
 * Runs a route line drawer in a simulated world and checks when it redraws and which points it
 * holds. The drawer sits on the car beside a line renderer, routes over the scene's road network
 * from the car to the destination, and passes its points on to the renderer. Time advances in
 * steps of 0.02 s, so redraw counts follow from simulated time.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/nav/RouteLineDrawer.h"
#include "platform/render/LineRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(RouteLineTest, RedrawsFromTheCarEveryTenthOfASecondUntilStopped) {
    testing_support::TestWorld world;
    auto* net = world.Create("Roads")->AddComponent<RoadNetwork>();
    for (int i = 0; i < 5; ++i) net->graph->AddNode({i * 50.0f, 0, 0});
    for (int i = 0; i < 4; ++i) net->graph->AddEdge(i, i + 1);
    auto* car = world.Create("Car");
    auto* line = car->AddComponent<RouteLineDrawer>();
    auto* drawn = car->AddComponent<LineRenderer>();
    auto* goal = world.Create("Goal");
    goal->transform().SetPosition({200, 0, 5});
    line->SetDestination(&goal->transform());
    world.Frame(0.02);
    line->Draw();
    // The car, the five nodes and the goal make seven points.
    ASSERT_EQ(line->points().size(), 7u);
    EXPECT_FLOAT_EQ(line->points().back().x, 200);
    const int first = line->redrawCount();
    world.RunFor(1.0, 0.02);
    // One second at 0.1 s per redraw gives about 10; the tolerance allows for where the interval
    // stood when counting began.
    EXPECT_NEAR(line->redrawCount() - first, 10, 1);
    // The line starts at the car wherever it is now.
    car->transform().SetPosition({120, 0, 0});
    // Slightly longer than one interval, so a redraw has seen the moved car, whose nearest node is
    // now 2 at x = 100.
    world.RunFor(0.12, 0.02);
    EXPECT_FLOAT_EQ(line->points().front().x, 120);
    EXPECT_EQ(line->points().size(), 5u);  // car, nodes 2, 3, 4, goal
    EXPECT_EQ(drawn->positions(), line->points());
    // Paused game: no redraws.
    const int before = line->redrawCount();
    Time::SetTimeScale(0);
    world.RunFor(0.5, 0.02);
    Time::SetTimeScale(1);
    EXPECT_EQ(line->redrawCount(), before);
    line->Stop();
    EXPECT_TRUE(line->points().empty());
    EXPECT_EQ(drawn->positionCount(), 0);
    world.RunFor(0.5, 0.02);
    EXPECT_TRUE(line->points().empty());
    EXPECT_FALSE(line->isDrawing());
}

TEST(RouteLineTest, NoDestinationOrNoRoadMeansNoLine) {
    testing_support::TestWorld world;
    auto* car = world.Create("Car");
    auto* line = car->AddComponent<RouteLineDrawer>();
    line->Draw();
    EXPECT_TRUE(line->points().empty());
    auto* goal = world.Create("Goal");
    line->SetDestination(&goal->transform());
    world.RunFor(0.2, 0.02);
    EXPECT_TRUE(line->points().empty());  // no road network in the scene
    world.engine().DestroyImmediate(goal);
    world.RunFor(0.2, 0.02);
    EXPECT_TRUE(line->points().empty());
}

}  // namespace
