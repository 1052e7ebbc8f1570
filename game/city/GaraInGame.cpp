/*
 * Stores the entrance, then loads the garage when the player drives in.
 */
#include "game/city/GaraInGame.h"

#include "game/city/CityTrigger.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"

void GaraInGame::OnTriggerEnter(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other)) return;
    // GameManager later uses this number as its garaPos index.
    PlayerPreb::SetGaraChoose(id);
    if (UIInstance* root = UIInstance::Instance.get(); root && root->uiLoading)
        root->uiLoading->LoadScence("Garage");
}
