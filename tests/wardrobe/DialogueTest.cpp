// The story dialogue of the built city: each cut scene's speaker, line and variant; the first visit's tap
// walking the driver to the car and fading back into play with the mission offer's timer; the police
// dialogue of the bank chase; and the mini-game's win camera without text.
#include "game/city/CarComponent.h"
#include "game/city/GameManager.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/Character.h"
#include "game/screens/UIAfterCutScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/city/CityFixture.h"

namespace {

using city_test::CityFixture;

// The helpers follow the HUD's and the city's pointers without a check, so each test calls
// StartCity() before it uses one. The tests then either play a cut scene to its end signal or call
// Init directly, and read the state that the dialogue leaves in the scene.
class DialogueTest : public CityFixture {
  protected:
    UIAfterCutScene& Dialogue() { return *Hud().uiAfterCutScene; }
    GameManager& City() { return *GameManager::Instance; }
    // An empty handle counts as not shown, so a false result alone doesn't prove that the object
    // exists. Only the object's own switch is read, not its parents'.
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }
    // The player's tap on the variant's button.
    static void Tap(const engine::Handle<engine::GameObject>& variant) {
        // Runs the button's listeners directly, without a pointer event. Whether the button would
        // take a tap is a separate question, which ButtonOn answers.
        variant->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static bool ButtonOn(const engine::Handle<engine::GameObject>& variant) {
        return variant->GetComponent<engine::Button>()->enabled();
    }
    // Plays a city cut scene to its end signal.
    void PlayToEnd(CutSceneType type) {
        City().PlayCutScene(type);
        // The end signal is handed to the timeline's receiver directly, so the test need not sit
        // through the cut scene's full length.
        City().timeline->gameObject().GetComponent<engine::SignalReceiver>()->Receive(
            GameManager::kCutSceneDoneSignal);
        world.RunFor(0.4);
    }
    CarComponent& PlayerCar() { return *Hud().carComponent; }
};

TEST_F(DialogueTest, EachStoryCutSceneHasItsSpeakerLineVariantAndCamera) {
    // Set before the city starts, because a first visit would play its own cut scene and fill in
    // the dialogue that the table is about to check.
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    world.RunFor(0.5);
    struct Case {
        CutSceneType type;
        const char* name;
        const char* line;
        engine::SpriteRef portrait;
        engine::Handle<engine::GameObject> camera;
        bool newArena, story, miniGame;
    };
    // The rows hold sprites and handles taken from the live HUD, so the table can only be built
    // once the city is up. One city serves the three rows.
    const Case cases[] = {
        {CutSceneType::Dock, "ELEANOR",
         "Here you can enjoy full-throttle <b><color=yellow>speed</color></b> and perform "
         "<b><color=yellow>acrobatics</color></b> with <b><color=yellow>sports cars!</color></b>",
         Dialogue().newArenaAvatar, Hud().dockCam, true, false, false},
        {CutSceneType::DemoCarFirstOpen, "MIYUKI",
         "Hi, I am your sponsor. Welcome to my organization. The first time I will let your "
         "<color=yellow>try "
         "the best car</color> we have. <color=yellow>The SVJ</color>, LET'S DRIFT!!!",
         Dialogue().storyAvatar, Hud().vitrualCamera, false, true, false},
        {CutSceneType::PoliceWanted, "VERONICA",
         "Stop this <color=red><b>MADNESS!</b></color> No one can't mess up in my city. Even him!!",
         Dialogue().policeAvatar, Hud().policeCam, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init runs repeatedly on the same dialogue, so the mini-game variant is put out by hand
        // first and a row can't inherit it from an earlier state. The camera is switched off below
        // for the same reason: finding it on afterwards then proves that Init did it.
        Dialogue().miniGame->SetActive(false);
        ASSERT_TRUE(c.camera);
        c.camera->SetActive(false);
        Dialogue().Init(c.type);
        EXPECT_TRUE(Dialogue().gameObject().activeSelf());
        EXPECT_EQ(Dialogue().txtName->text(), c.name);
        EXPECT_EQ(Dialogue().txtMess->text(), c.line);
        EXPECT_EQ(Dialogue().avatar->sprite(), c.portrait);
        EXPECT_TRUE(c.camera->activeSelf());
        EXPECT_EQ(Shown(Dialogue().newArena), c.newArena);
        EXPECT_EQ(Shown(Dialogue().story), c.story);
        EXPECT_EQ(Shown(Dialogue().miniGame), c.miniGame);
        EXPECT_TRUE(Shown(Dialogue().mess));
    }
}

TEST_F(DialogueTest, TheFirstVisitsTapWalksTheDriverToTheCarAndStartsTheMissionOffer) {
    StartCity();  // the first visit plays its cut scene
    // The limit is 60 x 12 = 720 steps, so a cut scene that never reaches its dialogue fails the
    // test instead of hanging it.
    ASSERT_TRUE(world.RunUntil([&] { return Dialogue().txtName->text() == "MIYUKI"; }, 60 * 12));
    world.RunFor(0.3);
    ASSERT_TRUE(City().curCharacter);
    // This raw pointer is good only until the fade ends, when curCharacter becomes empty. The test
    // last uses it right after the tap.
    auto* figure = City().curCharacter->GetComponent<Character>();
    ASSERT_NE(figure, nullptr) << "the seated driver is the dressed figure";
    EXPECT_FALSE(Hud().gameUi->gameObject().activeSelf());

    Tap(Dialogue().story);
    EXPECT_FALSE(ButtonOn(Dialogue().story));
    EXPECT_EQ(figure->gameObject().GetComponent<engine::Animator>()->currentStateName(), "Walk3");
    EXPECT_FALSE(City().timeline->gameObject().activeSelf());
    EXPECT_TRUE(City().virtualCamera->activeSelf());
    world.RunFor(1.0);
    // Called directly because the first tap has disabled the button. The second call must not
    // restart the fade: restarted at 1.0 s it would run to 3.1 s, and the dialogue would still be
    // up at the 2.6 s check below.
    Dialogue().Click();  // a second tap during the fade
    world.RunFor(1.0);
    EXPECT_TRUE(Dialogue().gameObject().activeSelf()) << "the 2.1 s fade is still running";
    EXPECT_FALSE(Hud().missionShowCall);

    // This makes 1.0 + 1.0 + 0.6 = 2.6 s since the tap, past the 2.1 s fade. The driver, the
    // camera, the black layer and the HUD must have changed over by then.
    world.RunFor(0.6);
    EXPECT_FALSE(Dialogue().gameObject().activeSelf());
    EXPECT_TRUE(Hud().missionShowCall) << "the mission offer's timer runs";
    EXPECT_FALSE(City().curCharacter);
    EXPECT_FALSE(City().virtualCamera->activeSelf());
    EXPECT_TRUE(Hud().gameUi->gameObject().activeSelf());
    EXPECT_FALSE(UIInstance::Instance->layerBlack->gameObject().activeSelf());

    // The police dialogue brings the story button back.
    PlayToEnd(CutSceneType::PoliceWanted);
    EXPECT_EQ(Dialogue().txtName->text(), "VERONICA");
    // Both dialogues use the same story variant, whose button the first tap switched off. If it
    // stayed off, the police dialogue could not be tapped away.
    EXPECT_TRUE(ButtonOn(Dialogue().story));
}

TEST_F(DialogueTest, ThePoliceDialogueOfTheBankChaseRemovesThePoliceOfItsCutScene) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    world.RunFor(0.5);
    // The mission is set by hand, without starting the chase, so that the dialogue's end takes the
    // bank chase's path. It is set back to None at the end of the test.
    UIInstance::Instance->currentMission = MissionType::RopeBank;
    PlayToEnd(CutSceneType::PoliceWanted);
    // Checked before the tap, since the later expectation that the handle is empty would also hold
    // if the police had never been there.
    ASSERT_TRUE(City().policeCutscene);
    EXPECT_TRUE(Hud().policeCam->activeSelf());
    Tap(Dialogue().story);
    // Longer than the 2.1 s fade, so the checks see the state after it.
    world.RunFor(2.5);
    EXPECT_FALSE(City().policeCutscene);
    EXPECT_FALSE(Hud().policeCam->activeSelf());
    EXPECT_FALSE(Dialogue().gameObject().activeSelf());
    UIInstance::Instance->currentMission = MissionType::None;
}

TEST_F(DialogueTest, TheMiniGameShowsTheWinCameraWithoutTextThenFadesBackIntoPlay) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    world.RunFor(0.5);
    // The HUD is hidden first, so that finding it shown at the end proves the dialogue brought it
    // back.
    Hud().OffGameUI();
    world.RunFor(0.5);
    Dialogue().Init(CutSceneType::MiniGame);
    EXPECT_TRUE(Dialogue().gameObject().activeSelf());
    EXPECT_FALSE(Shown(Dialogue().mess));
    EXPECT_FALSE(Shown(Dialogue().story));
    EXPECT_FALSE(Shown(Dialogue().newArena));
    EXPECT_TRUE(Shown(Dialogue().miniGame));
    ASSERT_TRUE(PlayerCar().camWin);
    EXPECT_TRUE(PlayerCar().camWin->gameObject().activeSelf());

