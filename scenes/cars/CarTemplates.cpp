/*
 * Turns car designs into prefabs that assemble a whole car on a root object from boxes, cylinders,
 * colliders, lights and effects. A factory at the bottom picks a design and returns a prefab whose
 * function sets the tag, calls one of the two large builders and fills a parts struct with handles
 * to the pieces. The parts then go onto a rig component, and an optional decorator receives them
 * last. Driven cars get catalogue stats on top of the design's tuning, while traffic cars slide on
 * a skid and the cut-scene car is drawn without physics. The prefabs keep pointers into the design
 * tables, so those tables must outlive them unchanged.
 */
#include "scenes/cars/CarTemplates.h"

#include <algorithm>
#include <memory>

#include "game/data/CarGameData.h"
#include "game/data/CarItemData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/nav/RouteLineDrawer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DetachablePart.h"
#include "platform/vehicle/WheelCollider.h"
#include "scenes/cars/CarDesign.h"
#include "scenes/cars/CarDesigns.h"
#include "scenes/cars/CarRig.h"
#include "scenes/cars/DriverFigure.h"
#include "scenes/cars/TrafficCarRig.h"
#include "scenes/shapes/ShapeBuilder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr Color kTyre{0.08f, 0.08f, 0.09f};
constexpr Color kRim{0.75f, 0.76f, 0.78f};
constexpr Color kDisc{0.45f, 0.45f, 0.47f};
constexpr Color kCalliper{0.75f, 0.1f, 0.1f};
constexpr Color kGlass{0.12f, 0.16f, 0.22f};
constexpr Color kTrim{0.15f, 0.15f, 0.16f};
// Brighter than the tail lamp colour below, because the brake lamps are drawn over the tail lamps
// and have to stand out when they appear.
constexpr Color kBrakeLamp{1.0f, 0.05f, 0.05f};
constexpr Color kTailLamp{0.55f, 0.05f, 0.05f};
constexpr Color kHeadLamp{1.0f, 0.97f, 0.85f};
constexpr Color kArrow{1.0f, 0.85f, 0.1f};
constexpr Color kPoliceWhite{0.96f, 0.96f, 0.96f};
constexpr Color kSirenRed{1.0f, 0.1f, 0.1f};
constexpr Color kSirenBlue{0.1f, 0.3f, 1.0f};

// Heights derived from a design.
float FloorY(const CarDesign& d) {
    // The underside of the body above the ground line. With the default design this is 0.34 + 0.16
    // = 0.50 m, and the hull, lamps, seat and bumpers are all placed from it.
    return d.wheelRadius + d.clearance;
}
// The top of the cabin, by default 0.50 + 0.55 + 0.50 = 1.55 m. A design with a cabin height of 0
// gets the top of its single box instead.
float RoofY(const CarDesign& d) {
    return FloorY(d) + d.bodyHeight + d.cabinHeight;
}

// A body material of the copy's own: the flat colour and the damage and decal switches the game's
// shaders read (off at first).
std::shared_ptr<engine::Material> BodyMaterial(ShapeBuilder& shapes, const std::string& name,
                                               const Color& c) {
    auto m = shapes.Material(name, c);
    m->SetFloat("_UseDecal", 0);
    m->SetFloat("_ColorMul", 1);
    return m;
}

// Adds one emitter turned about the vertical axis by yaw degrees: 0 faces the car's front, 180 its
// back. A rate of 0 gives no steady stream, as for the shards and explosions. The steady effects
// hold about rate times lifetime particles, for example 25 * 1.5 = 37.5 for the tyre smoke, so a
// cap of 64 leaves them room; raising either value means checking the cap.
engine::ParticleSystem* Effect(ShapeBuilder& shapes, const char* name, engine::Transform* parent,
                               const Vector3& at, float yaw, float rate, float lifetime, float speed) {
    GameObject* go = shapes.Empty(name, parent, at);
    go->transform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->simulation().rateOverTime = rate;
    ps->simulation().startLifetime = lifetime;
    ps->simulation().startSpeed = speed;
    ps->simulation().startSize = 0.4f;
    ps->SetMaxParticles(64);
    return ps;
}

