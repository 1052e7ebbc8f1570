/*
 * Turns the coordinates held by CityLayout into engine objects under one root named City, and
 * returns a CityAnchors that points at those the caller has to reach later. Build makes a
 * short-lived CityBuild, whose methods add one kind of thing at a time and record it in the shared
 * anchors as they go. Large flat surfaces are gathered into single meshes with MeshBuilder, while
 * ShapeBuilder makes the separate boxes, quads and materials. The root must exist before the first
 * group, and Garages must run before CamerasAndEffects, which reads the first garage position.
 * Traffic, the second camera, the cut-scene player, bloom and the props' solid colliders are left
 * switched off, for other code to turn on.
 */
#include "scenes/city/CityBuilder.h"

#include <cmath>
#include <string>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Volume.h"
#include "platform/render/VolumeProfile.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/cars/DriverFigure.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/LetterModels.h"
#include "scenes/city/PickUpModel.h"
#include "scenes/shapes/MeshBuilder.h"
#include "scenes/shapes/MeshLibrary.h"
#include "scenes/shapes/ShapeBuilder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

// The city's palette.
constexpr Color kGrass{0.33f, 0.52f, 0.26f};
constexpr Color kAsphalt{0.22f, 0.22f, 0.24f};
constexpr Color kPavement{0.62f, 0.6f, 0.57f};
constexpr Color kConcrete{0.7f, 0.7f, 0.68f};
constexpr Color kMarkWhite{0.95f, 0.95f, 0.95f};
constexpr Color kMarkYellow{0.98f, 0.8f, 0.15f};
constexpr Color kWater{0.12f, 0.32f, 0.55f, 0.85f};
constexpr Color kWall{0.5f, 0.48f, 0.45f};
constexpr Color kRamp{0.85f, 0.4f, 0.1f};
constexpr Color kPad{1.0f, 0.55f, 0.0f};
constexpr Color kDoor{0.35f, 0.4f, 0.45f};
constexpr Color kLampOn{1.0f, 0.95f, 0.7f};
constexpr Color kLampOff{0.18f, 0.18f, 0.2f};
constexpr Color kPole{0.3f, 0.3f, 0.32f};
// Indexed by a building's shade. CityLayout gives hashed blocks 0 to 5 and reserves 6 for garages,
// 7 for the bank and 8 for the warehouses, so moving an entry recolours those landmarks.
constexpr Color kFacades[] = {{0.78f, 0.72f, 0.62f}, {0.6f, 0.66f, 0.74f}, {0.82f, 0.82f, 0.8f},
                              {0.7f, 0.5f, 0.42f},   {0.55f, 0.6f, 0.55f}, {0.88f, 0.8f, 0.66f},
                              {0.25f, 0.35f, 0.6f},  {0.9f, 0.86f, 0.7f},  {0.55f, 0.42f, 0.35f}};
// Marker colours by MissionType.
constexpr Color kMarkerColors[] = {{0.8f, 0.8f, 0.8f},  {0.6f, 0.3f, 0.9f}, {0.95f, 0.15f, 0.15f},
                                   {1.0f, 0.85f, 0.1f}, {0.1f, 0.8f, 0.3f}, {1.0f, 0.5f, 0.0f},
                                   {0.2f, 0.6f, 1.0f}};

// Unit vector on the ground for a yaw in degrees: 0 gives +Z and 90 gives +X. This is the inverse
// of the layout's atan2(x, z), so the arguments of sin and cos must not be swapped.
Vector3 Dir(float yawDeg) {
    const float a = yawDeg * kPi / 180;
    return {std::sin(a), 0, std::cos(a)};
}

// A trigger box on an object.
engine::BoxCollider* TriggerBox(GameObject& go, const Vector3& centre, const Vector3& size) {
    // Centre and size are in the object's own frame, so a zone on a turned object turns with it.
    // As a trigger it reports overlaps and doesn't block the car.
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    box->SetTrigger(true);
    return box;
}

// Working state of one build. It holds options by reference, so it must not outlive the call to
// Build; what has to survive goes into the anchors.
struct CityBuild {
    engine::Engine& engine;
    const CityBuilder::Options& options;
    CityLayout layout;
    ShapeBuilder shapes;
    CityAnchors a;

    CityBuild(engine::Engine& e, const CityBuilder::Options& o) : engine(e), options(o), shapes(e) {}

    // Makes a child of the city's root, so a.root must be set first. Unless a method moves its
    // group, the group stays at the origin and layout coordinates can be used unchanged for the
    // objects below it.
    GameObject* Group(const char* name) { return shapes.Empty(name, &a.root->transform()); }

