// The two older win screens, built on the UI root though nothing opens them: the screen without a chest
// (banners, score rows, claims) and the coach's screen (sweep, title, coach line, then the chest). What
// they pay, raise and count, and when their parts come and go.
#include <set>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/screens/ChildWin.h"
#include "game/screens/UIWin.h"
#include "game/screens/UIWinTalk.h"
#include "platform/app/Random.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/results/ResultFixture.h"

namespace {

using results_test::ResultFixture;

// The coach's four lines, as the screen must write them.
const std::set<std::string> kCoachLines = {
    "Incredible work, rookie!", "Phenomenal performance! Come take your price.",
    "Fascinating drive, rookie! We have many thing to discuss.", "Wonderful skill! We can use that."};

// Reaches the two screens through the UI root. There is no ads simulator in this fixture, and time
// moves with Run.
class OlderWinTest : public ResultFixture {
  protected:
    // The true argument lets the search find the screen while it is inactive, which it is until a
    // test calls Init.
    UIWin& Old() { return *UIInstance::Instance->gameObject().GetComponentInChildren<UIWin>(true); }
    UIWinTalk& Talk() { return *UIInstance::Instance->gameObject().GetComponentInChildren<UIWinTalk>(true); }
    static float X(const engine::Handle<engine::RectTransform>& r) { return r->anchoredPosition().x; }
    static float Y(const engine::Handle<engine::RectTransform>& r) { return r->anchoredPosition().y; }
    static bool Shown(const engine::Handle<ChildWin>& row) { return row->gameObject().activeSelf(); }
};

// A freshly opened challenge must leave both screens down, which is why the other tests start them
// by calling Init themselves.
TEST_F(OlderWinTest, NothingInTheGameOpensThem) {
    Open(MissionType::RopeBank, 0);
    EXPECT_FALSE(Up(Old()));
    EXPECT_FALSE(Old().CheckOn());
    EXPECT_FALSE(Up(Talk()));
}

TEST_F(OlderWinTest, TheScreenWithoutAChestPaysOnceAndPlaysItsBannersRowsAndClaimInTime) {
    Open(MissionType::RopeBank, 2);
    UIInstance& root = *UIInstance::Instance;
    // These three values feed the score rows: 65 s must read 00:01:05, and 1.5 must come out with
    // two decimals as 1.50.
    root.coutTime = 65;
    root.obtacle = 3;
    root.airTime = 1.5f;
    const int coins = Coin();
    UIWin& win = Old();
    win.Init();
    ASSERT_TRUE(Up(win));
    EXPECT_TRUE(root.stopBreakCar);
    EXPECT_FALSE(Car()->canControl);
    EXPECT_FALSE(Up(Win())) << "the newer screen stays closed";
    // Robber at level 2: 3500 + 200, bonus 370; the level rises and the win counts at once.
    EXPECT_EQ(win.txtMode->text(), "Robber");
    // The bonus is a tenth of the reward: 3700 gives 370, together 4070, and three times that is
    // the 12210 offered for the triple.
    EXPECT_EQ(win.reward, 3700);
    EXPECT_EQ(win.bonus, 370);
    EXPECT_EQ(win.txtTotalReward->text(), "4070");
    EXPECT_EQ(win.txtX3->text(), "12210");
    EXPECT_EQ(Data().GetMissionLevel(MissionType::RopeBank), 3);
    EXPECT_EQ(GoalMission(MissionType::RopeBank), 1);
    EXPECT_FLOAT_EQ(Finished(), 1);
    auto wins = Named(TakeEvents(), "x_level_ropebank_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(Param(wins[0], "level"), "3") << "this screen logs the raised level";

    EXPECT_TRUE(win.intro->gameObject().activeSelf());
    EXPECT_FALSE(win.win->gameObject().activeSelf());
    EXPECT_TRUE(win.CheckOn()) << "the intro is up";
    for (const auto& row : win.childWins) EXPECT_FALSE(Shown(row));
    EXPECT_FLOAT_EQ(X(win.title), -820);
    EXPECT_FLOAT_EQ(X(win.title2), -422);
    // The Run calls add up from Init, and the times noted beside them are those running totals.
    // Changing one span shifts every later check.
    Run(1.1);
    EXPECT_FLOAT_EQ(X(win.title), -820) << "the banners wait 1.2 s";
    Run(1.7);  // 2.8 s
    EXPECT_FLOAT_EQ(X(win.title), -642);
    EXPECT_FLOAT_EQ(X(win.title2), -475);
    Run(1.8);  // 4.6 s
    EXPECT_TRUE(win.intro->gameObject().activeSelf());
    EXPECT_FALSE(win.win->gameObject().activeSelf());
    Run(0.2);  // 4.8 s: the intro ends 1.2 + 3.5 s in and the rows' panel comes
    EXPECT_TRUE(win.win->gameObject().activeSelf());
    // The intro is still on its way out while the rows' panel is already active, so the two
    // overlap here.
    EXPECT_EQ(win.intro->status(), UIAnimStatus::IsHiding);
    EXPECT_TRUE(win.CheckOn());
    Run(1.2);  // 6.0 s: the first row has counted for 1 s since the panel came in
    EXPECT_TRUE(Shown(win.childWins[0]));
    EXPECT_EQ(win.childWins[0]->txtDes->text(), "TIME: 00:01:05");
    EXPECT_FALSE(Shown(win.childWins[1]));
    Run(1.2);  // 7.2 s
    EXPECT_TRUE(Shown(win.childWins[1]));
    EXPECT_FALSE(Shown(win.childWins[2]));
    Run(2);  // 9.2 s
    EXPECT_TRUE(Shown(win.childWins[2]));
    // The panel came at 4.7 s, so the claim is due at 12.2 s; the checks at 12.1 s and 12.3 s sit
    // on either side of it.
    Run(2.9);  // 12.1 s
    EXPECT_FALSE(win.claim->activeSelf()) << "the claim shows 7.5 s after the rows' panel began to show";
    Run(0.2);
    EXPECT_TRUE(win.claim->activeSelf());
    EXPECT_EQ(win.childWins[1]->txtDes->text(), "Obstacle(s) Break: 3");
    EXPECT_EQ(win.childWins[2]->txtDes->text(), "Air Time: 1.50");

    win.ClickClaim();
    win.ClickClaim();
    win.ClickClaimX3();  // a triple after the plain claim pays nothing
    // With ads removed a triple pays without showing an ad, so the next tap would pay at once if
    // the plain claim had not already used up the reward.
    PlayerPreb::SetRemoveAds(1);
    win.ClickClaimX3();
    EXPECT_EQ(Coin(), coins + 4070);
    EXPECT_EQ(Earned(TakeEvents()), (std::vector<std::pair<std::string, std::string>>{{"4070", "win_coin"}}));
    // A paid triple counts as a watched ad even with ads removed, so zero confirms that neither
    // triple went through.
    EXPECT_FLOAT_EQ(AdsWatched(), 0);

    win.Init();  // opened again while up: nothing more is raised or counted
    EXPECT_EQ(Data().GetMissionLevel(MissionType::RopeBank), 3);
    EXPECT_FLOAT_EQ(Finished(), 1);
    EXPECT_TRUE(Named(TakeEvents(), "x_level_ropebank_win").empty());

    win.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(root.obtacle, 0) << "taking the screen down clears the run's obstacles and air time";
    EXPECT_FLOAT_EQ(root.airTime, 0);
    // The time is left alone; only the obstacles and the air time are cleared.
    EXPECT_FLOAT_EQ(root.coutTime, 65);
}

TEST_F(OlderWinTest, TheScreenWithoutAChestPaysItsTripleOnceWithAdsRemovedAndLeavesForTheCity) {
    Open(MissionType::MegaRamp, 0);
    PlayerPreb::SetRemoveAds(1);
    const int coins = Coin();
    UIWin& win = Old();
    win.Init();
    EXPECT_EQ(win.txtMode->text(), "MegaRamp");
    // With ads removed the triple is paid within the call, so the coins can be checked below
    // without running any time.
    win.ClickClaimX3();
    win.ClickClaimX3();
    win.ClickClaim();
    // Mega ramp at level 0: 4500 + 450, tripled.
    EXPECT_EQ(Coin(), coins + 14850);
    EXPECT_EQ(Earned(TakeEvents()),
              (std::vector<std::pair<std::string, std::string>>{{"14850", "x3_coins"}}));
    // The daily goal counts the triple although no ad was shown, and counts it once for the two
    // taps.
    EXPECT_FLOAT_EQ(AdsWatched(), 1);

    win.MoveScene();
    // The mission is cleared by the call itself, before the city has reloaded; CityReloaded then
    // runs the frames that bring the new one in.
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
    EXPECT_TRUE(CityReloaded());
}

TEST_F(OlderWinTest, TheCoachScreenSweepsLiftsTheTitleSpeaksAndHandsOverToTheChest) {
    Open(MissionType::Shipper, 0);
    UIWinTalk& talk = Talk();
    // Seeded before Init so that each run draws the same coach line. The check further down
    // accepts any of the four, so it doesn't depend on which one this seed gives.
    engine::Random::SeedShared(11);
    talk.Init();
    ASSERT_TRUE(Up(talk));
    EXPECT_TRUE(UIInstance::Instance->stopBreakCar);
    EXPECT_FALSE(Car()->canControl);
    auto wins = Named(TakeEvents(), "x_level_ship_win");
    ASSERT_EQ(wins.size(), 1u);
    // Unlike the screen without a chest, this one leaves the level alone; it rises when its chest
    // hands over to the coins.
    EXPECT_EQ(Param(wins[0], "level"), "0") << "the level just played";
    EXPECT_EQ(talk.title->anchoredPosition(), (engine::Vector2{368, -540}));
    EXPECT_EQ(talk.talk->anchoredPosition(), (engine::Vector2{330, 180}));
    EXPECT_FLOAT_EQ(talk.fill->fillAmount(), 0);
    EXPECT_EQ(talk.vfx->anchoredPosition(), (engine::Vector2{0, 0}));
    auto* sweep = talk.vfx->gameObject().GetComponent<engine::UIParticleEffect>();
    EXPECT_TRUE(sweep->isPlaying());

    Run(1.3);
    EXPECT_FLOAT_EQ(X(talk.vfx), 1024) << "the sweep's effect crosses in 1.2 s";
    EXPECT_FALSE(sweep->isPlaying());
    // The effect has crossed after 1.2 s but the fill takes 2.5 s, so at 1.3 s the first is done
    // and the second is not. The firework waits for the fill.
    EXPECT_LT(talk.fill->fillAmount(), 1);
    EXPECT_FALSE(talk.firework->isPlaying());
    Run(1.3);  // 2.6 s: the sweep has filled in 2.5 s
    EXPECT_FLOAT_EQ(talk.fill->fillAmount(), 1);
    EXPECT_TRUE(talk.firework->isPlaying());
    Run(0.5);  // 3.1 s
    // The title has risen from -540 to -300 and shrunk to 0.8 before the bubble is checked half a
    // second later.
    EXPECT_FLOAT_EQ(Y(talk.title), -300);
    EXPECT_FLOAT_EQ(talk.title->transform().localScale().x, 0.8f);
    Run(0.5);  // 3.6 s
    EXPECT_FLOAT_EQ(Y(talk.talk), -600);
    EXPECT_EQ(kCoachLines.count(talk.txtMess->text()), 1u) << talk.txtMess->text();
    EXPECT_TRUE(talk.uIWinPhaseZero->activeSelf());

    // The bubble lands a little after 3.4 s, so the chest is due soon after 4.9 s: not up at this
    // check, up at 5.2 s.
    Run(1.3);  // 4.9 s: the chest follows 1.5 s after the bubble arrived
    EXPECT_FALSE(Up(*talk.uIWinPhaseOne));
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 0);
    Run(0.3);
    EXPECT_TRUE(Up(*talk.uIWinPhaseOne));
    EXPECT_FALSE(talk.uIWinPhaseZero->activeSelf());
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 1) << "the chest's step";
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Shipper), 0) << "the level rises with the coins";

    talk.uIWinPhaseOne->Click_Nothank();
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Shipper), 1) << "the chest goes on into the root's coins";
    // The chest belongs to the coach's screen but the coins to the root's newer win screen, so the
    // reward is read there: 3000 at level 0.
    EXPECT_EQ(Win().uIWinPhaseTwo->reward, 3000);
    EXPECT_EQ(GoalMission(MissionType::Shipper), 1);

    // Taking the screen down must also stop the firework, which has been playing since the sweep
    // filled.
    talk.gameObject().SetActive(false);
    EXPECT_FALSE(talk.firework->isPlaying());
}

TEST_F(OlderWinTest, TheCoachDrawsEachOfItsFourLines) {
    Open(MissionType::ZigZag, 0);
    UIWinTalk& talk = Talk();
    // The fixed seed makes the 40 draws the same on every run. With even draws from four lines,
    // the chance of missing one would be about 1 in 25,000 anyway.
    engine::Random::SeedShared(3);
    std::set<std::string> said;
    for (int i = 0; i < 40; ++i) {
        talk.ShowMess();
        said.insert(talk.txtMess->text());
    }
    // Comparing whole sets checks both ways: no line is left out and no other text appears.
    EXPECT_EQ(said, kCoachLines);
}

}  // namespace