// The drawn body: the lower box, the cabin and its window band, spoiler and roof bar. Returns the body
// renderer; cabin and glass come back through the pointers.
engine::MeshRenderer* DrawBody(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* parent,
                               const std::shared_ptr<engine::Material>& body, GameObject** cabinOut,
                               GameObject** glassOut) {
    const float floor = FloorY(d);
    // Boxes are placed by their centre, hence the half height: by default 0.50 + 0.275 = 0.775 m.
    // Chassis repeats this centre and size for the collider, so a change here has to be made there
    // too.
    GameObject* lower =
        shapes.Box("Body", parent, {0, floor + d.bodyHeight / 2, 0}, {d.width, d.bodyHeight, d.length}, body);
    auto glassMat = shapes.Material("Glass", kGlass);
    GameObject* cabin = nullptr;
    GameObject* glass = nullptr;
    // Both sizes must be positive for a separate cabin. CabinCollider makes the opposite test, so
    // the drawn roof and the solid one appear together.
    if (d.cabinLength > 0 && d.cabinHeight > 0) {
        const Vector3 c{0, floor + d.bodyHeight + d.cabinHeight / 2, d.cabinOffset};
        cabin = shapes.Box("Cabin", parent, c, {d.width * 0.86f, d.cabinHeight, d.cabinLength}, body);
        // Shares the cabin's centre but is slightly wider and longer, so the glass shows through
        // the cabin's faces instead of being buried: at a width of 1.8 m it stands out 9 mm on
        // either side. At 62% of the height it leaves body colour above and below the windows.
        glass = shapes.Box("Glass", parent, c,
                           {d.width * 0.87f, d.cabinHeight * 0.62f, d.cabinLength * 1.02f}, glassMat);
    } else {
        // A van: the windows are a band round the top of the one box, the windscreen at the front.
        const float top = floor + d.bodyHeight;
        // The one box stands in for the cabin, so callers get a valid object and the roof bar test
        // below can tell that there is no separate roof.
        cabin = lower;
        glass = shapes.Box("Glass", parent, {0, top - 0.3f, d.length * 0.3f},
                           {d.width * 1.01f, 0.4f, d.length * 0.38f}, glassMat);
    }
    if (d.spoiler) {
        auto trim = shapes.Material("Trim", kTrim);
        const float y = floor + d.bodyHeight + 0.18f;
        shapes.Box("Spoiler", parent, {0, y, -d.length / 2 + 0.2f}, {d.width * 0.9f, 0.05f, 0.3f}, body);
        shapes.Box("SpoilerStand", parent, {0, y - 0.09f, -d.length / 2 + 0.22f}, {0.5f, 0.16f, 0.1f}, trim);
    }
    // A design without a cabin of its own gets no roof bar, even with the flag set.
    if (d.roofBar && cabin != lower) {
        auto trim = shapes.Material("Trim", kTrim);
        shapes.Box("RoofBar", parent, {0, RoofY(d) + 0.06f, d.cabinOffset}, {d.width * 0.7f, 0.1f, 0.25f},
                   trim);
    }
    *cabinOut = cabin;
    *glassOut = glass;
    // The lower box stands for the whole body. The cabin was given the same material, so colour
    // and decal settings are meant to go through that one material.
    return lower->GetComponent<engine::MeshRenderer>();
}

// The four drawn wheels of a design under parent (no colliders). Fills wheel parts when asked.
void DrawWheels(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* parent,
                std::vector<CarParts::Wheel>* parts, std::vector<GameObject*>* objects) {
    // The order front left, front right, rear left, rear right is a contract: MakeWheelColliders
    // takes the first two as the front axle, and CarParts lists its wheels the same way.
    const struct {
        const char* name;
        float side, end;
    } spots[] = {{"Wheel_FL", -1, 1}, {"Wheel_FR", 1, 1}, {"Wheel_RL", -1, -1}, {"Wheel_RR", 1, -1}};
    auto tyre = shapes.Material("Tyre", kTyre);
    auto rim = shapes.Material("Rim", kRim);
    auto disc = shapes.Material("Disc", kDisc);
    auto calliper = shapes.Material("Calliper", kCalliper);
    for (const auto& s : spots) {
        // The hub sits one radius above the ground, so the tyre just touches it. The default front
        // left wheel lands at x = -1.56 / 2 = -0.78, y = 0.34, z = 2.6 / 2 = 1.3.
        GameObject* w =
            shapes.Empty(s.name, parent, {s.side * d.track / 2, d.wheelRadius, s.end * d.wheelBase / 2});
        // Shifts the rim away from the car. With the default width the rim's outer face lies at
        // 0.02 + 0.14 = 0.16 m from the hub against the tyre's 0.13 m, so it shows outside, while
        // its inner face at 0.12 m stays within the tyre.
        const float out = s.side * 0.02f;
        GameObject* t = shapes.Cylinder("Tire", &w->transform(), {}, d.wheelRadius * 2, d.wheelWidth, tyre);
        GameObject* r = shapes.Cylinder("Rim", &w->transform(), {out, 0, 0}, d.wheelRadius * 1.25f,
                                        d.wheelWidth + 0.02f, rim);
        // The minus sign moves the disc, and the calliper after it, towards the car's middle, the
        // opposite way to the rim.
        GameObject* b = shapes.Cylinder("DishBrake", &w->transform(), {-s.side * d.wheelWidth * 0.3f, 0, 0},
                                        d.wheelRadius * 1.1f, 0.03f, disc);
        GameObject* c =
            shapes.Box("Brake", &w->transform(), {-s.side * d.wheelWidth * 0.35f, d.wheelRadius * 0.4f, 0},
                       {0.06f, 0.12f, 0.16f}, calliper);
        if (parts) {
            // The collider handle stays empty here. MakeWheelColliders fills it later through the
            // same index, which works because parts and objects grow together in this loop.
            CarParts::Wheel wp;
            wp.tire = t->GetComponent<engine::MeshRenderer>();
            wp.rim = r->GetComponent<engine::MeshRenderer>();
            wp.rimMesh = r->GetComponent<engine::MeshFilter>();
            wp.dishBrake = b->GetComponent<engine::MeshRenderer>();
            wp.brake = c->GetComponent<engine::MeshRenderer>();
            parts->push_back(wp);
        }
        if (objects) objects->push_back(w);
    }
}