    void Ground() {
        // The ground as one triangle mesh of 50 m tiles: wheel rays stay exact on it.
        MeshBuilder ground;
        // Both loops step by whole tiles, so the floor ends exactly at the world's edge when twice
        // kWorldHalf is a multiple of 50; with another value the last row would reach past it.
        constexpr float kTile = 50;
        const float h = CityLayout::kWorldHalf;
        for (float x = -h; x < h; x += kTile)
            for (float z = -h; z < h; z += kTile)
                ground.AddQuad({x, 0, z}, {x, 0, z + kTile}, {x + kTile, 0, z + kTile}, {x + kTile, 0, z});
        GameObject* go = Group("Ground");
        // Collider and drawn mesh come from the same builder, so what the wheels touch is what is
        // seen.
        go->AddComponent<engine::MeshCollider>()->SetMesh(ground.vertices(), ground.indices());
        ShapeBuilder::Draw(*go, ground.Build("Ground"), shapes.Material("Grass", kGrass));
        a.ground = go;
    }

    // Paints the flat city in layers, told apart by the last argument of AddStrip: plots at 0.015,
    // asphalt at 0.02 and markings at 0.03, over ground at 0. The steps keep the surfaces from
    // flickering through each other. No collider is added here; the wheels rest on the Ground
    // mesh.
    void Roads() {
        GameObject* group = Group("Roads");
        MeshBuilder surface, white, yellow, plots, park, plaza;
        for (const RoadSegment& s : layout.roads()) {
            Vector3 d = s.b - s.a;
            d.y = 0;
            // Measured after the height is dropped, so u is a unit vector on the ground. The two
            // ends must differ there, since the next step divides by len.
            const float len = d.Magnitude();
            const Vector3 u = d / len;
            // The right-hand side when driving from a to b: for u = (0, 0, 1) it is (1, 0, 0).
            // Edge lines, lanes and stop lines are all placed along it.
            const Vector3 r{u.z, 0, -u.x};
            const Vector3 mid = Vector3::Lerp(s.a, s.b, 0.5f);
            // Reaching half a width past each end, the stretches cover their junctions.
            surface.AddStrip(mid, u, len + s.width, s.width, 0.02f);
            // Markings stop short of the junctions: edge lines, the dashed centre line, stop lines.
            const float clear = CityLayout::kRoadWidth / 2 + 2;
            // Length left for markings once both junctions are cleared. A stretch with a metre or
            // less left keeps its asphalt but gets no lines at all.
            const float run = len - 2 * clear;
            if (run <= 1) continue;
            for (float side : {-1.0f, 1.0f})
                white.AddStrip(mid + r * (side * (s.width / 2 - 0.4f)), u, run, 0.15f, 0.03f);
            // Dashes are 3 m long and start every 6 m; adding 1.5 gives the middle that AddStrip
            // wants. With clear 7 and len 40, say, they start at 7, 13, 19 and 25, and one at 31
            // is dropped because it would end at 34, past the limit of 33.
            for (float t = clear; t + 3 <= len - clear; t += 6)
                yellow.AddStrip(s.a + u * (t + 1.5f), u, 3, 0.15f, 0.03f);
            // A stop line across the lane coming into each end.
            white.AddStrip(s.b - u * clear + r * CityLayout::kLaneOffset, r, CityLayout::kLaneWidth, 0.4f,
                           0.03f);
            // Cars reaching a drive from b to a, so their right-hand lane lies on the -r side;
            // hence the minus here where the line at b has a plus. The strip runs along r, across
            // the lane.
            white.AddStrip(s.a + u * clear - r * CityLayout::kLaneOffset, r, CityLayout::kLaneWidth, 0.4f,
                           0.03f);
        }
        // The plots between the streets: pavement, the park's lawn, the ramp park's concrete.
        const float ph = CityLayout::PlotHalf();
        for (int bz = 0; bz < CityLayout::kBlocks; ++bz)
            for (int bx = 0; bx < CityLayout::kBlocks; ++bx) {
                const Vector3 c = CityLayout::BlockCentre(bx, bz);
                // Picks the mesh, and so the colour, for this block. Each block goes into exactly
                // one of the three, with the ramp park tested first.
                MeshBuilder& m = CityLayout::InRampPark(bx, bz)                           ? plaza
                                 : (bx == CityLayout::kParkX && bz == CityLayout::kParkZ) ? park
                                                                                          : plots;
                m.AddStrip(c, {0, 0, 1}, 2 * ph, 2 * ph, 0.015f);
            }
        // The dock's quay.
        plaza.AddStrip({0, 0, -368}, {0, 0, 1}, 64, 240, 0.015f);
        // One object per surface colour, however many strips went into it, which keeps the object
        // count low. The name serves the object, its mesh and its material alike.
        auto draw = [&](const char* name, const MeshBuilder& m, const Color& c) {
            GameObject* go = shapes.Empty(name, &group->transform());
            ShapeBuilder::Draw(*go, m.Build(name), shapes.Material(name, c));
        };
        draw("Asphalt", surface, kAsphalt);
        draw("WhiteMarkings", white, kMarkWhite);
        draw("CentreLines", yellow, kMarkYellow);
        draw("Pavements", plots, kPavement);
        draw("Park", park, kGrass);
        // Holds both the ramp park's blocks and the quay, which runs from x -120 to 120 and z -400
        // to -336 and so lies under both warehouses.
        draw("Plaza", plaza, kConcrete);

        GameObject* net = Group("RoadNetwork");
        a.roads = net->AddComponent<engine::RoadNetwork>();
        // The same graph is given to the traffic in Traffic(), so navigation and traffic cars
        // agree on the roads.
        a.roads->graph = layout.graph();
    }