    // No tap is made here: the win view ends by its own timer. This stops 0.1 s before that, with
    // the camera still on and no black layer yet.
    world.RunFor(UIAfterCutScene::kMiniGameSeconds - 0.1);
    EXPECT_TRUE(PlayerCar().camWin->gameObject().activeSelf());
    EXPECT_FALSE(UIInstance::Instance->layerBlack->gameObject().activeSelf());
    // Lands 0.1 s plus half a fade-in past the timer. The camera must still be on there, because
    // the switch back to play belongs behind the black.
    world.RunFor(0.2 + UIAfterCutScene::kMiniGameFadeIn / 2);
    EXPECT_TRUE(UIInstance::Instance->layerBlack->gameObject().activeSelf()) << "fading to black";
    EXPECT_TRUE(PlayerCar().camWin->gameObject().activeSelf());
    // Ends 0.6 s after the fade-in should be complete, by when the camera and the dialogue are
    // gone and the HUD is back.
    world.RunFor(UIAfterCutScene::kMiniGameFadeIn / 2 + 0.5);
    EXPECT_FALSE(PlayerCar().camWin->gameObject().activeSelf());
    EXPECT_FALSE(Dialogue().gameObject().activeSelf());
    EXPECT_TRUE(Hud().gameUi->gameObject().activeSelf());
}

}  // namespace
