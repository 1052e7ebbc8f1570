#include "scenes/city/CityLayout.h"

#include <cmath>

#include "platform/nav/RoadGraph.h"

namespace {

constexpr float kPi = 3.14159265f;

float YawOf(const engine::Vector3& dir) {
    return std::atan2(dir.x, dir.z) * 180 / kPi;
}

}  // namespace

engine::Vector3 CityLayout::BlockCentre(int bx, int bz) {
    return {StreetLine(bx) + kPitch / 2, 0, StreetLine(bz) + kPitch / 2};
}

CityLayout::CityLayout() : graph_(std::make_shared<engine::RoadGraph>()) {
    BuildRoads();
    PlaceAnchors();
    PlaceBuildings();
}

int CityLayout::AddRoad(int a, int b, float width) {
    graph_->AddEdge(a, b, true);
    roads_.push_back({a, b, graph_->position(a), graph_->position(b), width});
    return static_cast<int>(roads_.size()) - 1;
}

void CityLayout::BuildRoads() {
    engine::RoadGraph& g = *graph_;
    for (int j = 0; j < kStreets; ++j)
        for (int i = 0; i < kStreets; ++i) g.AddNode({StreetLine(i), 0, StreetLine(j)});
    for (int j = 0; j < kStreets; ++j)
        for (int i = 0; i < kStreets; ++i) {
            if (i + 1 < kStreets) AddRoad(Junction(i, j), Junction(i + 1, j), kRoadWidth);
            if (j + 1 < kStreets) AddRoad(Junction(i, j), Junction(i, j + 1), kRoadWidth);
        }

    // The ring, anticlockwise from the south-west corner's southern end. Every other street runs out to
    // it, so its straights have nodes where those streets meet it.
    const float r = kRingHalf, c = kRingHalf - kRingChamfer;
    auto add = [&](float x, float z) {
        const int n = g.AddNode({x, 0, z});
        ring_.push_back(n);
        return n;
    };
    const int even[] = {0, 2, 4, 6, 8};
    std::vector<int> south, east, north, west;
    add(-c, -r);
    for (int i : even) south.push_back(add(StreetLine(i), -r));
    add(c, -r);
    add(r, -c);
    for (int j : even) east.push_back(add(r, StreetLine(j)));
    add(r, c);
    add(c, r);
    for (int k = 4; k >= 0; --k) north.push_back(add(StreetLine(even[k]), r));
    add(-c, r);
    add(-r, c);
    for (int k = 4; k >= 0; --k) west.push_back(add(-r, StreetLine(even[k])));
    add(-r, -c);
    for (std::size_t k = 0; k < ring_.size(); ++k)
        AddRoad(ring_[k], ring_[(k + 1) % ring_.size()], kRingWidth);

    // The streets' ends out to the ring.
    for (int k = 0; k < 5; ++k) {
        const int s = even[k];
        AddRoad(Junction(s, 0), south[k], kRoadWidth);
        AddRoad(Junction(kStreets - 1, s), east[k], kRoadWidth);
        AddRoad(Junction(even[4 - k], kStreets - 1), north[k], kRoadWidth);
        AddRoad(Junction(0, even[4 - k]), west[k], kRoadWidth);
    }
    // The dock road: from the ring's southern middle down to the quay.
    dock_ = g.AddNode({0, 0, kDockZ});
    AddRoad(south[2], dock_, kRoadWidth);
}

CityLayout::Spot CityLayout::LaneSpot(int a, int b, float along) const {
    const engine::Vector3 pa = graph_->position(a), pb = graph_->position(b);
    engine::Vector3 dir = pb - pa;
    dir.y = 0;
    dir = dir.Normalized();
    const engine::Vector3 right{dir.z, 0, -dir.x};
    return {engine::Vector3::Lerp(pa, pb, along) + right * kLaneOffset, YawOf(dir)};
}