    void Buildings() {
        GameObject* group = Group("Buildings");
        for (const CityLayout::Building& b : layout.buildings()) {
            auto mat = shapes.Material("Facade" + std::to_string(b.shade), kFacades[b.shade % 9]);
            // The name alone decides between a hollow hall and a solid box, so renaming the
            // warehouses in CityLayout would fill them in and shut their doorways.
            if (std::string(b.name) == "Warehouse") {
                Warehouse(group, b, mat);
                continue;
            }
            shapes.Box(b.name, &group->transform(), b.centre, b.size, mat, true);
        }
        // The park's fountain.
        const Vector3 park = CityLayout::BlockCentre(CityLayout::kParkX, CityLayout::kParkZ);
        // The basin is 1 m high and centred at 0.5, so its top is at 1; the water quad lies 2 cm
        // above that and half a metre in from each side.
        shapes.Box("Fountain", &group->transform(), park + Vector3(0, 0.5f, 0), {8, 1, 8},
                   shapes.Material("Stone", kConcrete), true);
        shapes.Quad("FountainWater", &group->transform(), park + Vector3(0, 1.02f, 0), 7, 7, 0,
                    shapes.Material("Water", kWater));
    }

    // A hollow hall: four walls and a roof, with a gap in a wall wherever a sliding door stands.
    void Warehouse(GameObject* group, const CityLayout::Building& b,
                   const std::shared_ptr<engine::Material>& mat) {
        // The hall stands at the building's centre and the pieces below are placed relative to it.
        // For the 8 m high warehouse, local y runs from -4 at the floor to 4 at the roof's top.
        GameObject* hall = shapes.Empty("Warehouse", &group->transform(), b.centre);
        const float hx = b.size.x / 2, hz = b.size.z / 2, h = b.size.y, t = 0.5f;
        shapes.Box("Roof", &hall->transform(), {0, h / 2 - t / 2, 0}, {b.size.x, t, b.size.z}, mat, true);
        struct Side {
            const char* name;
            Vector3 centre;
            bool alongX;
        } sides[] = {{"WallNorth", {0, 0, hz}, true},
                     {"WallSouth", {0, 0, -hz}, true},
                     {"WallEast", {hx, 0, 0}, false},
                     {"WallWest", {-hx, 0, 0}, false}};
        // Cuts at most one gap per wall: if several doors matched, the last would win.
        for (const Side& s : sides) {
            const float half = s.alongX ? hx : hz;
            // A door in this wall: one standing on the wall's line within the wall's span.
            float gapAt = 0, gapHalf = 0;
            // The doors of both halls are in this list, so each must be matched by position. For
            // the hall at x -80, the door at (-60, -371) is local (20, 0) and lies on the east
            // wall. The door at (80, -392) is on the south wall's line too, but 160 m along it, so
            // the span test rejects it.
            for (const auto& d : layout.doors()) {
                const Vector3 local = d.centre - b.centre;
                const bool onLine =
                    s.alongX ? std::fabs(local.z - s.centre.z) < 1 : std::fabs(local.x - s.centre.x) < 1;
                const float along = s.alongX ? local.x : local.z;
                if (onLine && std::fabs(along) < half) {
                    gapAt = along;
                    // A door's x size is its width in its own turned frame, so it is the right
                    // measure for walls along either axis. Zero stays the sign for no door.
                    gapHalf = d.size.x / 2;
                }
            }
            // Builds one piece of wall between two places along it, measured from the wall's
            // middle. The piece is h - t high and lowered by t / 2, so it runs from the floor to
            // the underside of the roof: 7.5 m in an 8 m hall.
            auto wall = [&](float from, float to, const char* name) {
                // Skips slivers, and also the negative lengths that arise when a doorway reaches
                // past the end of its wall.
                if (to - from < 0.1f) return;
                const float m = (from + to) / 2, len = to - from;
                const Vector3 c = s.alongX ? Vector3(m, 0, s.centre.z) : Vector3(s.centre.x, 0, m);
                const Vector3 size = s.alongX ? Vector3(len, h - t, t) : Vector3(t, h - t, len);
                shapes.Box(name, &hall->transform(), c + Vector3(0, -t / 2, 0), size, mat, true);
            };
            if (gapHalf == 0) {
                wall(-half, half, s.name);
            } else {
                // One piece on each side of the doorway. A door 10 m wide in the middle of a 42 m
                // wall, for example, leaves -21 to -5 and 5 to 21.
                wall(-half, gapAt - gapHalf, s.name);
                wall(gapAt + gapHalf, half, s.name);
                // Above the doorway.
                const Vector3 c = s.alongX ? Vector3(gapAt, 0, s.centre.z) : Vector3(s.centre.x, 0, gapAt);
                // Fills the wall from 5.5 m above the floor up to the roof. With h = 8 and t = 0.5
                // it is 2 m high and centred at local 2.5, that is 5.5 to 7.5 m above the ground.
                // A hall must be higher than 6 m for this to stay positive.
                const float lintel = h - t - 5.5f;
                const Vector3 size =
                    s.alongX ? Vector3(2 * gapHalf, lintel, t) : Vector3(t, lintel, 2 * gapHalf);
                shapes.Box("Lintel", &hall->transform(), c + Vector3(0, h / 2 - t - lintel / 2, 0), size, mat,
                           true);
            }
        }
    }

