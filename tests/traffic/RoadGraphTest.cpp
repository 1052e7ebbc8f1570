/*
 * Checks path finding over a small hand-built road graph, first between node numbers and then
 * between free points in the world. Each test builds its own copy of the same seven-node town, so
 * the expected paths and lengths can be read off its map, where joined nodes lie 100 units apart.
 */
#include <gtest/gtest.h>

#include "platform/nav/RoadGraph.h"

using namespace engine;

namespace {

// A small town:   0 --- 1 --- 2
//                 |           |
//                 3 --- 4 --- 5      6 (isolated)
// with a one-way street 4 -> 1.
RoadGraph Town() {
    RoadGraph g;
    const Vector3 pts[] = {{0, 0, 0},      {100, 0, 0},    {200, 0, 0},  {0, 0, -100},
                           {100, 0, -100}, {200, 0, -100}, {500, 0, 500}};
    // Nodes are numbered in the order they are added, so the array must keep the order of the map.
    for (auto& p : pts) g.AddNode(p);
    g.AddEdge(0, 1);
    g.AddEdge(1, 2);
    g.AddEdge(0, 3);
    g.AddEdge(3, 4);
    g.AddEdge(4, 5);
    g.AddEdge(2, 5);
    g.AddEdge(4, 1, false);
    return g;
}

TEST(RoadGraphTest, AStarFindsTheShortestPathAndHonoursOneWayStreets) {
    RoadGraph g = Town();
    struct Case {
        int from, to;
        std::vector<int> path;
        float length;
    };
    const Case cases[] = {
        {0, 2, {0, 1, 2}, 200},
        {4, 1, {4, 1}, 100},        // the one-way shortcut
        {1, 4, {1, 0, 3, 4}, 300},  // not against it (ties with 1-2-5-4 broken by search order)
        {3, 3, {3}, 0},
        {0, 6, {}, 0},   // unreachable
        {0, 99, {}, 0},  // unknown node
    };
    for (const auto& c : cases) {
        std::vector<int> p = g.FindPath(c.from, c.to);
        // Both ways from 1 to 4 measure 300, so only the length, node count and ends are checked
        // here and the listed path is not compared.
        if (c.from == 1 && c.to == 4) {
            EXPECT_EQ(p.size(), 4u);
            EXPECT_FLOAT_EQ(g.PathLength(p), 300);
            EXPECT_EQ(p.front(), 1);
            EXPECT_EQ(p.back(), 4);
            continue;
        }
        EXPECT_EQ(p, c.path) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(g.PathLength(p), c.length);
    }
}

TEST(RoadGraphTest, RouteRunsFromPointToPointOverTheNearestNodes) {
    RoadGraph g = Town();
    auto route = g.FindRoute({5, 0, 3}, {198, 0, -95});
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(route.front(), Vector3(5, 0, 3));
    EXPECT_EQ(route.back(), Vector3(198, 0, -95));
    EXPECT_EQ(route[1], g.position(0));
    EXPECT_EQ(route[route.size() - 2], g.position(5));
    // The end point is nearest to node 6, which has no edges, so the result is empty instead of a
    // partial route.
    EXPECT_TRUE(g.FindRoute({0, 0, 0}, {499, 0, 499}).empty());
    EXPECT_TRUE(RoadGraph().FindRoute({0, 0, 0}, {1, 0, 1}).empty());
    // The edges to 0 and 2 count, and so does the incoming one-way edge from 4.
    EXPECT_EQ(g.degree(1), 3);
    EXPECT_EQ(g.degree(6), 0);
}

}  // namespace
