#include "game/ui/UIFail.h"

#include "game/city/MissionManager.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UIWinNew.h"
#include "platform/engine/GameObject.h"

void UIFail::Init(LoseReason reason) {
    UIInstance* root = UIInstance::Instance.get();
    if (root) {
        engine::GameObject* win = root->uiWin.gameObject();
        if (win && win->activeSelf()) return;
    }
    if (MissionManager* running = MissionManager::Running()) running->EndCountTime();
    loseReason = reason;
    ++opened;
    gameObject().SetActive(true);
}