    void Edges() {
        GameObject* group = Group("Edges");
        auto wallMat = shapes.Material("Wall", kWall);
        // Each wall is 1 m thick and centred half a metre outside the world's edge, so its inner
        // face lies on the edge itself. The extra 2 m of length closes the corners.
        const float w = CityLayout::kWorldHalf, q = CityLayout::kQuayHalf;
        shapes.Box("WallNorth", &group->transform(), {0, 1.5f, w + 0.5f}, {2 * w + 2, 3, 1}, wallMat, true);
        shapes.Box("WallEast", &group->transform(), {w + 0.5f, 1.5f, 0}, {1, 3, 2 * w + 2}, wallMat, true);
        shapes.Box("WallWest", &group->transform(), {-w - 0.5f, 1.5f, 0}, {1, 3, 2 * w + 2}, wallMat, true);
        // The south side is walled only on either side of the quay, which stays open to the water.
        // Were w 400 and q 120, seg would be 280 and the western piece, 281 long and centred at
        // -260, would run from -400.5 to -119.5.
        const float seg = w - q;
        shapes.Box("WallSouthWest", &group->transform(), {-q - seg / 2, 1.5f, -w - 0.5f}, {seg + 1, 3, 1},
                   wallMat, true);
        shapes.Box("WallSouthEast", &group->transform(), {q + seg / 2, 1.5f, -w - 0.5f}, {seg + 1, 3, 1},
                   wallMat, true);
        // The harbour beyond the quay: water to look at, and a death zone under it.
        shapes.Quad("Harbour", &group->transform(), {0, CityLayout::kWaterLevel, -w - 60}, 2 * q + 60, 120, 0,
                    shapes.Material("Water", kWater));
        // The zone is 8 m high and centred 5 m below the water, so its top is 1 m under the
        // surface and a car sinks a little before it counts. It also reaches beyond the water quad
        // on every side, leaving no strip at the rim to fall through.
        GameObject* harbour =
            shapes.Empty("DeathZoneHarbour", &group->transform(), {0, CityLayout::kWaterLevel - 5, -w - 60});
        TriggerBox(*harbour, {}, {2 * q + 80, 8, 124});
        // Whatever falls out of the world anywhere.
        GameObject* abyss = shapes.Empty("DeathZoneAbyss", &group->transform(), {0, -40, 0});
        TriggerBox(*abyss, {}, {3000, 20, 3000});
        a.deathZones = {harbour, abyss};
    }

