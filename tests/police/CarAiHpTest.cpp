// Damage of traffic cars hit by the player car: four stages, a wreck, and whole again when reused.
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/vibration/Vibration.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "tests/police/WantedCity.h"

namespace {

using police_test::WantedCity;

class CarAiHpTest : public WantedCity {
  protected:
    // The vibration log is static and outlives a test, so it is cleared on both sides: earlier
    // entries would upset the counts here, and later tests must not see these.
    CarAiHpTest() { engine::sdk::vibration::Vibration::Reset(); }
    ~CarAiHpTest() override { engine::sdk::vibration::Vibration::Reset(); }
    static float Float(CarAiHp& hp, const char* name) { return hp.bodyMesh->material()->GetFloat(name); }
    // An ordinary (not police-flagged) car driving in the traffic.
    CarAiHp* OrdinaryCar() {
        // Takes the first active car without the police flag. The result is null when there is
        // none, so callers assert on it before use.
        for (engine::TrafficCar* car : Traffic().activeVehicles())
            if (!car->isPolice) return car->gameObject().GetComponent<CarAiHp>();
        return nullptr;
    }
};

TEST_F(CarAiHpTest, FourHitsAboveTheThresholdWreckTheCarStageByStage) {
    Visit();
    world.RunFor(1);
    CarAiHp* hp = OrdinaryCar();
    ASSERT_NE(hp, nullptr);
    engine::TrafficCar* car = hp->gameObject().GetComponent<engine::TrafficCar>();
    ASSERT_TRUE(car->isDriving());

    // The comparison is strict: a hit equal to kMinImpact leaves the count at 0.
    hp->TakeHit(CarAiHp::kMinImpact);
    EXPECT_EQ(hp->numberCollision, 0) << "a hit of exactly the threshold does not count";
    struct Stage {
        bool windows;
        float decal;
        bool smoke;
        float colour;
        bool driving;
    };
    // One row for the state after each hit. Effects add up: the glass goes first, then the decal
    // shows, then smoke starts, and the fourth hit turns the colour multiplier to 0 and stops the
    // driving.
    const Stage stages[] = {{false, 0, false, 1, true},
                            {false, 1, false, 1, true},
                            {false, 1, true, 1, true},
                            {false, 1, true, 0, false}};
    for (int i = 0; i < 4; ++i) {
        // Just strong enough to count, and each such hit moves the car on by one stage.
        hp->TakeHit(0.31f);
        EXPECT_EQ(hp->numberCollision, i + 1);
        EXPECT_EQ(hp->glass->activeSelf(), stages[i].windows) << i;
        EXPECT_EQ(Float(*hp, "_UseDecal"), stages[i].decal) << i;
        EXPECT_EQ(hp->parSmoke->isPlaying(), stages[i].smoke) << i;
        EXPECT_EQ(Float(*hp, "_ColorMul"), stages[i].colour) << i;
        EXPECT_EQ(car->isDriving(), stages[i].driving) << i;
    }
    // The whole list is compared, so the four hits together may give one vibration, not one each.
    EXPECT_EQ(engine::sdk::vibration::Vibration::Vibrations(), std::vector<long>{CarAiHp::kWreckVibration});
    // Far above the threshold, so only the stage limit can keep it from counting.
    hp->TakeHit(5);
    EXPECT_EQ(hp->numberCollision, 4) << "four stages only";
    EXPECT_EQ(engine::sdk::vibration::Vibration::Vibrations().size(), 1u);

    // The traffic reuses the car: it comes back whole.
    hp->gameObject().SetActive(false);
    // Switching off and on again is what reuse looks like to the car, and the same object must
    // come back with its count, material, smoke and glass restored.
    hp->gameObject().SetActive(true);
    EXPECT_EQ(hp->numberCollision, 0);
    EXPECT_EQ(Float(*hp, "_UseDecal"), 0);
    EXPECT_EQ(Float(*hp, "_ColorMul"), 1);
    EXPECT_FALSE(hp->parSmoke->isPlaying());
    EXPECT_TRUE(hp->glass->activeSelf());
}

TEST_F(CarAiHpTest, ThePlayerCarRammingATrafficCarCountsAHit) {
    Visit();
    world.RunFor(1);
    CarAiHp* hp = OrdinaryCar();
    ASSERT_NE(hp, nullptr);
    engine::CarController* player = engine::CarSceneManager::PlayerVehicle();
    ASSERT_NE(player, nullptr);
    // Right behind the traffic car on its lane, running into it at 90 km/h.
    const engine::Vector3 ahead = hp->transform().forward();
    player->body()->MovePosition(hp->transform().position() - ahead * 7 + engine::Vector3(0, 0.3f, 0));
    // Facing the same way as the target, the player car runs straight into its rear.
    player->body()->MoveRotation(hp->transform().rotation());
    // One frame passes so that the move is in place before the speed is set.
    world.Frame();
    // 25 m/s is 90 km/h, along the target's forward direction.
    player->body()->SetVelocity(ahead * 25);
    // Stops at the first counted hit, and the limit makes a miss fail instead of running on. The
    // check after it shows that this contact added one hit, not several.
    ASSERT_TRUE(world.RunUntil([&] { return hp->numberCollision > 0; }, 120));
    EXPECT_EQ(hp->numberCollision, 1);
}

}  // namespace
