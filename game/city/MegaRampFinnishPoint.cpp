/*
 * Lets the player car win the ramp course: entering the trigger starts a routine that switches on
 * the HUD's camera and then opens the win flow.
 */
#include "game/city/MegaRampFinnishPoint.h"

#include "game/city/CityTrigger.h"
#include "game/city/MissionManager.h"
#include "game/city/UIGamePlayManager.h"
#include "platform/engine/GameObject.h"

void MegaRampFinnishPoint::OnTriggerEnter(engine::Collider& other) {
    if (CityTrigger::IsPlayer(other) && gameObject().activeInHierarchy()) StartCoroutine(Finish());
}

engine::Routine MegaRampFinnishPoint::Finish() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->vitrualCamera)
        hud->vitrualCamera->SetActive(true);
    // The win flow opens even when the HUD or its camera is absent.
    MissionManager::OpenWin();
    co_await engine::WaitForSeconds{1};
}