    void Ramps() {
        GameObject* group = Group("Ramps");
        auto mat = shapes.Material("Ramp", kRamp);
        int k = 0;
        for (const CityLayout::Ramp& r : layout.ramps()) {
            // The layout gives the foot of the ramp, while the wedge is placed by its middle, so
            // move half its length up the slope. The big ramp starts 20 m south of its block's
            // centre and is 36 m long, which puts the middle 2 m south.
            const Vector3 mid = r.foot.position + Dir(r.foot.yaw) * (r.length / 2);
            GameObject* go = shapes.Empty("Ramp" + std::to_string(k++), &group->transform(), mid);
            go->transform().SetLocalRotation(Quaternion::Euler(0, r.foot.yaw, 0));
            std::vector<Vector3> v;
            std::vector<int> t;
            // The same vertices and triangles feed the collider and the drawn mesh, so any change
            // of shape must reach both.
            MeshLibrary::WedgeTriangles({r.width, r.height, r.length}, v, t);
            go->AddComponent<engine::MeshCollider>()->SetMesh(v, t);
            auto mesh = std::make_shared<engine::Mesh>("Ramp");
            mesh->SetVertices(v);
            mesh->SetTriangles(t);
            ShapeBuilder::Draw(*go, mesh, mat);
            a.ramps.push_back(go);
        }
    }

    void SpeedPads() {
        GameObject* group = Group("SpeedPads");
        auto mat = shapes.Material("SpeedPad", kPad);
        int k = 0;
        // Anchors keep the layout's order: first one pad for each ramp, in the order of ramps(),
        // then those on the ring.
        for (const CityLayout::Spot& p : layout.speedPads()) {
            GameObject* go = shapes.Empty("SpeedPad" + std::to_string(k++), &group->transform(), p.position);
            go->transform().SetLocalRotation(Quaternion::Euler(0, p.yaw, 0));
            go->SetTag("ArrowSpeed");
            TriggerBox(*go, {0, 1, 0}, {6, 2, 4});
            // Two chevrons pointing the way the pad pushes.
            for (int c = 0; c < 2; ++c)
                for (float side : {-1.0f, 1.0f}) {
                    // The bars sit 1 m to each side and turn 35 degrees opposite ways, so their
                    // inner ends meet on the centre line and point along the pad's +Z. The two
                    // chevrons lie at z -0.8 and 0.8.
                    GameObject* bar =
                        shapes.Quad("Chevron", &go->transform(), {side * 1.0f, 0.04f, -0.8f + 1.6f * c}, 2.4f,
                                    0.5f, side * 35, mat);
                    (void)bar;
                }
            a.speedPads.push_back(go);
        }
    }

    void Doors() {
        GameObject* group = Group("Doors");
        auto mat = shapes.Material("Door", kDoor);
        int k = 0;
        for (const CityLayout::DoorSpot& d : layout.doors()) {
            // The trigger is the parent and stays put while the panel below it can slide. It
            // stands at the door's centre, 2.5 m up, so the box lifted by 0.5 and 6 m high covers
            // 0 to 6 m above the ground. It reaches 9 m out to each side of the door.
            GameObject* trigger = shapes.Empty("Door" + std::to_string(k++), &group->transform(), d.centre);
            trigger->transform().SetLocalRotation(Quaternion::Euler(0, d.yaw, 0));
            // The zone reaches well out on both sides, so the door is up before the car gets there.
            TriggerBox(*trigger, {0, 0.5f, 0}, {d.size.x + 4, 6, 18});
            GameObject* panel =
                shapes.Box("Panel", &trigger->transform(), {}, {d.size.x, d.size.y, d.size.z}, mat, true);
            // The height is kept as the panel's closed position, which can't be read back from the
            // panel once it has moved.
            a.doors.push_back({trigger, panel, d.centre.y});
        }
    }

    void Garages() {
        GameObject* group = Group("Garages");
        a.spawnPoints = Group("SpawPoints");
        auto doorMat = shapes.Material("GarageDoor", {0.1f, 0.1f, 0.12f});
        int id = 0;
        // The same index names a garage in layout.garages(), garageEntrances and garaPos, so the
        // three must be filled in step.
        for (const CityLayout::Garage& g : layout.garages()) {
            GameObject* entrance =
                shapes.Empty("GarageEntrance" + std::to_string(id), &group->transform(), g.door);
            entrance->transform().SetLocalRotation(Quaternion::Euler(0, g.doorYaw, 0));
            // The entrance lies 3 m in front of the hall and the box is 6 m deep, so it begins
            // right at the hall's front and ends 6 m out. The hall itself is a solid box: driving
            // in means touching this zone.
            TriggerBox(*entrance, {0, 2, 0}, {8, 4, 6});
            shapes.Quad("Sign", &entrance->transform(), {0, 0.03f, 0}, 8, 6, 0, doorMat);
            a.garageEntrances.push_back(entrance);
            GameObject* spot = shapes.Empty("GaraPos" + std::to_string(id), &a.spawnPoints->transform(),
                                            g.spawn.position + Vector3(0, 0.1f, 0));
            spot->transform().SetLocalRotation(Quaternion::Euler(0, g.spawn.yaw, 0));
            // The anchors hold a pointer to the object's transform, good for as long as the object
            // lives.
            a.garaPos.push_back(&spot->transform());
            ++id;
        }
        int k = 0;
        for (const Vector3& p : layout.letterPlaces()) {
            GameObject* spot = shapes.Empty("WordPos" + std::to_string(k++), &a.spawnPoints->transform(), p);
            a.wordPos.push_back(&spot->transform());
        }
    }

