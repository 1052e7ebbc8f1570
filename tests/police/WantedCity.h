#pragma once

#include <vector>

#include "game/city/CarAiHp.h"
#include "game/city/PoliceCarAI.h"
#include "game/city/WantedStars.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "tests/city/CityFixture.h"

namespace police_test {

// The built city on a later visit (no first-visit cut scene), with its wanted meter and traffic.
class WantedCity : public city_test::CityFixture {
  protected:
    // Starts the city with stored stars and lets the traffic fill in.
    void Visit(int stars = 0) {
        PlayerPreb::SetFirstTimeOpenGame(1);
        PlayerPreb::SetWantedStars(stars);
        StartCity();
        ASSERT_TRUE(Hud().wantedStars);
    }
    // Past the start delay of the meter.
    void PastGrace() { world.RunFor(WantedStars::kStartDelay + 0.1); }
    WantedStars& Meter() { return *Hud().wantedStars; }
    GameManager& City() { return *GameManager::Instance; }
    engine::CityTraffic& Traffic() { return *City().trafficComponent; }
    std::vector<PoliceCarAI*> Chasers() {
        std::vector<PoliceCarAI*> out;
        for (PoliceCarAI* p : PoliceCarAI::All())
            if (p->policeOn) out.push_back(p);
        return out;
    }
    // The police-flagged cars driving as ordinary traffic now.
    std::vector<PoliceCarAI*> PoliceInTraffic() {
        std::vector<PoliceCarAI*> out;
        for (engine::TrafficCar* car : Traffic().activeVehicles())
            if (car->isPolice)
                if (PoliceCarAI* p = car->gameObject().GetComponent<PoliceCarAI>(); p && !p->policeOn)
                    out.push_back(p);
        return out;
    }
    void Offences(int n) {
        for (int i = 0; i < n; ++i) Meter().CaculateStar();
    }
};

}  // namespace police_test
