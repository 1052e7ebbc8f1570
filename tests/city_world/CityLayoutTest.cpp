// The city's layout on its own: the street grid and road graph are whole and routable, and what stands
// in the city keeps off the roads while the anchors stand on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/nav/RoadGraph.h"
#include "scenes/city/CityLayout.h"

using engine::Vector3;

namespace {

// Distance in the ground plane from a point to a road's centre line.
float DistanceToRoad(const Vector3& p, const RoadSegment& s) {
    Vector3 ab = s.b - s.a, ap = p - s.a;
    ab.y = ap.y = 0;
    const float t = std::clamp(Vector3::Dot(ap, ab) / Vector3::Dot(ab, ab), 0.0f, 1.0f);
    Vector3 d = ap - ab * t;
    d.y = 0;
    return d.Magnitude();
}

// The nearest distance from a point to any road's centre line.
float DistanceToRoads(const CityLayout& city, const Vector3& p) {
    float best = 1e9f;
    for (const RoadSegment& s : city.roads()) best = std::min(best, DistanceToRoad(p, s));
    return best;
}

bool InsideBuilding(const CityLayout& city, const Vector3& p, float margin) {
    for (const auto& b : city.buildings())
        if (std::fabs(p.x - b.centre.x) < b.size.x / 2 + margin &&
            std::fabs(p.z - b.centre.z) < b.size.z / 2 + margin)
            return true;
    return false;
}

class CityLayoutTest : public ::testing::Test {
  protected:
    CityLayout city;
    const engine::RoadGraph& graph() const { return *city.graph(); }
};

TEST_F(CityLayoutTest, GridHasTwoWayStreetsRoundEveryBlockAndJunctionsWhereTheyCross) {
    ASSERT_GE(CityLayout::kBlocks, 8);
    for (int j = 0; j < CityLayout::kStreets; ++j)
        for (int i = 0; i < CityLayout::kStreets; ++i) {
            const int n = CityLayout::Junction(i, j);
            EXPECT_FLOAT_EQ(graph().position(n).x, CityLayout::StreetLine(i));
            EXPECT_FLOAT_EQ(graph().position(n).z, CityLayout::StreetLine(j));
            // Every grid neighbour is joined both ways.
            const int nbrs[][2] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
            for (const auto& nb : nbrs) {
                if (nb[0] < 0 || nb[1] < 0 || nb[0] >= CityLayout::kStreets || nb[1] >= CityLayout::kStreets)
                    continue;
                const int m = CityLayout::Junction(nb[0], nb[1]);
                const auto& out = graph().next(n);
                EXPECT_NE(std::find(out.begin(), out.end(), m), out.end()) << n << " -> " << m;
            }
        }
    // Inner junctions are four-way crossings, edge ones T junctions.
    EXPECT_EQ(graph().degree(CityLayout::Junction(4, 4)), 4);
    EXPECT_EQ(graph().degree(CityLayout::Junction(3, 4)), 4);
    EXPECT_EQ(graph().degree(CityLayout::Junction(1, 0)), 3);
}

TEST_F(CityLayoutTest, RingRoadIsAClosedLoopJoinedToTheGrid) {
    const auto& ring = city.ringNodes();
    ASSERT_GE(ring.size(), 8u);
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const int a = ring[k], b = ring[(k + 1) % ring.size()];
        const auto& out = graph().next(a);
        EXPECT_NE(std::find(out.begin(), out.end(), b), out.end())
            << "ring breaks between " << a << " and " << b;
        // It stays out at the ring's distance.
        const Vector3 p = graph().position(a);
        EXPECT_NEAR(std::max(std::fabs(p.x), std::fabs(p.z)), CityLayout::kRingHalf, 1e-3);
    }
    int links = 0;
    for (int n : ring)
        for (int m : graph().next(n))
            if (m < CityLayout::kStreets * CityLayout::kStreets) ++links;
    EXPECT_EQ(links, 20) << "every other street runs out to the ring on each side";
}

TEST_F(CityLayoutTest, EveryNodeReachesEveryOtherBothWays) {
    const int n = graph().nodeCount();
    // Breadth-first over the directed lanes, forwards; two-way lanes make that enough both ways.
    std::vector<bool> seen(n, false);
    std::vector<int> todo = {0};
    seen[0] = true;
    while (!todo.empty()) {
        int a = todo.back();
        todo.pop_back();
        for (int b : graph().next(a))
            if (!seen[b]) {
                seen[b] = true;
                todo.push_back(b);
            }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n);
    for (const RoadSegment& s : city.roads()) {
        const auto& back = graph().next(s.to);
        EXPECT_NE(std::find(back.begin(), back.end(), s.from), back.end())
            << "one-way road " << s.from << "-" << s.to;
    }
}