    CityAnchors::PickUp PickUp(Transform* parent, const std::string& name, const Vector3& at, int id,
                               const Color& accent, bool glow) {
        return PickUpModel::Build(shapes, parent, name, at, id, accent, glow);
    }

    void PickUps() {
        a.collectItems = Group("CollectItems");
        Transform* t = &a.collectItems->transform();
        int k = 0;
        // Here k is the marker's id, the suffix of its name and its index into kMarkerColors. The
        // table has an entry for each of the layout's seven markers, in the same order; another
        // marker needs another colour, or the lookup runs past the end.
        for (const Vector3& p : layout.missionMarkers()) {
            CityAnchors::PickUp m =
                PickUp(t, "MissionPoint" + std::to_string(k), p, k, kMarkerColors[k], true);
            // A coloured ring on the road marks it from afar.
            GameObject* ring =
                shapes.Cylinder("Ring", &m.object->transform(), {0, 0.04f, 0}, 7, 0.05f,
                                shapes.Material("Marker" + std::to_string(k), kMarkerColors[k]));
            // The quarter turn about Z lays the thin disc flat on the road; without it the ring
            // would stand on edge.
            ring->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
            a.missionPoints.push_back(m);
            // The same object as in missionPoints at this index, so hiding it through one list
            // hides it for the other.
            a.suggestMission.push_back(m.object);
            ++k;
        }
        // Ids start again from 0 for each kind, so an id is unique only together with its kind. In
        // the loops below the comma makes ++k run after the push, so name and id get the same
        // number.
        k = 0;
        for (const Vector3& p : layout.coinSpots())
            a.coins.push_back(PickUp(t, "Coin" + std::to_string(k), p, k, {1, 0.8f, 0.1f}, true)), ++k;
        k = 0;
        for (const Vector3& p : layout.gemSpots())
            a.gems.push_back(PickUp(t, "Gem" + std::to_string(k), p, k, {0.2f, 0.9f, 1}, true)), ++k;
        k = 0;
        for (const Vector3& p : layout.nitroSpots())
            a.nitros.push_back(PickUp(t, "Nitro" + std::to_string(k), p, k, {0.2f, 0.4f, 1}, false)), ++k;
        k = 0;
        for (const Vector3& p : layout.fixSpots())
            a.fixPoints.push_back(PickUp(t, "FixPoint" + std::to_string(k), p, k, {0.2f, 1, 0.3f}, false)),
                ++k;
    }

