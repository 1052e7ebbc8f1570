#include "game/ui/UIWinNew.h"

#include "game/city/MissionManager.h"
#include "game/ui/UIFail.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"

void UIWinNew::Init() {
    UIInstance* root = UIInstance::Instance.get();
    if (root) {
        engine::GameObject* fail = root->uiFail.gameObject();
        if (fail && fail->activeSelf()) return;
    }
    if (MissionManager* running = MissionManager::Running()) running->EndCountTime();
    ++opened;
    gameObject().SetActive(true);
}