// Wheel colliders on wheel objects (front steers; rear drives and handbrakes; high riders drive all four).
void MakeWheelColliders(const CarDesign& d, const std::vector<GameObject*>& wheels,
                        std::vector<CarParts::Wheel>* parts) {
    // Expects the wheels in the order DrawWheels uses. When parts is given it must already have an
    // entry for each wheel, since it is indexed without a check.
    const bool allWheel = d.style == CarStyle::Suv || d.style == CarStyle::Pickup;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const bool front = i < 2;
        auto* wc = wheels[i]->AddComponent<engine::WheelCollider>();
        wc->radius = d.wheelRadius;
        wc->suspensionStiffness = d.suspensionStiffness;
        wc->grip = d.grip;
        wc->canSteer = front;
        // A sedan powers wheels 2 and 3 only; an SUV or pickup powers all four. Steering stays
        // with the front pair and the handbrake with the rear pair in both cases.
        wc->canPower = !front || allWheel;
        wc->canHandbrake = !front;
        if (parts) (*parts)[i].collider = wc;
    }
}

// The chassis: body, centre of mass low between the axles, the hull box as the body's solid shape.
engine::Rigidbody* Chassis(GameObject& root, const CarDesign& d) {
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(d.mass);
    // By default 0.34 + 0.2 = 0.54 m up, just above the body's floor and well below the hull's
    // centre at 0.775 m. The low point keeps the car from tipping over in turns; raising it makes
    // rolls more likely.
    rb->SetCenterOfMass({0, d.wheelRadius + 0.2f, 0});
    auto* hull = root.AddComponent<engine::BoxCollider>();
    hull->SetCenter({0, FloorY(d) + d.bodyHeight / 2, 0});
    hull->SetSize({d.width, d.bodyHeight, d.length});
    return rb;
}

// The cabin's solid shape, so roofs collide as they look. It carries the car's tag, so a trigger that hears
// of the car through it sees the car's tag.
void CabinCollider(ShapeBuilder& shapes, const CarDesign& d, GameObject& root) {
    // A single-box body is already covered by the hull, so it needs no second shape.
    if (d.cabinLength <= 0 || d.cabinHeight <= 0) return;
    GameObject* go = shapes.Empty("CabinShape", &root.transform(),
                                  {0, FloorY(d) + d.bodyHeight + d.cabinHeight / 2, d.cabinOffset});
    go->AddComponent<engine::BoxCollider>()->SetSize({d.width * 0.86f, d.cabinHeight, d.cabinLength});
    // Copies the tag as it is at this moment, so the root must be tagged before the car is built.
    // SetCarTag later finds this child by comparing its tag with the root's.
    go->SetTag(root.tag());
}

// A piece that comes loose and breaks off: drawn, solid, detachable.
engine::DetachablePart* Detachable(ShapeBuilder& shapes, const char* name, engine::Transform* parent,
                                   const Vector3& at, const Vector3& size,
                                   const std::shared_ptr<engine::Material>& mat) {
    // The final argument asks for a solid box, unlike the purely drawn boxes elsewhere, so that
    // the piece can collide once it is loose.
    GameObject* go = shapes.Box(name, parent, at, size, mat, true);
    auto* part = go->AddComponent<engine::DetachablePart>();
    part->mass = 12;
    return part;
}

// Makes a new controller on each call, so no two copies share one. The state takes its name from
// the class constant, which code that plays the state can use as well.
std::shared_ptr<engine::AnimatorController> CamWinController() {
    auto c = std::make_shared<engine::AnimatorController>("CamWin");
    c->AddState({CarTemplates::kCamWinState, 4.0f, true, 1});
    return c;
}

// The bank-chase police car's white doors and roof sirens.
void AddPoliceLivery(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t) {
    auto white = shapes.Material("PoliceWhite", kPoliceWhite);
    // One box right through the car serves as both doors: at 1.01 times the body's width it shows
    // as a thin white panel on either side. It covers the middle 60% of the height, leaving body
    // colour above and below.
    shapes.Box("Doors", t, {0, FloorY(d) + d.bodyHeight * 0.5f, d.cabinOffset},
               {d.width * 1.01f, d.bodyHeight * 0.6f, d.cabinLength * 0.9f}, white);
    // The two sirens are 0.45 m wide with centres 0.25 m off the middle, so each starts 0.025 m
    // out and a gap of 5 cm divides red from blue.
    shapes.Box("SirenRed", t, {-0.25f, RoofY(d) + 0.08f, d.cabinOffset}, {0.45f, 0.14f, 0.22f},
               shapes.Material("SirenRed", kSirenRed));
    shapes.Box("SirenBlue", t, {0.25f, RoofY(d) + 0.08f, d.cabinOffset}, {0.45f, 0.14f, 0.22f},
               shapes.Material("SirenBlue", kSirenBlue));
}

