#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/TestWorld.h"

namespace ui_root_test {

// A game world (see GameWorldFixture) whose save store is the one in use; Start loads the first scene the
// way the boot does, which builds the persistent root.
class RootFixture : public testing_support::GameWorldFixture {
  protected:
    RootFixture() { engine::SaveStore::SetCurrent(&saves); }
    ~RootFixture() override { engine::SaveStore::SetCurrent(nullptr); }

    // Loads the first scene at once and runs its first frame.
    void Start(const std::string& scene) {
        ASSERT_TRUE(world.engine().LoadSceneImmediate(scene));
        world.Frame();
        ASSERT_TRUE(UIInstance::Instance);
    }
    UILoading& Loading() { return *UIInstance::Instance->uiLoading; }
    std::string ActiveScene() { return world.engine().activeScene()->name(); }
    // A 200 by 100 widget with an image at the centre of a new canvas, so it catches the pointer.
    engine::GameObject* Widget(const std::string& name) {
        engine::GameObject* canvas = world.Create(name + "Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = world.Create(name, &canvas->transform());
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        go->AddComponent<engine::Image>();
        return go;
    }
};

}  // namespace ui_root_test
