/*
 * Builds the same car in eight different orders and puts each one through an identical run of
 * standing, driving and steering, so that no order may leave a car that behaves differently.
 * CarParts adds the pieces to a root object, and each BuildCase holds a closure that picks their
 * order. The test calls the closures one by one, measures the car it gets back and destroys it
 * before building the next.
 */
#include <functional>
#include <string>

#include "platform/engine/Quaternion.h"
#include "tests/vehicle/CarFixture.h"

using namespace engine;

namespace {

// The pieces of the test car, added one at a time, so each case can order them (and the centre of mass)
// as a scene builder or a piece of game code might.
struct CarParts {
    GameObject* root = nullptr;

    void Body() {
        // The controller may already have brought a body with it, as in the controller-first case;
        // this then reuses that body and just sets its mass.
        auto* rb = root->GetOrAddComponent<Rigidbody>();
        rb->SetMass(1500);
    }
    // Call this after Body or Controller, since it uses the root's Rigidbody without checking that
    // there is one. The default height equals the one in CarTemplate, so the live cars can be held
    // to the same limits as the template's.
    void CentreOfMass(float y = 0.55f) { root->GetComponent<Rigidbody>()->SetCenterOfMass({0, y, 0}); }
    void Chassis() {
        auto* box = root->AddComponent<BoxCollider>();
        box->SetCenter({0, 0.9f, 0});
        box->SetSize({1.8f, 0.8f, 4.2f});
    }
    // Hangs four wheels on the root as child objects, 1.6 m apart across and 2.7 m apart along the
    // car. The front pair steers; the rear pair takes the drive and the handbrake.
    void Wheels() {
        const float x = 0.8f, z = 1.35f;
        const struct {
            const char* name;
            float x, z;
            bool front;
        } spots[] = {{"FL", -x, z, true}, {"FR", x, z, true}, {"RL", -x, -z, false}, {"RR", x, -z, false}};
        for (auto& s : spots) {
            auto* go = root->engine().CreateGameObject(s.name, &root->transform());
            go->transform().SetLocalPosition({s.x, 0.34f, s.z});
            auto* wc = go->AddComponent<WheelCollider>();
            wc->canSteer = s.front;
            wc->canPower = !s.front;
            wc->canHandbrake = !s.front;
        }
    }
    CarController* Controller() {
        auto* car = root->AddComponent<CarController>();
        // With player control off, the throttle and steering that the test writes later are what
        // the car drives on.
        car->canControl = false;
        return car;
    }
};

class BuildTest : public vehicle_test::CarFixture {
  protected:
    // A live object where the car should stand: every piece added to it starts working at once.
    CarParts LiveAt(const Vector3& at) {
        GameObject* go = world.Create("Car");
        // The spot is set while the object is still bare, so no body or wheel has to be moved
        // after it has started.
        go->transform().SetPosition(at);
        return CarParts{go};
    }
};

struct BuildCase {
    const char* name;
    // Builds the car at a spot; runs before any frame, unless the case itself steps frames.
    std::function<CarController*(const Vector3&)> build;
};

TEST_F(BuildTest, EveryWayOfBuildingACarStandsDrivesAndSteers) {
    const BuildCase cases[] = {
        {"from a template",
         [this](const Vector3& at) {
             GameObject* go =
                 world.engine().Instantiate(vehicle_test::CarTemplate(), at, Quaternion::identity());
             auto* car = go->GetComponent<CarController>();
             car->canControl = false;
             return car;
         }},
        {"live, centre of mass set after the body exists",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             p.Body();
             p.CentreOfMass();
             p.Chassis();
             p.Wheels();
             return p.Controller();
         }},
        {"live, centre of mass set after the controller",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             p.Body();
             p.Chassis();
             p.Wheels();
             CarController* car = p.Controller();
             p.CentreOfMass();
             return car;
         }},
        {"live, controller first with the body it brings",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             CarController* car = p.Controller();
             p.Body();
             p.Chassis();
             p.Wheels();
             p.CentreOfMass();
             return car;
         }},
        {"live, centre of mass moved after the car has driven",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             p.Body();
             // Starts with a low centre of mass and runs 25 steps on it, so the later call has to
             // change a car whose vehicle is already working.
             p.CentreOfMass(0.2f);
             p.Chassis();
             p.Wheels();
             CarController* car = p.Controller();
             Seconds(0.5);
             p.CentreOfMass();
             return car;
         }},
        {"inactive, centre of mass set before activation",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             // Switched off before the first piece is added, so all the pieces meet an inactive
             // object and start together on activation.
             p.root->SetActive(false);
             p.Body();
             p.CentreOfMass();
             p.Chassis();
             p.Wheels();
             CarController* car = p.Controller();
             p.root->SetActive(true);
             return car;
         }},
        {"inactive, centre of mass set after activation",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             p.root->SetActive(false);
             p.Body();
             p.Chassis();
             p.Wheels();
             CarController* car = p.Controller();
             p.root->SetActive(true);
             p.CentreOfMass();
             return car;
         }},
        {"reactivated after a frame inactive",
         [this](const Vector3& at) {
             CarParts p = LiveAt(at);
             p.Body();
             p.CentreOfMass();
             p.Chassis();
             p.Wheels();
             CarController* car = p.Controller();
             Steps(5);
             p.root->SetActive(false);
             // The frame in between makes the car really spend time inactive, rather than being
             // switched off and on within one step.
             Steps(1);
             p.root->SetActive(true);
             return car;
         }},
    };
    float lane = 0;
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stands at x = 20 and the eighth at x = 160.
        lane += 20;
        CarController* car = c.build({lane, 0.1f, 0});
        ASSERT_NE(car, nullptr);
        const float ground = 0;

        // Stands: on all four wheels at its ride height, level, not on its belly.
        Seconds(2);
        EXPECT_TRUE(car->isGrounded);
        for (WheelCollider* w : car->wheels()) EXPECT_TRUE(w->isGrounded()) << w->name();
        EXPECT_GT(car->transform().position().y, ground - 0.15f);
        EXPECT_LT(car->transform().position().y, ground + 0.2f);
        // An up.y of 0.999 allows a tilt of about 2.5 degrees.
        EXPECT_GT(car->transform().up().y, 0.999f);

        // Drives: three seconds of throttle take it well down the road, straight on.
        const Vector3 start = car->transform().position();
        car->maxspeed = 60;
        car->throttleInput = 1;
        Seconds(3);
        EXPECT_GT(car->speed, 35);
        EXPECT_GT(car->transform().position().z - start.z, 15);
        // Forward.z above 0.99 keeps the heading within about 8 degrees of +Z.
        EXPECT_GT(car->transform().forward().z, 0.99f);

        // Steers: full right lock turns it right, still on its wheels.
        car->steerInput = 1;
        // The throttle is still held here, so the car turns under power. Forward.x above 0.5 means
        // it has come round by at least 30 degrees.
        Seconds(2);
        EXPECT_GT(car->yawRate(), 0.2f);
        EXPECT_GT(car->transform().forward().x, 0.5f);
        EXPECT_TRUE(car->isGrounded);
        EXPECT_GT(car->transform().up().y, 0.9f);

        // Removed at once, not at the end of a frame, because some of the next builds step the
        // world themselves.
        world.engine().DestroyImmediate(&car->gameObject());
    }
}

}  // namespace
