/*
 * Runs a pick-up that goes into a cool-down when taken and returns when the countdown ends. Start
 * reads the saved seconds and chooses On or Off; driving through calls CollectedAction, whose Off
 * starts countTime. That routine lowers currentTime and calls On at zero, while OnDisable saves
 * what is left.
 */
#include "game/city/CollectItem.h"

#include <cstdio>

#include "game/city/CityTrigger.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RichTextLabel.h"

namespace {

void SetColour(const engine::Handle<engine::MeshRenderer>& item, const engine::Color& colour) {
    if (!item) return;
    if (std::shared_ptr<engine::Material> m = item->material()) m->SetColor(colour);
}

}  // namespace

std::string CollectItem::TimeText(int seconds) {
    char text[32];
    // 125 seconds gives 02:05.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void CollectItem::Start() {
    if (UserDataManager* data = UserDataManager::Instance.get())
        currentTime = data->GetCollectItemTime(*this);
    if (currentTime <= 0)
        On();
    else
        Off();
}

void CollectItem::OnDisable() {
    if (UserDataManager* data = UserDataManager::Instance.get()) data->SetCollectItemTime(*this);
    StopCoroutine(countDown);
    // OnTriggerEnter refuses the car while this handle is set, so it must not outlast the routine.
    countDown = {};
}

void CollectItem::OnTriggerEnter(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other)) return;
    // The trigger is off while cooling; a second entry in the same step finds the countdown running.
    if (countDown) return;
    CollectedAction();
}

void CollectItem::CollectedAction() {
    if (particle) particle->Play();
    Off();
}

void CollectItem::Off() {
    if (gbTime) gbTime->SetActive(true);
    SetColour(item, engine::Color(1, 1, 1, 0.3f));
    if (itemCol) itemCol->SetEnabled(false);
    StopCoroutine(countDown);
    // Time is left over here when Start loaded it, and the countdown resumes; a pick-up just taken
    // stands at 0 or less and gets the full coutDownTime. An inactive object cannot run a
    // coroutine, so none is started.
    if (gameObject().activeInHierarchy()) countDown = StartCoroutine(countTime(currentTime > 0));
}

engine::Routine CollectItem::countTime(bool fromData) {
    if (!fromData) currentTime = coutDownTime;
    while (true) {
        if (currentTime <= 0) {
            // Emptied before On, so the reopened trigger accepts the next entry.
            countDown = {};
            On();
            co_return;
        }
        co_await oneSecond;
        --currentTime;
        // The label is first written after a second has passed, so a fresh 120 begins at 01:59.
        if (txtTime) txtTime->SetText(TimeText(currentTime));
    }
}

void CollectItem::On() {
    if (gbTime) gbTime->SetActive(false);
    if (itemCol) itemCol->SetEnabled(true);
    SetColour(item, engine::Color(1, 1, 1, 1));
}