// Lamps: tail lamps always drawn, the brake lamps over them only while braking, and the head lamps' lights.
void AddLamps(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t, CarParts& parts) {
    const float lampY = FloorY(d) + d.bodyHeight * 0.7f;
    // Lamp centres lie 1 cm outside the body's ends. A lamp 4 cm deep therefore sinks 1 cm into
    // the body and stands 3 cm out of it.
    const float back = -d.length / 2 - 0.01f, front = d.length / 2 + 0.01f;
    auto tail = shapes.Material("TailLamp", kTailLamp);
    auto head = shapes.Material("HeadLamp", kHeadLamp);
    // Left comes before right, which fixes the order of the head light handles in the parts.
    for (float side : {-1.0f, 1.0f}) {
        shapes.Box(side < 0 ? "TailLamp_L" : "TailLamp_R", t, {side * d.width * 0.36f, lampY, back},
                   {0.3f, 0.12f, 0.04f}, tail);
        GameObject* lamp = shapes.Box(side < 0 ? "HeadLight_L" : "HeadLight_R", t,
                                      {side * d.width * 0.36f, lampY, front}, {0.3f, 0.12f, 0.04f}, head);
        // Aimed a little down, so that the beams' pools lie on the road ahead.
        lamp->transform().SetLocalEulerAngles({6, 0, 0});
        auto* light = lamp->AddComponent<engine::Light>();
        light->SetType(engine::LightType::Spot);
        light->SetRange(40);
        light->SetSpotAngle(50);
        light->SetColor(kHeadLamp);
        light->SetEnabled(false);  // until the car's beams switch them on
        parts.headLights.emplace_back(light);
    }
    // Both brake lamps hang under one object, so a single switch shows or hides them. They are a
    // little larger than the tail lamps and reach 5 mm further back, which lets them cover the
    // tail lamps without flickering against them.
    GameObject* brake = shapes.Empty(CarTemplates::kBrakeLight, t);
    auto brakeMat = shapes.Material("BrakeLamp", kBrakeLamp);
    for (float side : {-1.0f, 1.0f})
        shapes.Box(side < 0 ? "BrakeLamp_L" : "BrakeLamp_R", &brake->transform(),
                   {side * d.width * 0.36f, lampY, back - 0.01f}, {0.32f, 0.14f, 0.03f}, brakeMat);
    brake->SetActive(false);
    parts.brakeLight = brake;
}

// The driver sits on the left, a little ahead of the cabin's middle. The figure cannot bend, so the
// seat scales it to the room under the roof: a full-size figure would stand head and chest through it.
void AddSeat(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t, CarParts& parts) {
    const float seatY = FloorY(d) + 0.15f;
    parts.charPos = shapes.Empty(CarTemplates::kSeat, t, {-d.width * 0.2f, seatY, d.cabinOffset + 0.15f});
    // The room is the height from the seat to 5 cm below the roof, by default 1.55 - 0.05 - 0.65 =
    // 0.85 m. If the tallest figure were 1.7 m, the scale would be 0.5. The cap at 1 keeps a roomy
    // cabin from enlarging the driver.
    const float fit = std::min(1.0f, (RoofY(d) - 0.05f - seatY) / DriverFigure::kTallest);
    parts.charPos->transform().SetLocalScale({fit, fit, fit});
}

// Nitro flames from the exhausts, pointing backwards.
void AddNitroFlames(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t, CarParts& parts) {
    // The left flame is added first, matching the order CarParts gives for the exhausts.
    for (float side : {-1.0f, 1.0f})
        parts.nitros.emplace_back(Effect(shapes, side < 0 ? "Nitro_L" : "Nitro_R", t,
                                         {side * d.width * 0.25f, FloorY(d) + 0.1f, -d.length / 2 - 0.05f},
                                         180, 60, 0.25f, 6));
}

// The win camera circles the car: in front, to the side, looking back at it.
void AddWinCamera(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t, CarParts& parts) {
    GameObject* cam = shapes.Empty(CarTemplates::kCamWin, t, {2.8f, 1.5f, d.length / 2 + 3.5f});
    // A yaw of 215 looks back and to the left, and the pitch of 10 looks slightly down. On a 4.4 m
    // car the camera stands at x = 2.8, z = 5.7, and its line of sight crosses the car's middle
    // line near z = 1.7, behind the nose at 2.2. Moving the camera means working out the yaw
    // again.
    cam->transform().SetLocalRotation(engine::Quaternion::Euler(10, 215, 0));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetFieldOfView(45);
    auto* anim = cam->AddComponent<engine::Animator>();
    anim->SetController(CamWinController());
    // The object starts hidden so that the camera does not take part in normal driving. Whoever
    // uses the animator handle has to activate the object first.
    cam->SetActive(false);
    parts.camWin = anim;
}

// The arrow above the roof that points to a challenge's target: low enough that the follow camera, higher
// than it, sees it over the car rather than up under the HUD's counters along the top.
void AddDirectionArrow(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t, CarParts& parts) {
    GameObject* arrow = shapes.Empty(CarTemplates::kDirectionArrow, t, {0, RoofY(d) + 0.5f, 0});
    auto arrowMat = shapes.Material("Arrow", kArrow);
    shapes.Box("Shaft", &arrow->transform(), {0, 0, -0.2f}, {0.25f, 0.12f, 1.0f}, arrowMat);
    // A square turned by 45 degrees makes the arrowhead: its corner reaches 0.35 + 0.39 = 0.74 m
    // forward, past the shaft's end at 0.3 m. The arrow therefore points along its own +z, the
    // axis to aim at a target.
    GameObject* tip = shapes.Box("Tip", &arrow->transform(), {0, 0, 0.35f}, {0.55f, 0.12f, 0.55f}, arrowMat);
    tip->transform().SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
    arrow->SetActive(false);
    parts.directionArrow = arrow;
}

