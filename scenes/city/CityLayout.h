#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector3.h"
#include "scenes/city/RoadSegment.h"

namespace engine {
class RoadGraph;
}

// Where everything of the city is: the street grid, the ring road, the harbour and the ramp park, the
// road graph over them and every spot the city's anchors stand on. Plain numbers, no scene objects, so
// the layout can be checked on its own; the city builder turns it into objects. Metres; y up, the ground
// at 0, north along +z. scenes/README.md has the map.
class CityLayout {
  public:
    CityLayout();

    // The grid: kBlocks x kBlocks blocks between kBlocks + 1 streets each way, kPitch apart.
    static constexpr int kBlocks = 8;
    static constexpr int kStreets = kBlocks + 1;
    static constexpr float kPitch = 60;
    // Streets: two lanes of kLaneWidth, one each way, inside kRoadWidth kerb to kerb; traffic drives
    // kLaneOffset right of the centre line.
    static constexpr float kRoadWidth = 10;
    static constexpr float kLaneWidth = 4;
    static constexpr float kLaneOffset = 2;
    // The ring road round the grid: centre line kRingHalf from the middle each way, corners cut by
    // kRingChamfer, kRingWidth wide.
    static constexpr float kRingHalf = 330;
    static constexpr float kRingChamfer = 40;
    static constexpr float kRingWidth = 12;
    // The ground: kWorldHalf from the middle each way; walls round it but for the quay.
    static constexpr float kWorldHalf = 400;
    // The quay: the south edge from x -kQuayHalf to kQuayHalf opens onto the harbour's water.
    static constexpr float kQuayHalf = 120;
    static constexpr float kWaterLevel = -2;
    // The dock road's end, south of the ring.
    static constexpr float kDockZ = -385;

    // The centre line of street i (0..kStreets-1), on x for north-south streets and on z for east-west.
    static constexpr float StreetLine(int i) { return -kBlocks * kPitch / 2 + i * kPitch; }
    // The road-graph node of the grid junction of streets (i, j): i along x, j along z.
    static constexpr int Junction(int i, int j) { return j * kStreets + i; }
    // Blocks of the ramp park (no buildings): bx, bz from kRampPark to kBlocks-1.
    static constexpr int kRampPark = 6;
    // True for a block of the ramp park.
    static bool InRampPark(int bx, int bz) { return bx >= kRampPark && bz >= kRampPark; }
    // Middle of block (bx, bz).
    static engine::Vector3 BlockCentre(int bx, int bz);
    // Half the side of a block's plot (between the kerbs).
    static constexpr float PlotHalf() { return (kPitch - kRoadWidth) / 2; }

    // The road graph: grid junctions first (Junction(i, j)), then the ring's nodes, then the dock's end.
    const std::shared_ptr<engine::RoadGraph>& graph() const { return graph_; }
    // Every stretch of road, each once (the graph holds both directions).
    const std::vector<RoadSegment>& roads() const { return roads_; }
    // The ring's nodes in order round it (anticlockwise seen from above, starting south-west).
    const std::vector<int>& ringNodes() const { return ring_; }
    // The dock road's end node.
    int dockNode() const { return dock_; }

    // A place on the road: where the car stands and the way it faces (degrees of yaw, 0 north).
    struct Spot {
        engine::Vector3 position;
        float yaw = 0;
    };
    // A point on the right-hand lane from node a towards node b, a fraction along, facing b.
    Spot LaneSpot(int a, int b, float along) const;

    // Number of garage entrances (ids 0..kGarages-1, the stored "Gara").
    static constexpr int kGarages = 4;
    // Depth of a garage hall from its front to the back of its plot.
    static constexpr float kGarageDepth = 24;
    // Garage entrance id's building door (the trigger's centre) and the car spot in front of it.
    struct Garage {
        engine::Vector3 door;  // middle of the doorway, on the ground
        float doorYaw = 0;     // the way the doorway faces the street
        Spot spawn;            // car spot on the street before the door, facing along the street
        int bx = 0, bz = 0;    // the block it stands on
    };
    const std::vector<Garage>& garages() const { return garages_; }

    // Mission markers, indexed by MissionType (None 0 .. ZigZag 6); each beside a street.
    static constexpr int kMissionMarkers = 7;
    const std::vector<engine::Vector3>& missionMarkers() const { return markers_; }
    // Places of the letter hunt, one per position of the longest word.
    static constexpr int kLetterPlaces = 7;
    const std::vector<engine::Vector3>& letterPlaces() const { return letters_; }

    // Speed pads on the road: centre and the way the arrow points.
    const std::vector<Spot>& speedPads() const { return pads_; }
    // Ramps of the ramp park: the foot's middle, the way up, width, length and top height.
    struct Ramp {
        Spot foot;
        float width = 8, length = 16, height = 3;
    };
    const std::vector<Ramp>& ramps() const { return ramps_; }
    // Sliding doors: the door panel's middle at rest and the way it faces; the panel's size.
    struct DoorSpot {
        engine::Vector3 centre;
        float yaw = 0;
        engine::Vector3 size{8, 5, 0.4f};
    };
    const std::vector<DoorSpot>& doors() const { return doors_; }
    // Knock-over props along the pavements: lamp posts, then cones and barriers.
    struct Prop {
        enum class Kind { LampPost, Cone, Barrier, Hydrant };
        Kind kind = Kind::LampPost;
        Spot spot;
    };
    const std::vector<Prop>& props() const { return props_; }
    // Pick-ups in the streets, by kind (coins, gems, nitro refills, repair points).
    const std::vector<engine::Vector3>& coinSpots() const { return coins_; }
    const std::vector<engine::Vector3>& gemSpots() const { return gems_; }
    const std::vector<engine::Vector3>& nitroSpots() const { return nitro_; }
    const std::vector<engine::Vector3>& fixSpots() const { return fix_; }

    // Buildings: solid boxes standing on the ground, set back from the kerbs.
    struct Building {
        engine::Vector3 centre;  // middle of the box
        engine::Vector3 size;
        int shade = 0;  // which of the facade colours
        const char* name = "Building";
    };
    const std::vector<Building>& buildings() const { return buildings_; }
    // The park's block (no buildings, a fountain).
    static constexpr int kParkX = 4, kParkZ = 3;
    // The bank's block (the robber challenge starts before it).
    static constexpr int kBankX = 2, kBankZ = 2;

    // The dock cut scene's zone: centre and full size.
    engine::Vector3 dockZoneCentre() const { return {0, 2, -368}; }
    engine::Vector3 dockZoneSize() const { return {24, 6, 20}; }

  private:
    void BuildRoads();
    void PlaceAnchors();
    void PlaceBuildings();
    int AddRoad(int a, int b, float width);

    std::shared_ptr<engine::RoadGraph> graph_;
    std::vector<RoadSegment> roads_;
    std::vector<int> ring_;
    int dock_ = -1;
    std::vector<Garage> garages_;
    std::vector<engine::Vector3> markers_, letters_;
    std::vector<Spot> pads_;
    std::vector<Ramp> ramps_;
    std::vector<DoorSpot> doors_;
    std::vector<Prop> props_;
    std::vector<Building> buildings_;
    std::vector<engine::Vector3> coins_, gems_, nitro_, fix_;
};