    void Props() {
        GameObject* group = Group("Props");
        auto pole = shapes.Material("Pole", kPole);
        auto lampOn = shapes.Material("LampOn", kLampOn);
        // A lit lamp head glows; a knocked lamp takes the dark lights-off material.
        lampOn->SetColor("_EmissionColor", {kLampOn.r * 0.8f, kLampOn.g * 0.8f, kLampOn.b * 0.8f, 1});
        auto cone = shapes.Material("Cone", {1, 0.45f, 0.05f});
        auto white = shapes.Material("PropWhite", Color::white());
        auto hydrant = shapes.Material("Hydrant", {0.85f, 0.1f, 0.1f});
        int k = 0;
        for (const CityLayout::Prop& p : layout.props()) {
            // Only a record of the prop for later code: mass is stored in it, but no rigid body is
            // added here.
            CityAnchors::Prop prop;
            GameObject* go = shapes.Empty("Prop" + std::to_string(k++), &group->transform(), p.spot.position);
            go->transform().SetLocalRotation(Quaternion::Euler(0, p.spot.yaw, 0));
            go->SetTag("Obstacle");
            prop.target = go;
            Vector3 size, trigger;
            Transform* t = &go->transform();
            // Each case must set size, trigger and mass, because both boxes after the switch are
            // built from them. The visible boxes need no colliders of their own.
            switch (p.kind) {
                case CityLayout::Prop::Kind::LampPost: {
                    // Covers the pole alone; the arm and the lamp head stick out of the collider.
                    size = {0.3f, 6, 0.3f};
                    trigger = {4, 5, 4};
                    prop.mass = 75;
                    shapes.Box("Pole", t, {0, 3, 0}, {0.2f, 6, 0.2f}, pole);
                    shapes.Box("Arm", t, {0, 5.9f, -0.9f}, {0.12f, 0.12f, 1.8f}, pole);
                    GameObject* head = shapes.Box("Lamp", t, {0, 5.8f, -1.7f}, {0.5f, 0.2f, 0.7f}, lampOn);
                    // The renderer is kept so the lamp can be given offLightMat when it is knocked
                    // out.
                    prop.lights.push_back(head->GetComponent<engine::MeshRenderer>());
                    for (int s = 0; s < 3; ++s) {
                        GameObject* bit =
                            shapes.Box("GlassBit", t, {0.2f * s - 0.2f, 0.05f, -1.7f + 0.3f * s},
                                       {0.2f, 0.05f, 0.15f}, lampOn);
                        // Three splinters lie ready on the ground around the lamp head's place,
                        // hidden until the lamp breaks.
                        bit->SetActive(false);
                        prop.pieces.push_back(bit);
                    }
                    break;
                }
                case CityLayout::Prop::Kind::Cone:
                    size = {0.45f, 0.75f, 0.45f};
                    trigger = {3, 2, 3};
                    prop.mass = 4;
                    shapes.Box("Cone", t, {0, 0.375f, 0}, {0.4f, 0.75f, 0.4f}, cone);
                    shapes.Box("Band", t, {0, 0.45f, 0}, {0.42f, 0.1f, 0.42f}, white);
                    break;
                case CityLayout::Prop::Kind::Barrier:
                    size = {2.2f, 1, 0.3f};
                    trigger = {4, 2, 3};
                    prop.mass = 30;
                    shapes.Box("Board", t, {0, 0.75f, 0}, {2.2f, 0.4f, 0.1f}, white);
                    for (float side : {-1.0f, 1.0f})
                        shapes.Box("Leg", t, {side * 0.9f, 0.3f, 0}, {0.1f, 0.6f, 0.3f}, cone);
                    break;
                case CityLayout::Prop::Kind::Hydrant:
                    size = {0.4f, 0.8f, 0.4f};
                    trigger = {3, 2, 3};
                    prop.mass = 60;
                    shapes.Box("Hydrant", t, {0, 0.4f, 0}, {0.35f, 0.8f, 0.35f}, hydrant);
                    break;
            }
            // The prop's own shape, off until the car comes near; the trigger round it wakes it.
            auto* solid = go->AddComponent<engine::BoxCollider>();
            // Raising each box by half its height stands it on the ground, as the prop's origin is
            // at its foot.
            solid->SetCenter({0, size.y / 2, 0});
            solid->SetSize(size);
            solid->SetEnabled(false);
            // The names are easy to mix up: interactiveCollider is the solid shape, switched off
            // here, and activeCollider below is the trigger, live from the start.
            prop.interactiveCollider = solid;
            // The trigger sits on a child without the Obstacle tag, so it can be told from the
            // prop itself and switched off separately.
            GameObject* zone = shapes.Empty("Trigger", t);
            prop.trigger = zone;
            prop.activeCollider = TriggerBox(*zone, {0, trigger.y / 2, 0}, trigger);
            a.props.push_back(prop);
        }
    }

    void Traffic() {
        GameObject* go = Group("Traffic");
        auto* traffic = go->AddComponent<engine::CityTraffic>();
        traffic->trafficCars = CarTemplates::TrafficPool(options.trafficDecorator);
        traffic->laneGraph = layout.graph();
        traffic->laneOffset = CityLayout::kLaneOffset;
        traffic->maxVehicles = options.trafficCars;
        // The distances must keep this order. Cars appear between 45 and 170 m away and go beyond
        // 230 m, and the 60 m between the last two keeps a new car from vanishing as soon as it
        // drives off a little.
        traffic->minSpawnDistance = 45;
        traffic->spawnRadius = 170;
        traffic->despawnRadius = 230;
        traffic->spawnsPerStep = 2;
        // Off until the city controller places the player's car.
        go->SetActive(false);
        a.traffic = traffic;
    }

