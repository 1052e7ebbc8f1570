// The city's traffic on its own grid: forty cars come round the player, drive along the lanes and stay
// on the roads, none falling through the ground.
#include <algorithm>
#include <cmath>

#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityLayout.h"
#include "tests/city_world/CityFixture.h"

using namespace engine;

namespace {

using CityTrafficRunTest = city_test::CityFixture;

float DistanceToRoads(const CityLayout& layout, const Vector3& p) {
    float best = 1e9f;
    for (const RoadSegment& s : layout.roads()) {
        Vector3 ab = s.b - s.a, ap = p - s.a;
        ab.y = ap.y = 0;
        const float t = std::clamp(Vector3::Dot(ap, ab) / Vector3::Dot(ab, ab), 0.0f, 1.0f);
        Vector3 d = ap - ab * t;
        d.y = 0;
        best = std::min(best, d.Magnitude() - s.width / 2);
    }
    return best;
}

TEST_F(CityTrafficRunTest, FortyCarsDriveTheGridAroundThePlayerWithoutFallingThrough) {
    // The player's car waits at the first garage, as the city places it.
    Transform* spot = city.garaPos[0];
    CarController* player = CarSceneManager::Spawn(CarTemplates::PlayerCar(Catalogue().playerCar[10]),
                                                   spot->position(), spot->rotation(), true, false, true);
    ASSERT_NE(player, nullptr);
    player->Stop();
    city.traffic->SetPlayer(&player->transform());
    city.traffic->gameObject().SetActive(true);

    CityLayout layout;
    int samples = 0, offRoad = 0, police = 0;
    double speedSum = 0;
    for (int second = 0; second < 40; ++second) {
        Seconds(1);
        for (TrafficCar* car : city.traffic->activeVehicles()) {
            const Vector3 p = car->transform().position();
            ASSERT_GT(p.y, -0.5f) << car->gameObject().name() << " fell through at " << p.x << "," << p.z;
            ASSERT_LT(p.y, 1.0f) << car->gameObject().name() << " flew off";
            if (second < 20) continue;  // let the traffic fill and settle first
            ++samples;
            speedSum += car->speed();
            if (DistanceToRoads(layout, p) > 1.5f) ++offRoad;
        }
    }
    for (TrafficCar* car : city.traffic->activeVehicles()) police += car->isPolice;
    EXPECT_EQ(city.traffic->activeVehicles().size(), 40u);
    EXPECT_GT(police, 0);
    ASSERT_GT(samples, 0);
    EXPECT_GT(speedSum / samples, 15) << "mean traffic speed, km/h";
    EXPECT_LT(offRoad, samples / 50) << "samples off the carriageway";
}

}  // namespace
