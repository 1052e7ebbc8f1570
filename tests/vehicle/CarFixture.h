#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/support/TestWorld.h"

namespace vehicle_test {

// A 1,500 kg rear-driven test car: a body box and four wheels, the object's origin on the ground line.
inline engine::Prefab CarTemplate(const std::string& name = "Car", float mass = 1500) {
    return engine::Prefab(name, [mass](engine::GameObject& root) {
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        rb->SetCenterOfMass({0, 0.55f, 0});
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 0.9f, 0});
        box->SetSize({1.8f, 0.8f, 4.2f});
        root.AddComponent<engine::CarController>();
        auto& engine = root.engine();
        const float x = 0.8f, z = 1.35f;
        const struct {
            const char* name;
            float x, z;
            bool front;
        } wheels[] = {{"FL", -x, z, true}, {"FR", x, z, true}, {"RL", -x, -z, false}, {"RR", x, -z, false}};
        for (auto& w : wheels) {
            auto* go = engine.CreateGameObject(w.name, &root.transform());
            go->transform().SetLocalPosition({w.x, 0.34f, w.z});
            auto* wc = go->AddComponent<engine::WheelCollider>();
            wc->canSteer = w.front;
            wc->canPower = !w.front;
            wc->canHandbrake = !w.front;
        }
    });
}

// A flat world and helpers to spawn and drive cars, one physics step per frame.
class CarFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.02;
    testing_support::TestWorld world;

    void SetUp() override {
        // A wide road surface as static triangles, as the city's roads are.
        auto* g = world.Create("Ground");
        const float s = 3000;
        g->AddComponent<engine::MeshCollider>()->SetMesh({{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}},
                                                         {0, 2, 1, 0, 3, 2});
    }
    engine::CarController* Spawn(const engine::Vector3& at = {0, 0.1f, 0}, float yawDeg = 0,
                                 const std::string& name = "Car", float mass = 1500) {
        auto* go =
            world.engine().Instantiate(CarTemplate(name, mass), at, engine::Quaternion::Euler(0, yawDeg, 0));
        auto* car = go->GetComponent<engine::CarController>();
        car->canControl = false;
        return car;
    }
    void Steps(int n) { world.Frames(n, kStep); }
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }
    // Full throttle until the car reaches kmh (or gives up after a minute).
    bool AccelerateTo(engine::CarController* car, float kmh) {
        car->throttleInput = 1;
        car->brakeInput = 0;
        bool ok = world.RunUntil([&] { return car->speed >= kmh; }, 3000, kStep);
        return ok;
    }
};

}  // namespace vehicle_test
