#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/data/UIInstance.h"
#include "game/data/UILoading.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace ui_root_test {

// A world with the game's scenes registered and a fresh preference store; Start loads the first scene the
// way the boot does, which builds the persistent root.
class RootFixture : public ::testing::Test {
  protected:
    RootFixture() {
        engine::Screen::Reset();
        GameScenes::Register(world.engine());
    }
    ~RootFixture() override {
        engine::Time::SetTimeScale(1);
        engine::AudioClipRegistry::Instance().Clear();
        engine::Screen::Reset();
    }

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

    TempPrefs prefs;
    testing_support::TestWorld world;
};

}  // namespace ui_root_test