// The pieces that break off in stages: front bumper, rear bumper, bonnet (in the body's colour).
void AddBreakableParts(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t,
                       const std::shared_ptr<engine::Material>& body, CarParts& parts) {
    // The parts are added in the order front bumper, rear bumper, bonnet. Code that goes by index
    // depends on it, so a new piece belongs at the end.
    auto trim = shapes.Material("Trim", kTrim);
    const float bumperY = FloorY(d) + 0.12f;
    // The offset of 0.08 m is half the bumper's depth, so its inner face lies flush with the end
    // of the body.
    parts.detachParts.emplace_back(Detachable(shapes, "BumperFront", t, {0, bumperY, d.length / 2 + 0.08f},
                                              {d.width * 0.96f, 0.22f, 0.16f}, trim));
    parts.detachParts.emplace_back(Detachable(shapes, "BumperRear", t, {0, bumperY, -d.length / 2 - 0.08f},
                                              {d.width * 0.96f, 0.22f, 0.16f}, trim));
    // Takes the body's material rather than the trim, so the bonnet is drawn like the rest of the
    // body. It covers 0.18 to 0.46 of the car's length ahead of the centre.
    parts.detachParts.emplace_back(Detachable(shapes, "Bonnet", t,
                                              {0, FloorY(d) + d.bodyHeight + 0.03f, d.length * 0.32f},
                                              {d.width * 0.9f, 0.05f, d.length * 0.28f}, body));
}

// The damage and tyre effects: glass shards, the explosion, the fire, the tyre smoke.
void AddEffects(ShapeBuilder& shapes, const CarDesign& d, engine::Transform* t, CarParts& parts) {
    const float cabinY = FloorY(d) + d.bodyHeight + d.cabinHeight / 2;
    // Yaws of -90 and 90 turn the two emitters outwards from their own sides. With no rate and no
    // burst set, the shards need an explicit trigger.
    parts.glassPar.emplace_back(
        Effect(shapes, "GlassShards_L", t, {-d.width / 2, cabinY, d.cabinOffset}, -90, 0, 0.8f, 3));
    parts.glassPar.emplace_back(
        Effect(shapes, "GlassShards_R", t, {d.width / 2, cabinY, d.cabinOffset}, 90, 0, 0.8f, 3));
    parts.exploVFX = Effect(shapes, "Explosion", t, {0, FloorY(d) + d.bodyHeight, 0}, 0, 0, 1.2f, 8);
    parts.exploVFX->SetBursts({{0, 40, 1, 0.01f}});
    parts.fireVFX =
        Effect(shapes, "Fire", t, {0, FloorY(d) + d.bodyHeight + 0.1f, d.length * 0.3f}, 0, 30, 0.8f, 1.5f);
    // Starts just above the ground at the rear axle and streams backwards.
    parts.smoke = Effect(shapes, "TyreSmoke", t, {0, 0.1f, -d.wheelBase / 2}, 180, 25, 1.5f, 1);
}

// The route line drawn to a suggested destination.
void AddRouteLine(GameObject& root, CarParts& parts) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    // Equal values for both ends of the line, here and in the colours below, keep it from tapering
    // or fading along its way.
    line->SetWidth(1.2f, 1.2f);
    line->SetColors({0.2f, 0.8f, 1.0f, 0.85f}, {0.2f, 0.8f, 1.0f, 0.85f});
    parts.routeLine = root.AddComponent<engine::RouteLineDrawer>();
}

// Everything of a driven car (player and bank-chase police), filling parts.
void BuildDrivenCar(GameObject& root, const CarDesign& d, const Color& color, CarParts& parts,
                    bool policeLivery) {
    // The order of steps matters: the caller has tagged the root, the wheels are drawn before
    // their colliders are added, and the lamps exist before the controller takes their lights. The
    // caller applies the catalogue stats afterwards, since the controller is created here.
    ShapeBuilder shapes(root.engine());
    engine::Transform* t = &root.transform();
    parts.root = &root;
    parts.body = Chassis(root, d);
    CabinCollider(shapes, d, root);

    auto body = BodyMaterial(shapes, "CarBody", color);
    GameObject* cabin = nullptr;
    GameObject* glass = nullptr;
    parts.bodyMesh = DrawBody(shapes, d, t, body, &cabin, &glass);
    parts.cabin = cabin;
    parts.glass = glass;
    if (policeLivery) AddPoliceLivery(shapes, d, t);

    // Filled side by side with parts.wheels, so index i means the same wheel in both lists.
    std::vector<GameObject*> wheelObjects;
    DrawWheels(shapes, d, t, &parts.wheels, &wheelObjects);
    MakeWheelColliders(d, wheelObjects, &parts.wheels);

    AddLamps(shapes, d, t, parts);
    AddSeat(shapes, d, t, parts);
    AddNitroFlames(shapes, d, t, parts);
    AddWinCamera(shapes, d, t, parts);
    AddDirectionArrow(shapes, d, t, parts);
    AddBreakableParts(shapes, d, t, body, parts);
    AddEffects(shapes, d, t, parts);
    AddRouteLine(root, parts);

    auto* car = root.AddComponent<engine::CarController>();
    parts.controller = car;
    // Copies the list, so it has to come after AddLamps; taken earlier it would be empty.
    car->headLights = parts.headLights;
    CarTemplates::ApplyTuning(*car, d);
}

