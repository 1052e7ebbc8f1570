// Every car template makes a car that stands on its wheels on the city's road and drives, with the
// catalogue's stats; the decorator and the police car's two looks work as documented.
#include <cmath>
#include <set>
#include <tuple>

#include "game/data/CarItemData.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/WheelCollider.h"
#include "scenes/cars/CarRig.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/DriverFigure.h"
#include "scenes/cars/TrafficCarRig.h"
#include "scenes/city/CityLayout.h"
#include "tests/city_world/CityFixture.h"

using namespace engine;

namespace {

// Cars are spawned at one fixed spot on the road and run through physics there. Tests that only
// read a car's parts build it 500 units below the city instead, clear of the road and of other
// cars.
class CarTemplatesTest : public city_test::CityFixture {
  protected:
    // The eastbound lane of the east-west avenue through the middle of the city.
    static Vector3 Start() {
        // The lane lies on the low-z side of the street's centre line, which is the right-hand
        // side for a car heading towards +x. The height of 0.05 lets the car drop gently onto its
        // wheels rather than start inside the road.
        return {CityLayout::StreetLine(1), 0.05f, CityLayout::StreetLine(4) - CityLayout::kLaneOffset};
    }
    // A yaw of 90 degrees turns forward from +z to +x, so distance driven shows up in x and drift
    // out of the lane in z.
    static Quaternion East() { return Quaternion::Euler(0, 90, 0); }

    // With canControl off, the tests set throttleInput themselves. The result may be null, so
    // callers assert on it before using the car.
    CarController* Spawn(const Prefab& p) {
        CarController* car = CarSceneManager::Spawn(p, Start(), East(), false, false, true);
        if (car) car->canControl = false;
        return car;
    }
    // Each grounded wheel adds 1, since a bool counts as 0 or 1 in the sum.
    static int GroundedWheels(CarController& car) {
        int n = 0;
        for (WheelCollider* w : car.wheels()) n += w->isGrounded();
        return n;
    }
};

TEST_F(CarTemplatesTest, EveryPlayerCarStandsOnTheRoadAndDrives) {
    const CarGameData& catalogue = Catalogue();
    // A catalogue that is empty or short would let the loop pass without trying every car, so the
    // size is checked first.
    ASSERT_EQ(catalogue.playerCar.size(), static_cast<std::size_t>(CarTemplates::kPlayerCars));
    for (const CarItemData& record : catalogue.playerCar) {
        SCOPED_TRACE(record.name);
        CarController* car = Spawn(CarTemplates::PlayerCar(record));
        ASSERT_NE(car, nullptr);
        GameObject& go = car->gameObject();
        EXPECT_EQ(go.tag(), "Player");
        Seconds(1);
        // Standing: four wheels on the road, upright, the body resting on its springs above the tarmac.
        EXPECT_EQ(GroundedWheels(*car), 4);
        // The y of the up vector is the cosine of the tilt, so 0.99 allows a lean of about 8
        // degrees.
        EXPECT_GT(go.transform().up().y, 0.99f);
        EXPECT_NEAR(go.transform().position().y, 0, 0.15f);
        EXPECT_LT(car->speed, 1);
        // Driving: full throttle for three seconds gets it going east along its lane.
        const Vector3 before = go.transform().position();
        // The throttle stays at 1 until it is changed, so one write covers all three seconds. The
        // limits are modest: 15 units in 3 s averages 5 per second, or 18 km/h if a unit is a
        // metre, while the final speed must pass 25.
        car->throttleInput = 1;
        Seconds(3);
        EXPECT_GT(car->speed, 25) << "km/h";
        const Vector3 moved = go.transform().position() - before;
        EXPECT_GT(moved.x, 15);
        EXPECT_LT(std::fabs(moved.z), 1.5f);
        EXPECT_EQ(GroundedWheels(*car), 4);
        // Every car starts at the same place, so the old one is destroyed and a step is run before
        // the next is spawned into that space.
        world.engine().Destroy(&go);
        Steps(1);
    }
}

TEST_F(CarTemplatesTest, TemplatesCarryTheCatalogueStatsAndLookDistinct) {
    // Holds the body colours seen so far. Inserting one that is already there returns false in
    // second, which fails the car that repeats it.
    std::set<std::tuple<float, float, float>> colours;
    for (const CarItemData& record : Catalogue().playerCar) {
        SCOPED_TRACE(record.name);
        // Found by the catalogue's resource name, as the city and the garage look it up.
        Prefab p = CarTemplates::ByResourceName(Catalogue(), record.itemObject);
        ASSERT_TRUE(p);
        GameObject* go = world.engine().Instantiate(p, Vector3(0, -500, 0), Quaternion::identity());
        CarRig* rig = CarRig::Of(*go);
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->parts.id, record.id);
        CarController* car = rig->parts.controller.get();
        // The controller takes half the catalogue's speed figure, so a record of 200 gives a
        // maxspeed of 100, while accel below is passed on unscaled.
        EXPECT_FLOAT_EQ(car->maxspeed, 0.5f * record.speed);
        EXPECT_FLOAT_EQ(car->maxEngineTorque, record.accel);
        // Handling is a percentage that feeds both stability aids, so 80 sets each of them to 0.8.
        EXPECT_FLOAT_EQ(car->ESPStrength, record.handling / 100);
        EXPECT_FLOAT_EQ(car->TCSStrength, record.handling / 100);
        // Nitro points become time at six to one, so 30 points give 5.
        EXPECT_FLOAT_EQ(car->nitroUsingTime, record.nitro / 6);
        const Color c = rig->parts.bodyMesh->sharedMaterial()->color();
        EXPECT_TRUE(colours.insert({c.r, c.g, c.b}).second) << "colour shared with another car";
        EXPECT_EQ(rig->parts.wheels.size(), 4u);
        EXPECT_EQ(rig->parts.detachParts.size(), 3u);
        EXPECT_FALSE(rig->parts.brakeLight->activeSelf());
        EXPECT_FALSE(rig->parts.camWin->gameObject().activeSelf());
        world.engine().Destroy(go);
    }
    // An unknown resource name gives an empty prefab, which tests false, so callers can check the
    // result before they instantiate it.
    EXPECT_FALSE(CarTemplates::ByResourceName(Catalogue(), "Cars/Player/NoSuchCar"));
    Steps(1);
}

