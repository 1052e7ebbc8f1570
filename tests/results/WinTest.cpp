// The win screen: the chest, the coins by challenge and level, the level raise and the daily counts, each
// once per win whatever the taps and repeated finish entries; the first result wins.
#include <string>

#include "game/city/MissionManager.h"
#include "game/data/GameDataManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/results/ResultFixture.h"

namespace {

using results_test::ResultFixture;

class WinTest : public ResultFixture {
  protected:
    // Opens the win screen and plays it up to the chest.
    void WinToChest() {
        MissionManager::OpenWin();
        ASSERT_TRUE(Up(Win()));
        Run(5.5);
        ASSERT_TRUE(Up(Chest())) << "the banners and the message take about five seconds";
    }
    // Owns every customisation item, so the chest is skipped.
    void OwnEveryItem() {
        for (const BaseItemData& item : UIWinPhaseOne::LockedItems())
            Data().UnlockItem(item.itemType, item.id);
    }
};

TEST_F(WinTest, ABankChaseWinAtLevelTwoPaysItsCoinsOnceAndRaisesTheLevelOnce) {
    Open(MissionType::RopeBank, 2);
    const int coins = Coin();
    WinToChest();
    EXPECT_TRUE(UIInstance::Instance->stopBreakCar);
    EXPECT_FALSE(Car()->canControl);
    auto wins = Named(TakeEvents(), "x_level_ropebank_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(Param(wins[0], "level"), "2") << "the level just played";

    Chest().Click_Nothank();
    Chest().Click_Nothank();  // a second tap on the way out
    ASSERT_TRUE(Up(Coins()));
    EXPECT_EQ(Coins().reward, 3700);
    EXPECT_EQ(Coins().bonus, 370);
    EXPECT_EQ(Coins().txtX3->text(), "12210");
    EXPECT_EQ(Data().GetMissionLevel(MissionType::RopeBank), 3);
    EXPECT_EQ(GoalMission(MissionType::RopeBank), 1);
    EXPECT_FLOAT_EQ(Finished(), 1);

    Run(3.5);
    EXPECT_TRUE(Coins().claim->activeSelf()) << "the claim shows after the coin run";
    Coins().ClickClaim();
    Coins().ClickClaim();
    Coins().ClickClaimX3();  // a triple after the plain claim pays nothing
    PlayerPreb::SetRemoveAds(1);
    Coins().ClickClaimX3();
    EXPECT_EQ(Coin(), coins + 4070);
    EXPECT_EQ(Earned(TakeEvents()), (std::vector<std::pair<std::string, std::string>>{{"4070", "win_coin"}}));
    EXPECT_FLOAT_EQ(AdsWatched(), 0);
}

TEST_F(WinTest, ASecondFinishEntryWhileTheScreenPlaysChangesNothing) {
    Open(MissionType::Shipper, 0);
    MissionManager::OpenWin();
    Run(2);
    MissionManager::OpenWin();  // the car passes the finish again mid-sequence
    Run(3.5);
    ASSERT_TRUE(Up(Chest()));
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 1) << "one chest step";
    Chest().Click_Nothank();
    MissionManager::OpenWin();  // and again while the coins show
    Run(6);
    EXPECT_TRUE(Up(Coins()));
    EXPECT_FALSE(Up(Chest()));
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Shipper), 1);
    EXPECT_EQ(GoalMission(MissionType::Shipper), 1);
    EXPECT_FLOAT_EQ(Finished(), 1);
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 1);
    EXPECT_EQ(Named(TakeEvents(), "x_level_ship_win").size(), 1u);
}

TEST_F(WinTest, TheFirstResultWinsAndTheClockStops) {
    Open(MissionType::ZigZag, 0);
    Manager()->StartCountTime();
    ASSERT_TRUE(Manager()->countDown);
    MissionManager::OpenWin();
    EXPECT_FALSE(Manager()->countDown) << "the zig-zag countdown stops when the screen opens";
    MissionManager::OpenFail(LoseReason::TimeOut);
    EXPECT_FALSE(Up(Fail()));
    EXPECT_TRUE(Named(TakeEvents(), "x_level_zigzac_fail").empty());
}

