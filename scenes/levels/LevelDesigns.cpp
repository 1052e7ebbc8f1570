#include "scenes/levels/LevelDesigns.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "scenes/city/CityLayout.h"

using engine::Vector3;

namespace {

constexpr std::array<const char*, 5> kFolders = {"RopeBank", "Shipper", "Rada", "MegaRamp", "ZigZag"};

// The middle of grid junction (i, j).
Vector3 Junction(int i, int j) {
    return {CityLayout::StreetLine(i), 0, CityLayout::StreetLine(j)};
}

float Length(const std::vector<Vector3>& route) {
    float total = 0;
    for (std::size_t k = 1; k < route.size(); ++k) total += Vector3::Distance(route[k - 1], route[k]);
    return total;
}

// Rounded up to a whole five seconds.
int RoundUp5(float seconds) {
    return static_cast<int>(std::ceil(seconds / 5)) * 5;
}

// A run over the grid from junction (i, j), one letter per block: N, E, S or W. The route keeps to the
// right-hand lane: each leg runs kLaneOffset right of the centre line, and each turn is cut at the corner.
struct Run {
    int i, j;
    const char* moves;
};

std::vector<Vector3> Junctions(const Run& run) {
    std::vector<Vector3> points{Junction(run.i, run.j)};
    int i = run.i, j = run.j;
    for (const char* m = run.moves; *m; ++m) {
        switch (*m) {
            case 'N':
                ++j;
                break;
            case 'S':
                --j;
                break;
            case 'E':
                ++i;
                break;
            default:
                --i;
                break;
        }
        points.push_back(Junction(i, j));
    }
    return points;
}

// The lane line of a run of junctions: each junction-to-junction leg shifted to its right-hand lane, the
// start a quarter into the first leg and the end a little short of the last junction.
std::vector<Vector3> LaneRoute(const std::vector<Vector3>& junctions) {
    std::vector<Vector3> route;
    const float off = CityLayout::kLaneOffset;
    for (std::size_t k = 1; k < junctions.size(); ++k) {
        const Vector3 a = junctions[k - 1], b = junctions[k];
        const Vector3 dir = (b - a).Normalized();
        const Vector3 right{dir.z, 0, -dir.x};
        const bool first = k == 1, last = k + 1 == junctions.size();
        route.push_back(a + dir * (first ? 15.0f : 8.0f) + right * off);
        route.push_back(b - dir * (last ? 10.0f : 8.0f) + right * off);
    }
    return route;
}

float YawOf(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    return std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
}

// Deliveries: longer runs with more turns as the levels go up.
constexpr std::array<Run, 10> kShipper = {{{4, 4, "EEN"},
                                           {2, 3, "NNE"},
                                           {1, 1, "EENN"},
                                           {5, 1, "NNWW"},
                                           {0, 2, "EENNE"},
                                           {6, 0, "NNWWN"},
                                           {1, 5, "SSEESE"},
                                           {3, 6, "SSSEEN"},
                                           {0, 0, "NNEENNE"},
                                           {6, 6, "SSWWSSWW"}}};
// Time trials: a checkpoint at every junction on the way.
constexpr std::array<Run, 10> kRada = {{{3, 3, "ENN"},
                                        {2, 1, "NEN"},
                                        {4, 2, "NNWN"},
                                        {1, 4, "EENN"},
                                        {5, 5, "SSWWS"},
                                        {0, 1, "NENEN"},
                                        {2, 6, "SSEESS"},
                                        {6, 1, "NNWNWN"},
                                        {1, 0, "NNENNEE"},
                                        {0, 6, "SEESSEESS"}}};
// Zig-zag courses: a straight street, longer each second level.
constexpr std::array<Run, 10> kZigZag = {{{1, 3, "EE"},
                                          {2, 5, "EE"},
                                          {0, 1, "EEE"},
                                          {3, 0, "NNN"},
                                          {1, 4, "EEEE"},
                                          {5, 0, "NNNN"},
                                          {0, 2, "EEEEE"},
                                          {2, 0, "NNNNN"},
                                          {0, 5, "EEEEEE"},
                                          {4, 0, "NNNNNN"}}};

LevelDesign Route(LevelKind kind, int index, const Run& run) {
    LevelDesign d;
    d.kind = kind;
    d.index = index;
    const std::vector<Vector3> junctions = Junctions(run);
    d.route = LaneRoute(junctions);
    d.start = d.route.front();
    d.startYaw = YawOf(junctions[0], junctions[1]);
    d.end = d.route.back();
    d.length = Length(d.route);
    return d;
}

LevelDesign Shipper(int index) {
    LevelDesign d = Route(LevelKind::Shipper, index, kShipper[index]);
    d.time = RoundUp5(20 + d.length / 8);
    return d;
}

LevelDesign Rada(int index) {
    LevelDesign d = Route(LevelKind::Rada, index, kRada[index]);
    // A checkpoint on the lane before each junction on the way (the last leg ends at the end point).
    for (std::size_t k = 1; k + 1 < d.route.size(); k += 2) d.checkpoints.push_back(d.route[k]);
    d.time = RoundUp5(20 + d.length / 9);
    return d;
}

LevelDesign ZigZag(int index) {
    LevelDesign d = Route(LevelKind::ZigZag, index, kZigZag[index]);
    // Gates every 20 m, swapping between the two lanes; the drivable line weaves through them.
    const Vector3 a = d.route.front(), b = d.route.back();
    const Vector3 dir = (b - a).Normalized();
    const Vector3 left{-dir.z, 0, dir.x};
    std::vector<Vector3> weave{a};
    int side = 0;
    for (float along = 20; along < Vector3::Distance(a, b) - 10; along += 20, ++side) {
        // The right-hand lane line is kLaneOffset right of the centre; the other lane is 2 x that left.
        const Vector3 gate = a + dir * along + left * (side % 2 == 0 ? 2 * CityLayout::kLaneOffset : 0.0f);
        d.gates.push_back(gate);
        weave.push_back(gate);
    }
    weave.push_back(b);
    d.route = weave;
    d.length = Length(d.route);
    d.time = RoundUp5(15 + d.length / 7);
    return d;
}

LevelDesign RopeBank(int index) {
    LevelDesign d;
    d.kind = LevelKind::RopeBank;
    d.index = index;
    // Before the bank, facing east on the street south of it; the police wait behind, one more every third
    // level, and the clock to outlast grows by 5 s a level.
    const Vector3 a = Junction(2, 2), b = Junction(3, 2);
    const Vector3 dir = (b - a).Normalized();
    const Vector3 right{dir.z, 0, -dir.x};
    d.start = (a + b) * 0.5f + right * CityLayout::kLaneOffset;
    d.startYaw = YawOf(a, b);
    const int police = 1 + index / 3;
    for (int p = 0; p < police; ++p)
        d.police.push_back(d.start - dir * (60.0f + 12.0f * p) + right * (p % 2 == 0 ? 0.0f : -4.0f));
    d.policeYaw = d.startYaw;
    // A getaway: east along the bank's street, a loop round the middle of the city and back.
    d.route = LaneRoute(Junctions({2, 2, "EEEENNNWWWWSSS"}));
    d.route.front() = d.start;
    d.hasEnd = false;
    d.end = d.start;
    d.time = 30 + 5 * index;
    d.length = Length(d.route);
    return d;
}

LevelDesign MegaRamp(int index) {
    LevelDesign d;
    d.kind = LevelKind::MegaRamp;
    d.index = index;
    CityLayout layout;
    // Four ramps face north from the street along the park's south side: the first kicker, the two small
    // ones and the big ramp, in turn; every fourth level starts another 20 m further west on that street.
    static constexpr std::array<int, 4> kRamps = {0, 2, 3, 4};
    const CityLayout::Ramp& ramp = layout.ramps()[kRamps[index % 4]];
    const float x = ramp.foot.position.x;
    const float street = CityLayout::StreetLine(CityLayout::kRampPark);
    const float lane = street - CityLayout::kLaneOffset;
    const float back = 30.0f + 20.0f * static_cast<float>(index / 4);
    d.start = {x - back, 0, lane};
    d.startYaw = 90;
    const float top = ramp.foot.position.z + ramp.length;
    d.route = {d.start,     {x - 14, 0, lane}, {x, 0, street + 8}, {x, 0, ramp.foot.position.z - 6},
               {x, 0, top}, {x, 0, top + 40}};
    // The finish covers the landing ground beyond the ramp.
    const float reach = ramp.height > 5 ? 60.0f : 34.0f;
    d.end = {x, 2, top + 4 + reach / 2};
    d.endSize = {22, 12, reach};
    d.time = 0;
    d.length = Length(d.route);
    return d;
}

}  // namespace

