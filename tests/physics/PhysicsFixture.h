/*
 * Gives the physics tests a small world to build scenes in and a component that records contact
 * reports. A test creates its objects, adds a ContactLog where it wants to listen, advances with
 * Steps and then searches the log. GoogleTest makes a new fixture object for each test, so no
 * scene carries over from one to the next.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

// Writes every contact and trigger callback it receives, with the impulse of each contact.
class ContactLog : public engine::Component {
  public:
    // Trigger entries leave impulse, relativeVelocity and otherMass at zero, as a trigger callback
    // passes just the other collider.
    struct Entry {
        std::string what;
        std::string other;
        engine::Vector3 impulse;
        engine::Vector3 relativeVelocity;
        float otherMass = 0;
        long long step = 0;
    };
    std::vector<Entry> entries;
    // Counts FixedUpdate calls and is stamped on entries, so that a test can tell whether two of
    // them came from the same physics step.
    long long step = 0;

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    // The first entry of a kind against a named object, or nullptr.
    const Entry* Find(const std::string& what, const std::string& other) const {
        // The result points into entries, so it must not be kept once another callback may add an
        // entry or the list is cleared.
        for (auto& e : entries)
            if (e.what == what && e.other == other) return &e;
        return nullptr;
    }

  protected:
    void FixedUpdate() override { ++step; }
    void OnCollisionEnter(const engine::Collision& c) override { Add("Enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("Stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("Exit", c); }
    void OnTriggerEnter(engine::Collider& o) override {
        entries.push_back({"TriggerEnter", o.name(), {}, {}, 0, step});
    }
    void OnTriggerExit(engine::Collider& o) override {
        entries.push_back({"TriggerExit", o.name(), {}, {}, 0, step});
    }

  private:
    // A collision without a game object is logged with an empty name rather than dropped.
    void Add(const std::string& what, const engine::Collision& c) {
        entries.push_back({what, c.gameObject() ? c.gameObject()->name() : "", c.impulse, c.relativeVelocity,
                           c.otherMass(), step});
    }
};

// A world stepped one physics step per frame, with a flat static ground at y = 0.
class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.02;
    testing_support::TestWorld world;

    engine::GameObject* Ground(float size = 200) {
        auto* g = world.Create("Ground");
        // The box is 1 m thick, so a centre at -0.5 puts its top face at y = 0.
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});
        return g;
    }
    engine::GameObject* Box(const std::string& name, const engine::Vector3& at, const engine::Vector3& size,
                            float mass) {
        auto* g = world.Create(name);
        g->transform().SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        // A mass of 0 leaves out the Rigidbody, which makes the box static scenery.
        if (mass > 0) g->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return g;
    }
    void Steps(int n) { world.Frames(n, kStep); }
};

}  // namespace physics_test