TEST_F(CityLayoutTest, RoutesFromEveryGarageReachEveryMissionMarkerAlongRoads) {
    for (const auto& garage : city.garages())
        for (const Vector3& marker : city.missionMarkers()) {
            const int from = graph().NearestNode(garage.spawn.position);
            const int to = graph().NearestNode(marker);
            std::vector<int> path = graph().FindPath(from, to);
            ASSERT_FALSE(path.empty());
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                const auto& out = graph().next(path[k]);
                ASSERT_NE(std::find(out.begin(), out.end(), path[k + 1]), out.end());
            }
            EXPECT_FALSE(graph().FindRoute(garage.spawn.position, marker).empty());
        }
}

TEST_F(CityLayoutTest, BuildingsKeepOffTheRoads) {
    for (const auto& b : city.buildings()) {
        // Sample the box's footprint edges and middle: none may lie on a carriageway.
        for (float fx : {-0.5f, 0.0f, 0.5f})
            for (float fz : {-0.5f, 0.0f, 0.5f}) {
                const Vector3 p{b.centre.x + fx * b.size.x, 0, b.centre.z + fz * b.size.z};
                for (const RoadSegment& s : city.roads())
                    EXPECT_GT(DistanceToRoad(p, s), s.width / 2)
                        << b.name << " at " << b.centre.x << "," << b.centre.z;
            }
    }
}

TEST_F(CityLayoutTest, AnchorsStandWhereTheyAreDocumented) {
    ASSERT_EQ(city.garages().size(), static_cast<std::size_t>(CityLayout::kGarages));
    ASSERT_GE(city.missionMarkers().size(), 7u);
    ASSERT_GE(city.letterPlaces().size(), 7u);
    for (const auto& g : city.garages()) {
        // The car waits on a lane, clear of buildings and far enough from the doorway not to re-enter it.
        EXPECT_NEAR(DistanceToRoads(city, g.spawn.position), CityLayout::kLaneOffset, 0.01f);
        EXPECT_FALSE(InsideBuilding(city, g.spawn.position, 1));
        EXPECT_GT(Vector3::Distance(g.spawn.position, g.door), 12);
        // The doorway is on the garage's plot, off the road.
        EXPECT_GT(DistanceToRoads(city, g.door), CityLayout::kRoadWidth / 2 + 3);
        EXPECT_FALSE(InsideBuilding(city, g.door, 0.5f));
    }
    // Markers, pads and pick-ups lie on a carriageway, where the car drives through them.
    auto onRoad = [&](const Vector3& p) { return DistanceToRoads(city, p) <= CityLayout::kRoadWidth / 2; };
    for (const Vector3& p : city.missionMarkers()) EXPECT_TRUE(onRoad(p)) << p.x << "," << p.z;
    for (const Vector3& p : city.letterPlaces()) EXPECT_TRUE(onRoad(p)) << p.x << "," << p.z;
    for (const auto* list : {&city.coinSpots(), &city.gemSpots(), &city.nitroSpots(), &city.fixSpots()})
        for (const Vector3& p : *list) EXPECT_FALSE(InsideBuilding(city, p, 1)) << p.x << "," << p.z;
    for (const auto& pad : city.speedPads()) EXPECT_FALSE(InsideBuilding(city, pad.position, 1));
    // Distinct places: no two markers or letters share a spot.
    std::set<std::pair<int, int>> spots;
    for (const auto* list : {&city.missionMarkers(), &city.letterPlaces()})
        for (const Vector3& p : *list)
            EXPECT_TRUE(spots.insert({int(p.x), int(p.z)}).second) << p.x << "," << p.z;
    // Props stand on pavements, not on the carriageway.
    for (const auto& prop : city.props()) {
        EXPECT_GT(DistanceToRoads(city, prop.spot.position), CityLayout::kRoadWidth / 2)
            << prop.spot.position.x;
        EXPECT_FALSE(InsideBuilding(city, prop.spot.position, 0.2f));
    }
}

TEST_F(CityLayoutTest, RampParkHoldsRampsAndNoBuildings) {
    ASSERT_GE(city.ramps().size(), 3u);
    for (const auto& r : city.ramps()) {
        EXPECT_FALSE(InsideBuilding(city, r.foot.position, 1));
        EXPECT_GT(DistanceToRoads(city, r.foot.position), CityLayout::kRoadWidth / 2);
    }
    for (const auto& b : city.buildings()) {
        const int bx =
            static_cast<int>(std::floor((b.centre.x - CityLayout::StreetLine(0)) / CityLayout::kPitch));
        const int bz =
            static_cast<int>(std::floor((b.centre.z - CityLayout::StreetLine(0)) / CityLayout::kPitch));
        EXPECT_FALSE(bx >= 0 && bz >= 0 && bx < CityLayout::kBlocks && bz < CityLayout::kBlocks &&
                     CityLayout::InRampPark(bx, bz))
            << b.name;
    }
}

}  // namespace