// Returns nullptr for an id outside the table, which PlayerCar turns into an empty prefab.
const CarDesign* PlayerDesign(int id) {
    const auto& designs = CarDesigns::PlayerCars();
    if (id < 0 || id >= static_cast<int>(designs.size())) return nullptr;
    return &designs[id];
}

// A traffic car of a design; with police, the police look and driven wheels too.
void BuildTrafficCar(GameObject& root, const CarDesign& d, const CarDesign* police, float cruise,
                     TrafficCarParts& parts) {
    ShapeBuilder shapes(root.engine());
    engine::Transform* t = &root.transform();
    // Has to come before CabinCollider, which copies the root's tag.
    root.SetTag(CarTemplates::kTrafficTag);
    parts.root = &root;
    // The design that sizes the chassis: the police look's when there is one, so both looks fit it.
    const CarDesign& frame = police ? *police : d;
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(frame.mass);
    rb->SetCenterOfMass({0, frame.wheelRadius + 0.2f, 0});
    parts.body = rb;
    auto* hull = root.AddComponent<engine::BoxCollider>();
    hull->SetCenter({0, FloorY(frame) + frame.bodyHeight / 2, 0});
    hull->SetSize({frame.width, frame.bodyHeight, frame.length});
    CabinCollider(shapes, frame, root);

    GameObject* normal = shapes.Empty("Normal", t);
    GameObject* cabin = nullptr;
    GameObject* glass = nullptr;
    // Police-flagged cars look ordinary in the police car's frame: its size, the civilian colour.
    parts.bodyMesh = DrawBody(shapes, frame, &normal->transform(),
                              BodyMaterial(shapes, "TrafficBody", d.color), &cabin, &glass);
    parts.normalModel = normal;
    parts.glass = glass;

    GameObject* wheels = shapes.Empty("WheelsNormal", t);
    // Drawn wheels only: with both lists null no colliders are made, because ordinary traffic
    // rests on the skid below.
    DrawWheels(shapes, frame, &wheels->transform(), nullptr, nullptr);
    // The skid the traffic slides the car on: from the ground to the body's floor, nearly frictionless.
    GameObject* skid = shapes.Empty("Skid", &wheels->transform(), {0, FloorY(frame) / 2, 0});
    // SetCarTag looks one level below WheelsNormal for this tag, so the skid changes along with
    // the car.
    skid->SetTag(CarTemplates::kTrafficTag);
    auto* skidBox = skid->AddComponent<engine::BoxCollider>();
    // As high as the gap under the body and centred at half of it, so by default it spans 0 to
    // 0.50 m. At 90% of the body's width and length it stays inside the outline.
    skidBox->SetSize({frame.width * 0.9f, FloorY(frame), frame.length * 0.9f});
    skidBox->SetFriction(0.05f);
    parts.wheelNormal = wheels;

    const float midY = FloorY(frame) + frame.bodyHeight;
    parts.parGlass = Effect(shapes, "GlassShards", t, {0, midY, 0}, 0, 0, 0.8f, 3);
    parts.parSmoke = Effect(shapes, "Smoke", t, {0, midY, frame.length * 0.3f}, 0, 15, 2, 1);
    parts.parExplo = Effect(shapes, "Explosion", t, {0, midY, 0}, 0, 0, 1.2f, 8);
    parts.parExplo->SetBursts({{0, 40, 1, 0.01f}});

    auto* tc = root.AddComponent<engine::TrafficCar>();
    tc->cruiseSpeed = cruise;
    parts.traffic = tc;

    // A civilian car ends here, so the police handles, the controller and the AI in its parts stay
    // empty.
    if (!police) return;
    tc->isPolice = true;
    // The second look is built at once and hidden, so becoming a police car means switching
    // objects rather than building them. It uses the same frame as the ordinary look and fits the
    // same hull.
    GameObject* look = shapes.Empty("Police", t);
    GameObject* pCabin = nullptr;
    GameObject* pGlass = nullptr;
    parts.bodyMeshPolice = DrawBody(shapes, frame, &look->transform(),
                                    BodyMaterial(shapes, "PoliceBody", police->color), &pCabin, &pGlass);
    parts.glassPolice = pGlass;
    auto white = shapes.Material("PoliceWhite", kPoliceWhite);
    // The door panel is at least 1.2 m long, so a short or missing cabin still gets visible doors:
    // a cabin of 1.0 m would give 0.9 and is raised to 1.2, while 2.0 m gives 1.8.
    shapes.Box("Doors", &look->transform(), {0, FloorY(frame) + frame.bodyHeight * 0.5f, frame.cabinOffset},
               {frame.width * 1.01f, frame.bodyHeight * 0.6f, std::max(1.2f, frame.cabinLength * 0.9f)},
               white);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* lamp = shapes.Box(
            side < 0 ? "SirenRed" : "SirenBlue", &look->transform(),
            {side * 0.25f, RoofY(frame) + 0.08f, frame.cabinOffset}, {0.45f, 0.14f, 0.22f},
            shapes.Material(side < 0 ? "SirenRed" : "SirenBlue", side < 0 ? kSirenRed : kSirenBlue));
        // Red on the left is stored first, then blue on the right, so code that flashes them can
        // tell them apart by index.
        parts.sirens.emplace_back(lamp->GetComponent<engine::MeshRenderer>());
    }
    look->SetActive(false);
    parts.policeModel = look;

    GameObject* policeWheels = shapes.Empty("WheelsPolice", t);
    DrawWheels(shapes, frame, &policeWheels->transform(), nullptr, nullptr);
    policeWheels->SetActive(false);
    parts.wheelPolice = policeWheels;

    // The wheel colliders the controller drives once the car chases; hidden, so the controller finds none
    // while the car is ordinary traffic.
    GameObject* driven = shapes.Empty("WheelsDriven", t);
    std::vector<GameObject*> spots;
    const char* names[] = {"Collider_FL", "Collider_FR", "Collider_RL", "Collider_RR"};
    // Read column by column, the signs give front left, front right, rear left, rear right, the
    // order MakeWheelColliders relies on for steering and drive.
    const float sx[] = {-1, 1, -1, 1}, sz[] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i)
        spots.push_back(
            shapes.Empty(names[i], &driven->transform(),
                         {sx[i] * frame.track / 2, frame.wheelRadius, sz[i] * frame.wheelBase / 2}));
    MakeWheelColliders(frame, spots, nullptr);
    driven->SetActive(false);
    parts.wheelDriven = driven;

    auto* car = root.AddComponent<engine::CarController>();
    CarTemplates::ApplyTuning(*car, frame);
    // Two switches hold the controller back: the component is disabled and control is off. A chase
    // needs both turned on, together with the AI below and the hidden driven wheels.
    car->canControl = false;
    car->SetEnabled(false);
    parts.carController = car;
    auto* ai = root.AddComponent<engine::AICarController>();
    ai->mode = engine::AICarController::Mode::ChaseTarget;
    ai->SetEnabled(false);
    parts.aiCarController = ai;
}