    void CamerasAndEffects() {
        GameObject* sun = Group("Sun");
        sun->transform().SetLocalRotation(Quaternion::Euler(50, -30, 0));
        auto* light = sun->AddComponent<engine::Light>();
        light->SetType(engine::LightType::Directional);
        light->SetIntensity(1.1f);
        light->SetShadows(true);

        GameObject* cam = Group("GameCamera");
        cam->SetTag("MainCamera");
        // The first garage is the starting place. Garages() must have run by now, since front() on
        // an empty list is undefined.
        const engine::Transform* start = a.garaPos.front();
        // Seven metres behind the waiting car and 2.5 m above its spot, so the first frame already
        // looks at the right place in the city.
        cam->transform().SetPosition(start->position() - start->forward() * 7 + Vector3(0, 2.5f, 0));
        a.camGame = cam->AddComponent<engine::Camera>();
        a.camGame->SetClipPlanes(0.3f, 900);
        a.playerCamera = cam->AddComponent<engine::CarCamera>();
        // The car scene manager may not exist yet; the cameras are then left unregistered, but
        // still returned in the anchors.
        if (engine::CarSceneManager* cars = engine::CarSceneManager::Instance()) {
            cars->activePlayerCamera = a.playerCamera;
            cars->activeMainCamera = cam;
        }

        GameObject* vcam = Group("VirtualCamera");
        vcam->transform().SetPosition({0, 60, -120});
        vcam->transform().SetRotation(Quaternion::Euler(25, 0, 0));
        vcam->AddComponent<engine::Camera>()->SetDepth(1);
        vcam->SetActive(false);
        a.virtualCamera = vcam;

        // Post-processing: the effects other code drives, the two that switch on and off starting off.
        GameObject* post = Group("PostProcessing");
        // Effects get their full values here even when inactive, so switching one on takes no more
        // than SetActive(true). Lens distortion stays active, but at 0 it bends nothing until its
        // intensity is raised.
        auto profile = std::make_shared<engine::VolumeProfile>("CityProfile");
        profile->Add<engine::LensDistortion>()->SetIntensity(0);
        auto* chroma = profile->Add<engine::ChromaticAberration>();
        chroma->SetIntensity(0.7f);
        chroma->SetActive(false);
        auto* colour = profile->Add<engine::ColorAdjustments>();
        colour->SetPostExposure(0.5f);
        colour->SetSaturation(35);
        colour->SetActive(false);
        a.volume = post->AddComponent<engine::Volume>();
        a.volume->SetProfile(profile);
        // Bloom has a profile and volume of its own, so it can be switched by enabling the volume
        // without touching the effects above.
        auto bloomProfile = std::make_shared<engine::VolumeProfile>("CityBloom");
        auto* bloom = bloomProfile->Add<engine::Bloom>();
        bloom->SetIntensity(1.2f);
        bloom->SetThreshold(0.9f);
        GameObject* bloomGo = Group("Bloom");
        a.bloom = bloomGo->AddComponent<engine::Volume>();
        a.bloom->SetProfile(bloomProfile);
        a.bloom->SetPriority(1);
        a.bloom->SetEnabled(false);

        a.offLightMat = shapes.Material("LightOff", kLampOff);
    }

    void CutScenes() {
        GameObject* go = Group("CutScenes");
        a.timeline = go->AddComponent<engine::PlayableDirector>();
        a.timelineSignals = go->AddComponent<engine::SignalReceiver>();
        // The signal sits at the very end of the timeline. The three share one signal, so a
        // listener learns that a cut-scene is over but must know itself which one was playing.
        auto make = [](const char* name, float seconds) {
            auto t = std::make_shared<engine::TimelineAsset>(name, seconds);
            t->AddSignal(seconds, CityAnchors::kCutSceneDone);
            return t;
        };
        a.playableDemoCar = make("DemoCarFirstOpen", 6);
        a.playableDock = make("Dock", 8);
        a.playableWanted = make("PoliceWanted", 7);
        // The director, the receiver and the child added below stay inactive until this object is
        // switched on. The child's transform can still be read for its position.
        go->SetActive(false);
        a.policeCutscene = CarTemplates::PoliceCutsceneCar();
        GameObject* spot = shapes.Empty("PoliceCutscenePos", &go->transform(),
                                        {CityLayout::StreetLine(4) + 2, 0, CityLayout::StreetLine(4) - 20});
        a.policeCutscenePos = &spot->transform();
        a.character = DriverFigure::Template();
        a.itemLetter = LetterModels::ItemLetterTemplate();
    }
};

}  // namespace

// Runs the steps in an order that matters at two places: the root comes before everything, and
// Garages before CamerasAndEffects. The builder and its layout are gone on return, so the anchors
// are returned by value.
CityAnchors CityBuilder::Build(engine::Engine& engine, const Options& options) {
    CityBuild b(engine, options);
    b.a.root = engine.CreateGameObject("City");
    b.Ground();
    b.Roads();
    b.Buildings();
    b.Edges();
    b.Ramps();
    b.SpeedPads();
    b.Doors();
    b.Garages();
    b.PickUps();
    b.Props();
    b.Traffic();
    b.CamerasAndEffects();
    b.CutScenes();
    GameObject* dock = b.Group("DockZone");
    // Unlike most groups, this one is moved to its place, so the trigger box can keep a zero
    // centre.
    dock->transform().SetPosition(b.layout.dockZoneCentre());
    TriggerBox(*dock, {}, b.layout.dockZoneSize());
    b.a.dockZone = dock;
    return b.a;
}
