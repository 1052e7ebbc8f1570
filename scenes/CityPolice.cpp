/*
 * Fits a traffic car with its damage component and, when the car is flagged as police, with the
 * chaser component too. Both are filled from the same parts record, and the chaser keeps a pointer
 * to the damage component made just before it.
 */
#include "scenes/CityPolice.h"

#include "game/city/CarAiHp.h"
#include "game/city/PoliceCarAI.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/TrafficCar.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/TrafficCarParts.h"

void CityPolice::AddTrafficComponents(engine::GameObject& car, const TrafficCarParts& parts) {
    CarAiHp* hp = car.AddComponent<CarAiHp>();
    hp->parGlass = parts.parGlass;
    hp->glass = parts.glass;
    hp->glassPolice = parts.glassPolice;
    hp->parSmoke = parts.parSmoke;
    hp->parExplo = parts.parExplo;
    hp->bodyMesh = parts.bodyMesh;
    hp->bodyMeshPolice = parts.bodyMeshPolice;
    // Ordinary cars stop here with damage only; a parts record without a traffic component counts
    // as ordinary.
    if (!parts.traffic || !parts.traffic->isPolice) return;
    PoliceCarAI* police = car.AddComponent<PoliceCarAI>();
    police->carController = parts.carController;
    police->aiCarController = parts.aiCarController;
    police->carAiHp = hp;
    police->wheelDriven = parts.wheelDriven;
    police->wheelNormal = parts.wheelNormal;
    police->wheelPolice = parts.wheelPolice;
    police->normalModel = parts.normalModel;
    police->policeModel = parts.policeModel;
    // The chaser gets the tagging as a callback, so it can retag a car without calling the car
    // templates itself.
    police->setCarTag = [](engine::GameObject& go, const std::string& tag) {
        CarTemplates::SetCarTag(go, tag);
    };
}