TEST_F(CarTemplatesTest, TwoCopiesOfOneCarKeepTheirOwnBodyColour) {
    // Any player car would do, but this index needs a catalogue of at least eleven.
    const Prefab p = CarTemplates::PlayerCar(Catalogue().playerCar[10]);
    GameObject* a = world.engine().Instantiate(p, Vector3(0, -500, 0), Quaternion::identity());
    GameObject* b = world.engine().Instantiate(p, Vector3(10, -500, 0), Quaternion::identity());
    auto matA = CarRig::Of(*a)->parts.bodyMesh->sharedMaterial();
    auto matB = CarRig::Of(*b)->parts.bodyMesh->sharedMaterial();
    // Different material objects are what keep the copies apart. If both pointed at one material,
    // painting a would repaint b as well.
    ASSERT_NE(matA, matB);
    matA->SetColor(Color(0, 1, 0));
    EXPECT_NE(matB->color(), Color(0, 1, 0));
}

// The lowest and highest world heights of what is drawn under root, leaving out the skip subtree.
std::pair<float, float> DrawnHeights(const GameObject& root, const GameObject* skip) {
    // The span starts inside out, with the lowest above the highest. If nothing is drawn it stays
    // that way, which is how the caller can tell an empty figure from a flat one.
    std::pair<float, float> span{1e9f, -1e9f};
    // Widens the span by one renderer. Anything without a mesh, disabled, or under an inactive
    // parent is not on screen and is left out.
    auto add = [&](const Renderer& r, const Mesh* mesh) {
        const GameObject& go = r.gameObject();
        if (!mesh || !r.enabled() || !go.activeInHierarchy()) return;
        // Walks from the renderer up to the top of the hierarchy, so a piece at any depth below
        // skip is dropped. A null skip matches nothing, and everything is measured.
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (&t->gameObject() == skip) return;
        // Each vertex is taken to world space separately, so rotated and scaled parts give their
        // true height instead of that of a loose bounding box.
        for (const Vector3& v : mesh->vertices()) {
            const float y = go.transform().TransformPoint(v).y;
            span = {std::min(span.first, y), std::max(span.second, y)};
        }
    };
    for (auto* r : root.GetComponentsInChildren<MeshRenderer>()) {
        auto* filter = r->gameObject().GetComponent<MeshFilter>();
        add(*r, filter ? filter->sharedMesh().get() : nullptr);
    }
    // A skinned renderer holds its mesh itself, so no filter is looked up. Its stored vertices are
    // measured under the renderer's own transform, without any bone movement.
    for (auto* r : root.GetComponentsInChildren<SkinnedMeshRenderer>()) add(*r, r->sharedMesh().get());
    return span;
}

TEST_F(CarTemplatesTest, TheDriverSitsInsideEveryCar) {
    const Prefab driver = DriverFigure::Template();
    for (const CarItemData& record : Catalogue().playerCar) {
        SCOPED_TRACE(record.name);
        GameObject* car = world.engine().Instantiate(CarTemplates::PlayerCar(record), Vector3(0, -500, 0),
                                                     Quaternion::identity());
        GameObject* seat = CarRig::Of(*car)->parts.charPos.get();
        ASSERT_NE(seat, nullptr);
        // The figure is created as a child of the seat, so its heights can be compared with the
        // body's directly in world space.
        GameObject* figure = world.engine().Instantiate(driver, &seat->transform());
        // The seat's subtree is skipped because the driver now hangs below it. Counted as part of
        // the car, the driver would raise the roof line he is being measured against.
        const auto body = DrawnHeights(*car, seat);
        const auto person = DrawnHeights(*figure, nullptr);
        ASSERT_GT(person.second, person.first) << "the driver draws nothing";
        // Under the roof, not standing through it, and above the car's underside.
        EXPECT_LT(person.second, body.second);
        EXPECT_GT(person.first, body.first);
        // Destroying the car takes the driver with it, as he is a child of its seat.
        world.engine().Destroy(car);
        Steps(1);
    }
}

