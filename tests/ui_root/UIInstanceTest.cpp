// The persistent UI root: one root for the run, its shared run state, and the input block against double
// clicks.
#include <gtest/gtest.h>

#include "framework/GameStateManager.h"
#include "game/ui/BtnDelayClick.h"
#include "game/ui/ScreenRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/ui_root/RootFixture.h"

namespace {

// The tests here follow the persistent root through scene loads, duplicate roots and being
// switched off, and then the short input block a button can start. The root's fields act as run
// state shared between scenes, so they must come through a load unchanged. The block is started
// from a button's own click handler, shuts the event system for the root's wait time, and must end
// even if the game is paused or the root goes inactive. A last test covers the reference type that
// points at a screen and notices when it is destroyed.
class UIInstanceTest : public ui_root_test::RootFixture {};

TEST_F(UIInstanceTest, OneRootForTheRunWithItsRunStateKeptAcrossLoads) {
    Start(GameScenes::kBigCity);
    UIInstance* root = UIInstance::Instance.get();
    EXPECT_EQ(root->currentMission, MissionType::None);
    EXPECT_EQ(root->missionSuggest, -1);
    EXPECT_FALSE(root->nitroCursor);
    EXPECT_FALSE(root->stopBreakCar);
    EXPECT_FALSE(root->isInterCityNext);
    EXPECT_FLOAT_EQ(root->waitTime.seconds, 0.6f);

    // Each value differs from what a new root would hold, so a root rebuilt during the loads would
    // show up below.
    root->airTime = 12.5f;
    root->obtacle = 3;
    root->coutTime = 41;
    root->missionSuggest = static_cast<int>(MissionType::Shipper);
    root->isInterCityNext = true;
    Loading().LoadScence(GameScenes::kGarage);
    world.Frames(3);
    Loading().LoadScence(GameScenes::kBigCity);
    world.Frames(3);
    ASSERT_EQ(ActiveScene(), GameScenes::kBigCity);
    ASSERT_EQ(UIInstance::Instance.get(), root);
    EXPECT_FLOAT_EQ(root->airTime, 12.5f);
    EXPECT_FLOAT_EQ(root->obtacle, 3);
    EXPECT_FLOAT_EQ(root->coutTime, 41);
    EXPECT_EQ(root->missionSuggest, static_cast<int>(MissionType::Shipper));
    EXPECT_TRUE(root->isInterCityNext);
    // The loads built no second root, sound player or input.
    EXPECT_EQ(world.engine().FindObjectsOfType<UIInstance>(true).size(), 1u);
    EXPECT_EQ(world.engine().FindObjectsOfType<engine::EventSystem>(true).size(), 1u);
}

TEST_F(UIInstanceTest, ALaterRootRemovesItsOwnObjectAndListensToNothing) {
    Start(GameScenes::kGarage);
    // Counts are compared with this baseline rather than a fixed number, since other objects in
    // the scene may listen as well.
    const std::size_t listeners = GameStateManager::OnGameStateChanged.Count();
    // A handle rather than a raw pointer, because it turns false once the object is destroyed and
    // can still be asked afterwards.
    engine::Handle<engine::GameObject> extra = world.Create("UIInstance (2)");
    extra->AddComponent<UIInstance>();
    // Checked before a frame runs: the later root must not subscribe even for the short time it
    // exists.
    EXPECT_EQ(GameStateManager::OnGameStateChanged.Count(), listeners);
    world.Frame();
    EXPECT_FALSE(extra);
    // The later root's removal must not clear the instance, which still belongs to the first one.
    EXPECT_TRUE(UIInstance::Instance);
}

TEST_F(UIInstanceTest, TheRootListensToTheGameStateOnlyWhileEnabled) {
    Start(GameScenes::kGarage);
    const std::size_t listening = GameStateManager::OnGameStateChanged.Count();
    UIInstance::Instance->SetEnabled(false);
    EXPECT_EQ(GameStateManager::OnGameStateChanged.Count(), listening - 1);
    UIInstance::Instance->SetEnabled(true);
    EXPECT_EQ(GameStateManager::OnGameStateChanged.Count(), listening);
}

class BtnDelayTest : public ui_root_test::RootFixture {
  protected:
    void SetUp() override {
        Start(GameScenes::kGarage);
        button = Widget("BtnNext");
        auto* delay = button->AddComponent<BtnDelayClick>();
        // The handler starts the block from inside the click, so the first click is counted and
        // the next press already meets it.
        button->AddComponent<engine::Button>()->onClick.Add([this, delay] {
            ++clicks;
            delay->ClickDelay();
        });
        input = engine::EventSystem::current();
        ASSERT_NE(input, nullptr);
    }
    // False when the press did not reach the button, which is how the tests see the block.
    bool Click() { return input->Press(*button); }

    engine::GameObject* button = nullptr;
    engine::EventSystem* input = nullptr;
    int clicks = 0;
};

TEST_F(BtnDelayTest, ASecondClickWithinSixTenthsOfASecondReachesNothing) {
    ASSERT_TRUE(Click());
    // 0.3 s is inside the 0.6 s block. The further 0.32 s below brings the total to 0.62 s, just
    // past its end.
    world.RunFor(0.3);
    EXPECT_FALSE(Click());
    EXPECT_EQ(clicks, 1);
    world.RunFor(0.32);
    EXPECT_TRUE(input->acceptsInput());
    EXPECT_TRUE(Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(BtnDelayTest, TheBlockRunsOnRealTimeSoItEndsWhileTheGameIsPaused) {
    // At scale 0 scaled time stands still, so a block that waited on it would never end.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(Click());
    world.RunFor(0.62);
    EXPECT_TRUE(input->acceptsInput());
}

TEST_F(BtnDelayTest, ABlockCutShortByTheRootGoingInactiveGivesTheInputBack) {
    ASSERT_TRUE(Click());
    world.RunFor(0.2);
    // About 0.4 s of the block is left here. No frame runs before the check, so the input must
    // come back as part of the deactivation itself.
    UIInstance::Instance->gameObject().SetActive(false);
    EXPECT_TRUE(input->enabled());
}

TEST(ScreenRefTest, ReachesTheScreenAndItsObjectUntilTheScreenGoes) {
    struct Panel : engine::Component {
        int shown = 0;
    };
    testing_support::TestWorld world;
    engine::GameObject* go = world.Create("Panel");
    ScreenRef<Panel> ref = go->AddComponent<Panel>();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.gameObject(), go);
    ref->shown = 2;
    // Written through the reference and read through its handle, which shows that both reach the
    // same component.
    EXPECT_EQ(ref.handle()->shown, 2);

    world.engine().Destroy(go);
    // The reference is checked after a frame has run, once the destruction has taken effect.
    world.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.gameObject(), nullptr);
}

}  // namespace