TEST_F(WinTest, TheChestFillsByHalvesAndOnlyTheAdGrantsItsItem) {
    Open(MissionType::MegaRamp, 0);
    PlayerPreb::SetRemoveAds(1);  // no shortcut for the chest: it still needs an ad
    WinToChest();
    Run(2.5);
    EXPECT_FLOAT_EQ(Chest().fill->fillAmount(), 0.5f);
    EXPECT_EQ(Chest().txtPercent->text(), "50%");
    EXPECT_TRUE(Chest().getmore->activeSelf());
    EXPECT_FALSE(Chest().claim->activeSelf());
    const BaseItemData drawn = Chest().currentItem;
    Chest().Click_Ads();
    Run(1);
    EXPECT_FALSE(Data().IsItemUnlocked(drawn.itemType, drawn.id)) << "no ad was shown";
    Chest().Click_Nothank();
    // Mega ramp at level 0: 4500 + 450, tripled 14850.
    EXPECT_EQ(Coins().txtX3->text(), "14850");
    Coins().ClickClaimX3();
    Coins().ClickClaimX3();
    EXPECT_EQ(Earned(TakeEvents()),
              (std::vector<std::pair<std::string, std::string>>{{"14850", "x3_coins"}}));
    EXPECT_FLOAT_EQ(AdsWatched(), 1);
}

TEST_F(WinTest, TheSecondWinShowsAFullChestAndTheThirdStartsAgainAtHalf) {
    Open(MissionType::Rada, 0);
    struct Step {
        float stored;
        const char* percent;
        bool full;
    };
    for (const Step s : {Step{1, "50%", false}, Step{2, "100%", true}, Step{1, "50%", false}}) {
        WinToChest();
        Run(2.5);
        EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), s.stored);
        EXPECT_EQ(Chest().txtPercent->text(), s.percent);
        EXPECT_EQ(Chest().claim->activeSelf(), s.full);
        if (s.full) {
            EXPECT_TRUE(Chest().item->gameObject().activeSelf()) << "the full chest shows its item";
        }
        Chest().Click_Nothank();
        EXPECT_FALSE(Data().IsItemUnlocked(Chest().currentItem.itemType, Chest().currentItem.id));
        // The screen is left the way a scene binding leaves it; the next win reopens it.
        Coins().ClickNext();
        ASSERT_TRUE(CityReloaded());
        EXPECT_FALSE(Up(Win()));
    }
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Rada), 3);
}

TEST_F(WinTest, WithEveryItemOwnedTheChestIsSkippedButItsProgressMovesOn) {
    Open(MissionType::ZigZag, 1);
    OwnEveryItem();
    MissionManager::OpenWin();
    Run(5.5);
    EXPECT_FALSE(Up(Chest()));
    EXPECT_TRUE(Up(Coins()));
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 1);
    EXPECT_EQ(Coins().reward, 2100);
}

TEST_F(WinTest, LeavingEndsTheChallengeOrPlaysItsNextLevel) {
    Open(MissionType::Shipper, 4);
    WinToChest();
    Chest().Click_Nothank();
    GameManager::Instance->isCarBreak = true;
    Coins().ClickNext();
    EXPECT_TRUE(Up(Win())) << "no next level with a broken car";
    GameManager::Instance->isCarBreak = false;
    engine::Time::SetTimeScale(0.5f);
    Coins().ClickNext();
    EXPECT_TRUE(Leaving(Win()));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::Shipper);
    ASSERT_TRUE(CityReloaded());
    EXPECT_FALSE(Up(Win())) << "the screen leaves with the load";
    ASSERT_TRUE(Manager());
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Shipper), 5);

    // The next win goes back to the city; with the first trial car still in use, to the garage.
    Run(1);
    WinToChest();
    Chest().Click_Nothank();
    Coins().ClickClaim();
    PlayerPreb::SetFirstTimeTryCar(0);
    Coins().MoveScene();
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.engine().activeScene() && world.engine().activeScene()->name() == "Garage"; },
        2000, kStep));
}

// Every button the win screen shows takes a tap at its own place: the chest's ad and decline, then the two
// claims and the two ways on (built at one spot, the last built took every tap: a claim left for the next
// level). A tap on the plain claim pays it.
TEST_F(WinTest, EachShownButtonTakesTapsAtItsOwnPlace) {
    Open(MissionType::ZigZag, 0);
    const int coins = Coin();
    WinToChest();
    Run(3);
    ASSERT_TRUE(Chest().btnNoThanks->activeSelf());
    EXPECT_EQ(CoveredButtons(Chest()), std::vector<std::string>{});
    Chest().Click_Nothank();
    Run(3.5);
    ASSERT_TRUE(Coins().claim->activeSelf());
    EXPECT_EQ(CoveredButtons(Coins()), std::vector<std::string>{});
    engine::GameObject* claim = engine::GameObject::Find("UIInstance/UIWin/UIWinPhaseTwo/Claim/BtnClaim");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(engine::EventSystem::current()->Press(*claim));
    EXPECT_EQ(Coin(), coins + Coins().reward + Coins().bonus);
    EXPECT_TRUE(Up(Win())) << "claiming does not leave";
}

}  // namespace