// Cruise speeds of the civilian cars, km/h: vans and pickups slower, coupes quicker.
float CruiseOf(const CarDesign& d) {
    // Hatches, sedans, SUVs, muscle cars and supercars fall to the default of 42, the same speed
    // PoliceTrafficCar passes for its cars.
    switch (d.style) {
        case CarStyle::Van:
        case CarStyle::Pickup:
            return 36;
        case CarStyle::Coupe:
            return 48;
        default:
            return 42;
    }
}

}  // namespace

void CarTemplates::SetCarTag(engine::GameObject& car, const std::string& tag) {
    // A child is retagged only if it carries the car's former tag, so pieces tagged for another
    // purpose keep theirs. The former tag is held as a copy for the comparisons.
    const std::string old = car.tag();
    for (engine::Transform* t : car.transform().children())
        if (t->gameObject().tag() == old) t->gameObject().SetTag(tag);
    // The skid sits one level deeper than the children handled above. Driven cars have no such
    // group, so the search finds nothing there and the step is skipped.
    for (const char* group : {"WheelsNormal"})
        if (engine::Transform* g = car.transform().Find(group))
            for (engine::Transform* t : g->children())
                if (t->gameObject().tag() == old) t->gameObject().SetTag(tag);
    car.SetTag(tag);
}

void CarTemplates::ApplyBaseStats(engine::CarController& car, const CarItemData& record) {
    // Scales catalogue numbers to controller values: a speed of 400 gives a maxspeed of 200, a
    // handling of 80 gives strengths of 0.8, and a nitro of 30 gives a using time of 5.
    car.maxspeed = 0.5f * record.speed;
    car.maxEngineTorque = record.accel;
    car.ESPStrength = record.handling / 100.0f;
    car.TCSStrength = record.handling / 100.0f;
    car.nitroUsingTime = record.nitro / 6.0f;
}

void CarTemplates::ApplyTuning(engine::CarController& car, const CarDesign& d) {
    // Writes none of the fields that ApplyBaseStats sets, so the two may run in either order. The
    // design's mass, grip and suspension are not handled here; they are set where the body and
    // wheel colliders are made.
    car.brakeTorque = d.brakeTorque;
    car.steerAngle = d.steerAngle;
    car.highSpeedSteerAngle = d.highSpeedSteerAngle;
    car.downforce = d.downforce;
    car.NoSConsumption = d.NoSConsumption;
}

engine::Prefab CarTemplates::PlayerCar(const CarItemData& record, CarDecorator decorate) {
    const CarDesign* design = PlayerDesign(record.id);
    if (!design) return {};
    // The record is captured by value, so later changes to the catalogue do not reach this prefab,
    // whereas the design is held by pointer.
    return engine::Prefab(design->name, [design, record, decorate](GameObject& root) {
        CarParts parts;
        parts.id = record.id;
        root.SetTag(kPlayerTag);
        BuildDrivenCar(root, *design, design->color, parts, false);
        ApplyBaseStats(*parts.controller, record);
        // The rig gets its own copy before the decorator runs. The decorator can therefore already
        // find the rig on the car, but handles it replaces in its own parts do not show up there.
        root.AddComponent<CarRig>()->parts = parts;
        if (decorate) decorate(root, parts);
    });
}

engine::Prefab CarTemplates::ByResourceName(const CarGameData& catalogue, const std::string& itemObject,
                                            CarDecorator decorate) {
    // The first record with the name wins. An unknown name gives an empty prefab, as does a known
    // one whose id has no design.
    for (const CarItemData& record : catalogue.playerCar)
        if (record.itemObject == itemObject) return PlayerCar(record, std::move(decorate));
    return {};
}