int LevelDesigns::Count(LevelKind kind) {
    return kind == LevelKind::MegaRamp ? 30 : 10;
}

LevelDesign LevelDesigns::Design(LevelKind kind, int index) {
    switch (kind) {
        case LevelKind::RopeBank:
            return RopeBank(index);
        case LevelKind::Shipper:
            return Shipper(index);
        case LevelKind::Rada:
            return Rada(index);
        case LevelKind::MegaRamp:
            return MegaRamp(index);
        case LevelKind::ZigZag:
            return ZigZag(index);
    }
    return {};
}

std::string LevelDesigns::ResourceName(LevelKind kind, int index) {
    const char* folder = kFolders[static_cast<int>(kind)];
    char number[8];
    std::snprintf(number, sizeof number, "%02d", index);
    return std::string("Levels/") + folder + "/" + folder + "_Level_" + number;
}

bool LevelDesigns::Parse(const std::string& name, LevelKind& kind, int& index) {
    for (int k = 0; k < static_cast<int>(kFolders.size()); ++k) {
        const LevelKind candidate = static_cast<LevelKind>(k);
        for (int i = 0; i < Count(candidate); ++i) {
            if (name == ResourceName(candidate, i)) {
                kind = candidate;
                index = i;
                return true;
            }
        }
    }
    return false;
}
