/*
 * Moves a traffic car into and out of the police chase and keeps the city's count of active
 * chasers in step. Enabling a car during a chase starts a delayed join that ends in
 * ActivePoliceCar, which takes a slot if the wanted stars leave one. The slot is given back by
 * StandDown, when the car is dismissed or disabled, or by StopPoliceCar when it is wrecked. The
 * policeOn flag marks who holds a slot, so it has to change together with numberPoliceOn.
 */
#include "game/city/PoliceCarAI.h"

#include <algorithm>
#include "game/ui/SetShown.h"

#include "game/city/CarAiHp.h"
#include "game/city/GameManager.h"
#include "game/city/WantedStars.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

// Drops dead handles from the city's own list first, then copies plain pointers out, so a caller
// can loop while that list changes. The pointers own nothing.
std::vector<PoliceCarAI*> PoliceCarAI::All() {
    GameManager* city = GameManager::Instance.get();
    if (!city) return {};
    auto& all = city->policeCars;
    std::erase_if(all, [](const engine::Handle<PoliceCarAI>& h) { return !h; });
    std::vector<PoliceCarAI*> out;
    for (const auto& h : all) out.push_back(h.get());
    return out;
}

void PoliceCarAI::Awake() {
    if (GameManager* city = GameManager::Instance.get()) city->policeCars.emplace_back(this);
}

void PoliceCarAI::OnDestroy() {
    if (GameManager* city = GameManager::Instance.get())
        std::erase_if(city->policeCars,
                      [this](const engine::Handle<PoliceCarAI>& h) { return !h || h.get() == this; });
}

engine::TrafficCar* PoliceCarAI::trafficCar() const {
    return gameObject().GetComponent<engine::TrafficCar>();
}

bool PoliceCarAI::wrecked() const {
    return carAiHp && carAiHp->numberCollision >= CarAiHp::kStages;
}

void PoliceCarAI::OnEnable() {
    GameManager* city = GameManager::Instance.get();
    if (!city || !city->isPoliceStarChase || city->numberPoliceOn >= PlayerPreb::WantedStars()) return;
    joinDelay_ = StartCoroutine(OffNormalAi());
}

engine::Routine PoliceCarAI::OffNormalAi() {
    co_await engine::WaitForSeconds{kJoinDelay};
    ActivePoliceCar();
}

void PoliceCarAI::OnDisable() {
    // Without this, a car disabled during its wait could still join the chase afterwards.
    StopCoroutine(joinDelay_);
    joinDelay_ = {};
    // Whoever switched the car off has taken it off the road already; it only leaves the chase.
    if (policeOn) StandDown(false);
}

void PoliceCarAI::SetLook(bool police) {
    SetShown(wheelPolice, police);
    SetShown(wheelDriven, police);
    SetShown(wheelNormal, !police);
    SetShown(normalModel, !police);
    SetShown(policeModel, police);
    if (setCarTag) setCarTag(gameObject(), police ? "Police" : "Traffic");
}

void PoliceCarAI::ActivePoliceCar() {
    GameManager* city = GameManager::Instance.get();
    // The slot check from OnEnable is repeated because other cars may join during the wait. With 3
    // stars and 2 chasers, two waiting cars both pass OnEnable; the first raises the count to 3
    // and the second stops here.
    if (!city || policeOn || wrecked() || city->numberPoliceOn >= PlayerPreb::WantedStars()) return;
    policeOn = true;
    ++city->numberPoliceOn;
    if (carController) carController->SetEnabled(true);
    if (aiCarController) aiCarController->SetEnabled(true);
    engine::TrafficCar* car = trafficCar();
    if (car && car->traffic()) car->traffic()->StopDriving(car);
    SetLook(true);
    if (carAiHp) {
        carAiHp->ResetState();
        carAiHp->policeOn = true;
    }
    if (aiCarController)
        if (engine::CarController* player = engine::CarSceneManager::PlayerVehicle())
            aiCarController->Chase(&player->transform());
}

void PoliceCarAI::StandDown(bool handBack) {
    // Cleared before the hand-back, so an OnDisable triggered by it finds no chase to leave and
    // the slot is not freed twice.
    policeOn = false;
    if (GameManager* city = GameManager::Instance.get())
        city->numberPoliceOn = std::max(0, city->numberPoliceOn - 1);
    if (carController) carController->SetEnabled(false);
    if (aiCarController) aiCarController->SetEnabled(false);
    SetLook(false);
    if (carAiHp) carAiHp->policeOn = false;
    if (!handBack) return;
    engine::TrafficCar* car = trafficCar();
    if (car && car->traffic()) car->traffic()->RemoveVehicle(car);
}

void PoliceCarAI::DeactivePoliceCar() {
    if (!policeOn) return;
    StandDown(true);
}

void PoliceCarAI::StopPoliceCar() {
    if (carController) carController->SetEnabled(false);
    if (aiCarController) aiCarController->SetEnabled(false);
    // A car that was not chasing holds no slot, so only its controllers are switched off.
    if (!policeOn) return;
    // A wreck chases no more: its slot goes to the next police car of the traffic at once, not when the
    // traffic some day takes the wreck away.
    policeOn = false;
    GameManager* city = GameManager::Instance.get();
    if (!city) return;
    city->numberPoliceOn = std::max(0, city->numberPoliceOn - 1);
    // Comes after the decrement, so the freed slot is already visible to the meter.
    if (WantedStars* meter = WantedStars::Current().get(); meter && city->isPoliceStarChase)
        meter->ActiveNumberOfPoliceCar();
}
