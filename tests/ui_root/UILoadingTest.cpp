// Scene changes through the loading screen, end to end with the garage and city scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/Recorder.h"
#include "tests/ui_root/RootFixture.h"

namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Each test starts in one scene, asks the loading screen for another with LoadScence and runs
// frames until that screen has gone. The request itself acts at once: it puts the city HUD away,
// shows the loading screen, logs it and releases unused clips, while the old scene stays active
// until later frames. The root and its loading screen outlive the change, whereas scene objects
// such as the HUD do not, so handles are used to see them go. The remaining tests cover a paused
// game, an unknown scene and a second request during a load.
class UILoadingTest : public ui_root_test::RootFixture {
  protected:
    // Runs frames until the loading screen has gone; the number of frames it took.
    int FinishLoad() {
        int frames = 0;
        // The limit of ten frames keeps a stuck load from hanging the test; the caller's own
        // checks then fail.
        while (Loading().gameObject().activeSelf() && frames < 10) {
            world.Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(UILoadingTest, FromTheCityTheHudGoesAwayBeforeTheLoadingScreenShowsAndTheGarageComesIn) {
    PlayerPreb::SetFirstTimeOpenGame(1);  // a later visit: the first opens on its cut scene, HUD hidden
    Start(GameScenes::kBigCity);
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    ASSERT_NE(hud, nullptr);
    auto journal = std::make_shared<Journal>();
    hud->gameUi->gameObject().AddComponent<Recorder>(journal, "hud");
    GameManager::Instance->miniMap->gameObject().AddComponent<Recorder>(journal, "miniMap");
    hud->mobileDrag->AddComponent<Recorder>(journal, "steering");
    Loading().gameObject().AddComponent<Recorder>(journal, "loading");
    // Adding a recorder to an active object already writes entries, so the journal is emptied to
    // hold only what the request causes. The loading screen's object is still inactive, which is
    // why its Awake appears in the expected list.
    journal->clear();
    engine::Handle<UIInstance> root = UIInstance::Instance;

    Loading().LoadScence(GameScenes::kGarage);
    // No frame has run yet, so this whole sequence happens inside LoadScence. The three HUD parts
    // must go before the loading screen comes up.
    EXPECT_EQ(*journal, (Journal{"hud.OnDisable", "miniMap.OnDisable", "steering.OnDisable", "loading.Awake",
                                 "loading.OnEnable"}));
    EXPECT_TRUE(Loading().gameObject().activeSelf());

    world.Frame();
    EXPECT_TRUE(Loading().gameObject().activeSelf()) << "the screen stays up while the load is under way";
    EXPECT_EQ(ActiveScene(), GameScenes::kBigCity);

    // One frame has passed already, so the change takes three at most.
    EXPECT_LE(FinishLoad(), 2);
    EXPECT_FALSE(Loading().gameObject().activeSelf());
    EXPECT_FALSE(Loading().isLoading());
    EXPECT_EQ(ActiveScene(), GameScenes::kGarage);
    EXPECT_FALSE(UIGamePlayManager::Instance);
    EXPECT_EQ(UIInstance::Instance, root) << "the root survives the load";
}

TEST_F(UILoadingTest, EachSceneChangeLogsTheLoadingScreenOnce) {
    Start(GameScenes::kBigCity);
    // Called once the first city is up, so the list below begins with the event of the first scene
    // change.
    StartAnalytics();
    Loading().LoadScence(GameScenes::kGarage);
    // The event is there before a frame runs, so it comes from the request and not from the end of
    // the load.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"x_screen_loading"});
    FinishLoad();
    Loading().LoadScence(GameScenes::kBigCity);
    FinishLoad();
    // The city's own start logs its screen after the loading screen's.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"x_screen_loading", "x_screen_loading", "x_screen_main_city"}));
}

TEST_F(UILoadingTest, FromTheGarageNoHudIsTouchedAndTheNewCityShowsItsHud) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    Start(GameScenes::kGarage);
    EXPECT_FALSE(UIGamePlayManager::Instance);
    Loading().LoadScence(GameScenes::kBigCity);
    FinishLoad();
    ASSERT_EQ(ActiveScene(), GameScenes::kBigCity);
    ASSERT_TRUE(UIGamePlayManager::Instance);
    EXPECT_TRUE(UIGamePlayManager::Instance->gameUi->gameObject().activeSelf());
    EXPECT_TRUE(UIGamePlayManager::Instance->mobileDrag->activeSelf());
    EXPECT_TRUE(GameManager::Instance->miniMap->gameObject().activeSelf());
}

TEST_F(UILoadingTest, AMissionStartsInAFreshCityThatKeepsTheMissionAndShowsItsHud) {
    Start(GameScenes::kBigCity);
    // Old and new scene have the same name, so only this handle going false proves that the city
    // was built anew.
    engine::Handle<UIGamePlayManager> oldHud = UIGamePlayManager::Instance;
    UIInstance::Instance->currentMission = MissionType::RopeBank;

    Loading().LoadScence(GameScenes::kBigCity);
    FinishLoad();
    EXPECT_FALSE(oldHud);
    ASSERT_TRUE(UIGamePlayManager::Instance);
    EXPECT_TRUE(UIGamePlayManager::Instance->gameUi->gameObject().activeSelf())
        << "only the old city's HUD was put away";
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::RopeBank);
}

TEST_F(UILoadingTest, AGamePausedAtTimeScaleZeroStillChangesScene) {
    Start(GameScenes::kBigCity);
    engine::Time::SetTimeScale(0);  // leaving from the pause screen
    Loading().LoadScence(GameScenes::kGarage);
    // The load advances by frames and not by scaled time; waiting on scaled time would leave the
    // screen up until the ten-frame limit.
    EXPECT_LE(FinishLoad(), 3);  // as long as with the game running
    EXPECT_EQ(ActiveScene(), GameScenes::kGarage);
    EXPECT_FALSE(Loading().gameObject().activeSelf());
}

TEST_F(UILoadingTest, AnUnknownSceneLeavesTheOldSceneAndTakesTheLoadingScreenDown) {
    Start(GameScenes::kGarage);
    Loading().LoadScence("Nowhere");
    // A failed load is over within one frame: the screen goes down and the loading flag is
    // cleared, without which the next request would be ignored.
    world.Frame();
    EXPECT_FALSE(Loading().gameObject().activeSelf());
    EXPECT_FALSE(Loading().isLoading());
    EXPECT_EQ(ActiveScene(), GameScenes::kGarage);
    EXPECT_TRUE(world.log().ContainsFragment("'Nowhere'"));

    // The next change works as ever.
    Loading().LoadScence(GameScenes::kBigCity);
    FinishLoad();
    EXPECT_EQ(ActiveScene(), GameScenes::kBigCity);
}

TEST_F(UILoadingTest, ASecondRequestDuringALoadIsIgnored) {
    Start(GameScenes::kBigCity);
    int loads = 0;
    // Added after Start, so the first city's load is not counted.
    world.engine().sceneLoaded.Add([&](engine::Scene&) { ++loads; });
    Loading().LoadScence(GameScenes::kGarage);
    // One frame puts the first load under way, so the next request arrives in the middle of it.
    world.Frame();
    Loading().LoadScence(GameScenes::kBigCity);  // a second tap on another button
    // Five frames are more than a change needs, so a request that had been queued instead of
    // dropped would show as a second load.
    world.Frames(5);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ActiveScene(), GameScenes::kGarage);
    EXPECT_FALSE(Loading().gameObject().activeSelf());
}

TEST_F(UILoadingTest, ClipsNothingHoldsAreReleasedOnTheWay) {
    Start(GameScenes::kGarage);
    auto& clips = engine::AudioClipRegistry::Instance();
    clips.SetLoader([](const std::string& name) { return engine::AudioClip::Create(name, 1.0f); });
    // The returned clip is not kept, so nothing but the registry knows of it.
    clips.Load("Sounds/Unused");
    Loading().LoadScence(GameScenes::kBigCity);
    // Checked before a frame runs: the release belongs to the request, ahead of the new scene
    // coming in.
    EXPECT_FALSE(clips.Contains("Sounds/Unused"));
    FinishLoad();
}

}  // namespace