// Records what it finds when its own creation callback runs.
class PartsProbe : public Component {
  public:
    // Both start false, so the test also fails if Awake never runs.
    bool sawController = false, sawSeat = false;

  protected:
    // The rig is checked before its parts are read, so a car that isn't finished yet leaves the
    // flags false instead of crashing here.
    void Awake() override {
        CarRig* rig = CarRig::Of(gameObject());
        sawController = rig && rig->parts.controller;
        sawSeat = rig && rig->parts.charPos;
    }
};

TEST_F(CarTemplatesTest, DecoratorAddsComponentsThatWakeWithTheWholeCarBuilt) {
    int calls = 0;
    // The decorator receives the car's object together with its finished parts. Adding the probe
    // in here is the point of the test: its Awake has to find the controller and the seat already
    // in place.
    Prefab p = CarTemplates::PlayerCar(Catalogue().playerCar[0], [&](GameObject& go, const CarParts& parts) {
        ++calls;
        EXPECT_EQ(parts.root.get(), &go);
        EXPECT_EQ(parts.nitros.size(), 2u);
        go.AddComponent<PartsProbe>();
    });
    // Spawned without the fixture's helper, with the first two flags true. The car must then be
    // the scene manager's player vehicle, as checked at the end.
    CarController* car = CarSceneManager::Spawn(p, Start(), East(), true, true, true);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(calls, 1);
    auto* probe = car->gameObject().GetComponent<PartsProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawController);
    EXPECT_TRUE(probe->sawSeat);
    EXPECT_EQ(CarSceneManager::PlayerVehicle(), car);
}

TEST_F(CarTemplatesTest, PoliceTrafficCarSlidesAsTrafficThenDrivesOnItsWheelsInThePoliceLook) {
    for (int look = 0; look < 2; ++look) {
        SCOPED_TRACE(look);
        GameObject* go = world.engine().Instantiate(CarTemplates::PoliceTrafficCar(look), Start(), East());
        TrafficCarParts parts = TrafficCarRig::Of(*go)->parts;
        Seconds(1);
        // As traffic it rests on its skid, level, wheels not in play.
        EXPECT_NEAR(go->transform().position().y, 0, 0.1f);
        EXPECT_GT(go->transform().up().y, 0.99f);
        // The controller must report no ground contact while the car slides as traffic, so the
        // same flag turning true later shows that the wheels have taken over.
        EXPECT_FALSE(parts.carController->isGrounded);
        // The police look: the swap the police component makes, then the controller drives it.
        parts.normalModel->SetActive(false);
        parts.wheelNormal->SetActive(false);
        parts.policeModel->SetActive(true);
        parts.wheelPolice->SetActive(true);
        parts.wheelDriven->SetActive(true);
        // Enabled last, once the driven wheels are active, so the controller starts with its
        // wheels already in play.
        parts.carController->SetEnabled(true);
        Seconds(1);
        EXPECT_TRUE(parts.carController->isGrounded);
        EXPECT_EQ(GroundedWheels(*parts.carController), 4);
        EXPECT_NEAR(go->transform().position().y, 0, 0.15f);
        const Vector3 before = go->transform().position();
        // The input is written straight to the controller in the parts, as this car was
        // instantiated as a prefab and not spawned as a vehicle.
        parts.carController->throttleInput = 1;
        Seconds(3);
        EXPECT_GT(parts.carController->speed, 25);
        EXPECT_GT(go->transform().position().x - before.x, 15);
        world.engine().Destroy(go);
        Steps(1);
    }
}

TEST_F(CarTemplatesTest, BankChasePoliceCarChasesItsTarget) {
    // The chase car is the second police record. at() throws if the catalogue has fewer than two,
    // instead of reading past the end.
    const CarItemData& record = Catalogue().policeCar.at(1);
    // The fixture's helper would turn canControl off, so the chase car is spawned directly.
    CarController* police =
        CarSceneManager::Spawn(CarTemplates::PoliceChaseCar(record), Start(), East(), false, false, true);
    ASSERT_NE(police, nullptr);
    EXPECT_EQ(police->gameObject().tag(), "Police");
    EXPECT_FLOAT_EQ(police->maxspeed, 0.5f * record.speed);
    GameObject* target = world.Create("Target");
    // The target is 80 units straight ahead in the same lane, so the police car needs no turn to
    // reach it.
    target->transform().SetPosition(Start() + Vector3(80, 0, 0));
    auto* ai = police->gameObject().GetComponent<AICarController>();
    ASSERT_NE(ai, nullptr);
    ai->Chase(&target->transform());
    const float before = Vector3::Distance(police->transform().position(), target->transform().position());
    Seconds(5);
    // The gap starts at about 80 and has to be below about 50 after five seconds, an average
    // closing speed of at least 6 units a second.
    EXPECT_LT(Vector3::Distance(police->transform().position(), target->transform().position()), before - 30);
}

}  // namespace
