/*
 * Turns contacts with the player car into a count of hits, and each count into one visible stage.
 * OnCollisionEnter filters contacts and measures them, TakeHit advances numberCollision and
 * applies the stage, and the last stage also stops the car. Enabling the object runs ResetState,
 * which undoes the marks so that a reused car can be damaged afresh.
 */
#include "game/city/CarAiHp.h"

#include <string>

#include "game/city/CarHP.h"
#include "game/city/CityTrigger.h"
#include "game/city/PoliceCarAI.h"
#include "game/city/SoundControl.h"
#include "game/city/UIGamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/vibration/Vibration.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"

namespace {

void SetFloat(const engine::Handle<engine::MeshRenderer>& body, const char* name, float value) {
    if (!body) return;
    if (std::shared_ptr<engine::Material> m = body->material()) m->SetFloat(name, value);
}

}  // namespace

void CarAiHp::OnEnable() {
    ResetState();
}

void CarAiHp::ResetState() {
    // A car without hits has no marks to undo.
    if (numberCollision == 0) return;
    numberCollision = 0;
    // Both bodies are restored, whichever look took the damage, since policeOn may differ by now.
    for (const auto* body : {&bodyMesh, &bodyMeshPolice}) {
        SetFloat(*body, "_UseDecal", 0);
        SetFloat(*body, "_ColorMul", 1);
    }
    if (parSmoke) parSmoke->Stop();
    if (glass) glass->SetActive(true);
    if (glassPolice) glassPolice->SetActive(true);
}

void CarAiHp::OnCollisionEnter(const engine::Collision& collision) {
    if (numberCollision >= kStages) return;
    engine::GameObject* other = collision.gameObject();
    if (!CityTrigger::IsPlayer(other)) return;
    const float e = CarHP::ImpactStrength(collision);
    engine::Log::Info("CarAiHp: impact " + std::to_string(e));
    TakeHit(e);
}

void CarAiHp::TakeHit(float impact) {
    // The negated test also turns away NaN. Exactly 0.3 does not count.
    if (numberCollision >= kStages || !(impact > kMinImpact)) return;
    // Counted before the switch, so case 1 is the first hit and default the fourth. The guard
    // above then keeps the wreck from running twice.
    ++numberCollision;
    const auto& look = policeOn ? bodyMeshPolice : bodyMesh;
    switch (numberCollision) {
        case 1:
            if (parGlass) parGlass->Play();
            if (const auto& windows = policeOn ? glassPolice : glass) windows->SetActive(false);
            break;
        case 2:
            SetFloat(look, "_UseDecal", 1);
            break;
        case 3:
            if (parSmoke) parSmoke->Play();
            break;
        default: {
            if (parExplo) parExplo->Play();
            SetFloat(look, "_ColorMul", 0);
            PoliceCarAI* police = gameObject().GetComponent<PoliceCarAI>();
            engine::TrafficCar* car = gameObject().GetComponent<engine::TrafficCar>();
            // A police look without a PoliceCarAI falls through to the traffic system, which stops
            // the car only if it belongs to one.
            if (policeOn && police)
                police->StopPoliceCar();
            else if (car && car->traffic())
                car->traffic()->StopDriving(car);
            DestroyCarEffect();
            break;
        }
    }
}

void CarAiHp::DestroyCarEffect() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->ShowNotiDestroyCar();
    if (SoundControl* sound = SoundControl::Instance.get()) sound->PlayShot(sound->expoltion);
    engine::sdk::vibration::Vibration::Vibrate(kWreckVibration);
}
