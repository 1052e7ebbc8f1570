#pragma once

#include <gtest/gtest.h>

#include "game/data/CarGameData.h"
#include "game/data/CatalogueLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "scenes/city/CityBuilder.h"
#include "tests/support/TestWorld.h"

namespace city_test {

// The whole city built into a fresh world, stepped one physics step per frame.
class CityFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.02;
    testing_support::TestWorld world;
    CityAnchors city;

    void SetUp() override { city = CityBuilder::Build(world.engine(), options()); }
    virtual CityBuilder::Options options() const { return {}; }

    void Steps(int n) { world.Frames(n, kStep); }
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

    // The packaged car catalogue.
    static const CarGameData& Catalogue() {
        static const CarGameData data = CatalogueLoader::LoadCarGameData();
        return data;
    }
    // Height of the first solid surface under a point, or -1000 when there is none.
    static float GroundBelow(const engine::Vector3& p) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(p + engine::Vector3(0, 50, 0), {0, -1, 0}, hit, 200,
                                      engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore))
            return -1000;
        return hit.point.y;
    }
};

}  // namespace city_test