void CityLayout::PlaceAnchors() {
    using engine::Vector3;
    // Garages face the street on the south side of their block; the car waits on the westbound lane
    // beside it, clear of the doorway, facing west.
    const int garageBlocks[kGarages][2] = {{3, 4}, {1, 1}, {5, 1}, {1, 5}};
    for (const auto& b : garageBlocks) {
        Garage gar;
        gar.bx = b[0];
        gar.bz = b[1];
        const Vector3 centre = BlockCentre(gar.bx, gar.bz);
        // Three metres before the hall's front, which stands at the back of the plot.
        gar.door = {centre.x, 0, centre.z + PlotHalf() - 4 - kGarageDepth - 3};
        gar.doorYaw = 180;
        gar.spawn = LaneSpot(Junction(gar.bx + 1, gar.bz), Junction(gar.bx, gar.bz), 0.3f);
        garages_.push_back(gar);
    }

    // Mission markers, by MissionType: on the middle of a stretch of road, where the car drives through.
    auto mid = [&](int a, int b) { return Vector3::Lerp(graph_->position(a), graph_->position(b), 0.5f); };
    markers_ = {
        mid(Junction(4, 4), Junction(4, 5)),                    // None: the middle of the city
        mid(ring_[ring_.size() - 4], ring_[ring_.size() - 3]),  // CatchRob: the ring's west side
        mid(Junction(2, 2), Junction(3, 2)),                    // RopeBank: before the bank
        mid(Junction(5, 5), Junction(5, 6)),                    // Shipper: the taxi rank
        mid(ring_[9], ring_[10]),                               // Rada: the ring's east side
        mid(Junction(6, 6), Junction(7, 6)),                    // MegaRamp: at the ramp park's gate
        mid(Junction(1, 3), Junction(1, 4)),                    // ZigZag
    };

    // Letters float a metre up on the lanes of quieter streets, spread over the grid.
    const int letterRoads[kLetterPlaces][4] = {{0, 2, 0, 3}, {2, 7, 3, 7}, {6, 0, 7, 0}, {8, 3, 8, 4},
                                               {3, 1, 4, 1}, {5, 3, 5, 4}, {2, 5, 2, 6}};
    for (const auto& r : letterRoads) {
        Spot s = LaneSpot(Junction(r[0], r[1]), Junction(r[2], r[3]), 0.5f);
        letters_.push_back(s.position + Vector3(0, 1, 0));
    }

    // Ramps of the park: kickers in three plots, the big ramp in the north-east one.
    const Vector3 p66 = BlockCentre(6, 6), p76 = BlockCentre(7, 6), p67 = BlockCentre(6, 7),
                  p77 = BlockCentre(7, 7);
    ramps_ = {
        {{p66 + Vector3(0, 0, -14), 0}, 8, 14, 2.5f},  {{p76 + Vector3(-14, 0, 0), 90}, 8, 12, 2},
        {{p67 + Vector3(-8, 0, -12), 0}, 6, 10, 1.6f}, {{p67 + Vector3(8, 0, -12), 0}, 6, 10, 1.6f},
        {{p77 + Vector3(0, 0, -20), 0}, 10, 36, 9},
    };
    // Speed pads: five metres before each ramp's foot, and on the ring's four straights.
    for (const Ramp& r : ramps_) {
        const float a = r.foot.yaw * kPi / 180;
        const Vector3 back{std::sin(a), 0, std::cos(a)};
        pads_.push_back({r.foot.position - back * 5, r.foot.yaw});
    }
    const int ringPads[][2] = {{2, 3}, {10, 11}, {17, 18}, {24, 25}};
    for (const auto& p : ringPads) pads_.push_back(LaneSpot(ring_[p[0]], ring_[p[1]], 0.5f));

    // The dock's two warehouses, each with a sliding door on its road side and one on its quay side.
    doors_ = {
        {{-60, 2.5f, -371}, 90}, {{-80, 2.5f, -392}, 180}, {{60, 2.5f, -371}, -90}, {{80, 2.5f, -392}, 180}};

    // Props: a lamp post on the pavement of every other grid street stretch, cones and barriers round the
    // ramp park's edge and on the dock, hydrants at some corners.
    const float pave = kRoadWidth / 2 + 1;
    for (std::size_t k = 0; k < 144 && k < roads_.size(); k += 2) {
        const RoadSegment& s = roads_[k];
        Vector3 dir = (s.b - s.a).Normalized();
        const Vector3 right{dir.z, 0, -dir.x};
        props_.push_back({Prop::Kind::LampPost, {Vector3::Lerp(s.a, s.b, 0.5f) + right * pave, YawOf(dir)}});
    }
    for (int k = 0; k < 8; ++k) {
        props_.push_back({Prop::Kind::Cone, {p66 + Vector3(-20 + 5.0f * k, 0, 20), 0}});
        props_.push_back({Prop::Kind::Barrier, {p77 + Vector3(20, 0, -20 + 5.0f * k), 90}});
    }
    for (int k = 0; k < 6; ++k) props_.push_back({Prop::Kind::Cone, {Vector3(-30 + 12.0f * k, 0, -392), 0}});
    for (int i = 1; i < kStreets - 1; i += 2)
        for (int j = 1; j < kStreets - 1; j += 3)
            props_.push_back(
                {Prop::Kind::Hydrant, {Vector3(StreetLine(i) + pave, 0, StreetLine(j) + pave), 0}});

    // Pick-ups on the lanes: coins and nitro spread over the grid, gems on the ring and the dock, repair
    // points near the garages.
    for (int k = 0; k < 8; ++k) {
        const int i = 1 + (k * 3) % 7, j = (k * 5) % 8;
        coins_.push_back(LaneSpot(Junction(i, j), Junction(i, j + 1), 0.35f).position);
        nitro_.push_back(LaneSpot(Junction(j, i), Junction(j + 1, i), 0.65f).position);
    }
    gems_ = {LaneSpot(ring_[4], ring_[5], 0.5f).position, LaneSpot(ring_[12], ring_[13], 0.5f).position,
             LaneSpot(ring_[20], ring_[21], 0.5f).position, Vector3(0, 0, -378)};
    for (const Garage& gar : garages_)
        fix_.push_back(LaneSpot(Junction(gar.bx, gar.bz), Junction(gar.bx + 1, gar.bz), 0.7f).position);
}