std::vector<engine::Prefab> CarTemplates::PlayerCars(const CarGameData& catalogue, CarDecorator decorate) {
    std::vector<engine::Prefab> out;
    // One entry per record in catalogue order, so the index is the position in the catalogue, not
    // necessarily the car id. A record without a design leaves an empty prefab in its place and
    // keeps the later positions intact.
    for (const CarItemData& record : catalogue.playerCar) out.push_back(PlayerCar(record, decorate));
    return out;
}

int CarTemplates::TrafficCarCount() {
    return static_cast<int>(CarDesigns::TrafficCars().size());
}

engine::Prefab CarTemplates::TrafficCar(int index, TrafficDecorator decorate) {
    const auto& designs = CarDesigns::TrafficCars();
    if (index < 0 || index >= static_cast<int>(designs.size())) return {};
    const CarDesign* d = &designs[index];
    return engine::Prefab(d->name, [d, decorate](GameObject& root) {
        TrafficCarParts parts;
        BuildTrafficCar(root, *d, nullptr, CruiseOf(*d), parts);
        root.AddComponent<TrafficCarRig>()->parts = parts;
        if (decorate) decorate(root, parts);
    });
}

engine::Prefab CarTemplates::PoliceTrafficCar(int look, TrafficDecorator decorate) {
    // Only the first two police designs may be used as traffic; index 2 belongs to PoliceChaseCar.
    if (look < 0 || look > 1) return {};
    const CarDesign* police = &CarDesigns::PoliceCars()[look];
    // The ordinary look of a police-flagged car: a plain civilian colour on the police car's frame.
    const CarDesign* civilian = &CarDesigns::TrafficCars()[look == 0 ? 1 : 3];
    return engine::Prefab(police->name, [police, civilian, decorate](GameObject& root) {
        TrafficCarParts parts;
        BuildTrafficCar(root, *civilian, police, 42, parts);
        root.AddComponent<TrafficCarRig>()->parts = parts;
        if (decorate) decorate(root, parts);
    });
}

std::vector<engine::Prefab> CarTemplates::TrafficPool(TrafficDecorator decorate) {
    std::vector<engine::Prefab> out;
    // Civilian cars come first, so an index below TrafficCarCount means the same car here as in
    // TrafficCar, and the two police looks take the last two places.
    for (int i = 0; i < TrafficCarCount(); ++i) out.push_back(TrafficCar(i, decorate));
    // Eight civilian kinds and two police ones: one pick in five is a police car.
    out.push_back(PoliceTrafficCar(0, decorate));
    out.push_back(PoliceTrafficCar(1, decorate));
    return out;
}

engine::Prefab CarTemplates::PoliceChaseCar(const CarItemData& record, CarDecorator decorate) {
    // The look and chassis come from the interceptor design, while the record supplies only the id
    // and the driving stats.
    const CarDesign* d = &CarDesigns::PoliceCars()[2];
    return engine::Prefab(d->name, [d, record, decorate](GameObject& root) {
        CarParts parts;
        parts.id = record.id;
        root.SetTag(kPoliceTag);
        BuildDrivenCar(root, *d, d->color, parts, true);
        ApplyBaseStats(*parts.controller, record);
        // Player control is off and the AI added below is left enabled, so unlike police in
        // traffic this car is set to chase from the start.
        parts.controller->canControl = false;
        auto* ai = root.AddComponent<engine::AICarController>();
        ai->mode = engine::AICarController::Mode::ChaseTarget;
        root.AddComponent<CarRig>()->parts = parts;
        if (decorate) decorate(root, parts);
    });
}

engine::Prefab CarTemplates::PoliceCutsceneCar() {
    const CarDesign* d = &CarDesigns::PoliceCars()[0];
    return engine::Prefab("PoliceCutscene", [d](GameObject& root) {
        ShapeBuilder shapes(root.engine());
        engine::Transform* t = &root.transform();
        // DrawBody writes through both pointers without a check, so they must be supplied even
        // though the results are not used here.
        GameObject* cabin = nullptr;
        GameObject* glass = nullptr;
        DrawBody(shapes, *d, t, BodyMaterial(shapes, "PoliceBody", d->color), &cabin, &glass);
        shapes.Box("Doors", t, {0, FloorY(*d) + d->bodyHeight * 0.5f, d->cabinOffset},
                   {d->width * 1.01f, d->bodyHeight * 0.6f, d->cabinLength * 0.9f},
                   shapes.Material("PoliceWhite", kPoliceWhite));
        shapes.Box("SirenRed", t, {-0.25f, RoofY(*d) + 0.08f, d->cabinOffset}, {0.45f, 0.14f, 0.22f},
                   shapes.Material("SirenRed", kSirenRed));
        shapes.Box("SirenBlue", t, {0.25f, RoofY(*d) + 0.08f, d->cabinOffset}, {0.45f, 0.14f, 0.22f},
                   shapes.Material("SirenBlue", kSirenBlue));
        // No body, colliders, controller or rig are added, so the car stays where the scene puts
        // it, and CarRig::Of returns nullptr for it.
        DrawWheels(shapes, *d, t, nullptr, nullptr);
    });
}