void CityLayout::PlaceBuildings() {
    using engine::Vector3;
    auto isGarage = [&](int bx, int bz) {
        for (const Garage& g : garages_)
            if (g.bx == bx && g.bz == bz) return true;
        return false;
    };
    // What stands on a block follows a hash of its place, so the city is the same on every build.
    constexpr float kInner = PlotHalf() - 4;  // buildings keep four metres of pavement to the kerb
    for (int bz = 0; bz < kBlocks; ++bz)
        for (int bx = 0; bx < kBlocks; ++bx) {
            if (InRampPark(bx, bz) || (bx == kParkX && bz == kParkZ)) continue;
            const Vector3 c = BlockCentre(bx, bz);
            const unsigned h = static_cast<unsigned>(bx * 73856093) ^ static_cast<unsigned>(bz * 19349663);
            auto height = [&](unsigned salt) {
                return 8.0f + static_cast<float>((h / 7 + salt * 13) % 9) * 5;
            };
            const int shade = static_cast<int>(h % 6);
            if (isGarage(bx, bz)) {
                // The garage: a low wide hall at the back of the plot, its doorway on the street side.
                const float depth = kGarageDepth;
                buildings_.push_back({{c.x, 4.5f, c.z + kInner - depth / 2}, {30, 9, depth}, 6, "Garage"});
                continue;
            }
            if (bx == kBankX && bz == kBankZ) {
                buildings_.push_back({{c.x, 9, c.z + 2}, {34, 18, 34}, 7, "Bank"});
                continue;
            }
            switch (h % 3) {
                case 0:  // one tower
                    buildings_.push_back({{c.x, height(1) * 0.75f + 6, c.z},
                                          {2 * kInner - 8, height(1) * 1.5f + 12, 2 * kInner - 8},
                                          shade});
                    break;
                case 1:  // two slabs
                    for (int k = 0; k < 2; ++k) {
                        const float hh = height(k);
                        buildings_.push_back({{c.x, hh / 2, c.z + (k ? 1 : -1) * kInner / 2},
                                              {2 * kInner, hh, kInner - 2},
                                              (shade + k) % 6});
                    }
                    break;
                default:  // four houses
                    for (int k = 0; k < 4; ++k) {
                        const float hh = height(k) * 0.6f;
                        const Vector3 off{(k % 2 ? 1 : -1) * kInner / 2, 0, (k / 2 ? 1 : -1) * kInner / 2};
                        buildings_.push_back({{c.x + off.x, hh / 2, c.z + off.z},
                                              {kInner - 3, hh, kInner - 3},
                                              (shade + k) % 6});
                    }
                    break;
            }
        }
    // The dock's warehouses, their doors in the walls named by doors().
    buildings_.push_back({{-80, 4, -371}, {40, 8, 42}, 8, "Warehouse"});
    buildings_.push_back({{80, 4, -371}, {40, 8, 42}, 8, "Warehouse"});
}
