// The pause screen: its buttons by visit, the distance achievements offered and claimed once each, the
// rows filled no further than there are rows, and leaving a challenge through a car claim ends it.
#include <string>

#include "game/city/UISpeedDetail.h"
#include "game/data/GameDataManager.h"
#include "game/screens/AchievementAnim.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/ChildAchievement.h"
#include "game/screens/MainAchievement.h"
#include "game/ui/ScreenPanel.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/results/ResultFixture.h"

namespace {

using results_test::ResultFixture;

// Sets up a city with a chosen distance behind the player, opens the pause screen through the HUD
// and reads its achievement card and rows.
class PauseTest : public ResultFixture {
  protected:
    // Opens the city (free roam or a challenge) with a lifetime distance already driven.
    void OpenWithKm(MissionType type, float km) {
        Open(type, 0);
        Data().SetUserKm(km);
        // The HUD counts distance in free roam only; in a challenge it keeps the record it started with.
        if (type != MissionType::None) Hud().uISpeedDetail->disRecord = km;
        // A few frames let the HUD take up the new distance; the check then makes sure the pause
        // screen will work from the number the test asked for.
        Run(0.1);
        ASSERT_NEAR(UIPause::DistanceRecord(), km, 0.05);
    }
    // Goes through the HUD's button, as a player would, and gives the screen one frame before it
    // is inspected.
    void PressPause() {
        Hud().ClickPause();
        world.Frame(kStep);
    }
    MainAchievement& Card() { return *Pause().mainAchievement; }
    // The achievements in order of distance. The tests rely on the first three entries: 500 coins
    // at 1 km, 25 gems at 3 km and a car at 5 km.
    const std::vector<AchievementData>& Catalogue() {
        return GameDataManager::Instance->achievementDatas.achievementData;
    }
    float ButtonY(const engine::Handle<engine::RectTransform>& r) { return r->anchoredPosition().y; }
};

TEST_F(PauseTest, TheButtonsStackByVisitAndSlideIn) {
    struct Case {
        MissionType type;
        bool leave;
    };
    // Free roam has no challenge to leave, so the first case expects three buttons and the second
    // a fourth above them.
    for (const Case c : {Case{MissionType::None, false}, Case{MissionType::Shipper, true}}) {
        OpenWithKm(c.type, 0.5f);
        PressPause();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        ASSERT_TRUE(Up(Pause()));
        EXPECT_EQ(Pause().btnLeaveMission->activeSelf(), c.leave);
        // The three shared buttons keep the same heights in both visits; the slot at -54 is used
        // when there is a challenge to leave.
        EXPECT_FLOAT_EQ(ButtonY(Pause().btnSetting), -192);
        EXPECT_FLOAT_EQ(ButtonY(Pause().btnGarage), -329);
        EXPECT_FLOAT_EQ(ButtonY(Pause().btnContinue), -467);
        if (c.leave) {
            EXPECT_FLOAT_EQ(
                Pause().btnLeaveMission->GetComponent<engine::RectTransform>()->anchoredPosition().y, -54);
        }
        world.RunFor(1, kStep);  // unscaled: the game is paused
        // The buttons come in from the side, so their x is checked after the slide and their y
        // before it.
        EXPECT_NEAR(Pause().btnContinue->anchoredPosition().x, UIPause::kButtonsInX, 0.01);
        Pause().ClickContinue();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        // Takes the screen down before the next case opens the city again.
        ScreenPanel::Hide(UIInstance::Instance->uIPause.get());
        Run(0.5);
    }
}

TEST_F(PauseTest, ReachedAchievementsAreOfferedLatestFirstAndPaidOnceEach) {
    // 3.5 km reaches the 500 coins at 1 km and the 25 gems at 3 km.
    OpenWithKm(MissionType::None, 3.5f);
    const int coins = Coin();
    const int gems = Data().GetUserGem();
    PressPause();
    ASSERT_EQ(Pause().unlockAchievements.size(), 2u);
    // The 3 km entry comes before the 1 km one, although both are waiting.
    EXPECT_EQ(Card().achievement.id, Catalogue()[1].id);
    EXPECT_TRUE(Card().btnclaim->activeSelf());
    EXPECT_EQ(Card().txtDes->text(), "Travel 3");
    // Progress is not capped at the goal: 3.5 km driven against a goal of 3 km reads 3.5/3KM.
    EXPECT_EQ(Card().txtDis->text(), "3.5/3KM");

    Card().ClickClaimAchievement();
    EXPECT_EQ(Data().GetUserGem(), gems + 25);
    EXPECT_TRUE(Data().GetClaimAchievement(Catalogue()[1].id));
    EXPECT_TRUE(Card().animCollect->gameObject().activeSelf()) << "the reward card plays";
    // The claim moves the card on to the 1 km entry by itself, without the screen being opened
    // again.
    EXPECT_EQ(Card().achievement.id, Catalogue()[0].id);

    Card().ClickClaimAchievement();
    EXPECT_EQ(Coin(), coins + 500);
    EXPECT_FALSE(Card().btnclaim->activeSelf()) << "next: the first not reached, in progress";
    // With both reached entries paid, the card turns to the 5 km one, which 3.5 km does not reach.
    EXPECT_EQ(Card().achievement.id, Catalogue()[2].id);
    Card().ClickClaimAchievement();  // the card in progress offers nothing
    EXPECT_EQ(Coin(), coins + 500);
    // The order follows the claims, gems first. The third tap leaves no event behind.
    EXPECT_EQ(Earned(TakeEvents()),
              (std::vector<std::pair<std::string, std::string>>{{"25", "km_diamond"}, {"500", "km_coin"}}));

    // Opened again, the claimed ones are gone.
    Pause().Init();
    // Init builds its lists anew from the stored claims, so a claimed entry cannot be offered
    // again.
    EXPECT_TRUE(Pause().unlockAchievements.empty());
    EXPECT_EQ(Card().achievement.id, Catalogue()[2].id);
}

TEST_F(PauseTest, RowsAreFilledNoFurtherThanThereAreRowsOrEntries) {
    OpenWithKm(MissionType::None, 0);
    PressPause();
    const std::size_t rows = Pause().childAchievements.size();
    // There must be more entries than rows, or the loop below would not show that filling stops at
    // the last row.
    ASSERT_GT(Pause().lockAchievements.size(), rows) << "every achievement is ahead";
    for (std::size_t i = 0; i < rows; ++i) {
        EXPECT_TRUE(Pause().childAchievements[i]->gameObject().activeSelf());
        // The rows follow the catalogue from its start, the nearest goal on top.
        EXPECT_EQ(Pause().childAchievements[i]->achievement.id, Catalogue()[i].id);
    }
    // All but the last achievement claimed: one row filled, the others hidden.
    for (std::size_t i = 0; i + 1 < Catalogue().size(); ++i)
        Data().SetClaimAchievement(Catalogue()[i].id, true);
    // The claims were written straight to the data, so the screen has to be initialised again to
    // see them.
    Pause().Init();
    EXPECT_TRUE(Pause().childAchievements[0]->gameObject().activeSelf());
    // Rows filled on the first opening must be switched off now, not left with their old entries.
    for (std::size_t i = 1; i < rows; ++i)
        EXPECT_FALSE(Pause().childAchievements[i]->gameObject().activeSelf());
    // Every one claimed: no card to claim, and the statistics still show.
    Data().SetClaimAchievement(Catalogue().back().id, true);
    Pause().Init();
    // With nothing left to claim or to work towards, the card has no entry to show and is hidden.
    EXPECT_FALSE(Card().gameObject().activeSelf());
    EXPECT_EQ(Pause().txtDistance->text(), "DISTANCE DRIVEN: 0.00KM");
}

TEST_F(PauseTest, TheStatisticsUseTheirOwnTexts) {
    OpenWithKm(MissionType::None, 12.345f);
    GameManager::Instance->coinCollected = 7;
    GameManager::Instance->missionCollected = 2;
    PressPause();
    // Distances are shown with two decimals, so 12.345 is rounded to 12.35.
    EXPECT_EQ(Pause().txtDistance->text(), "DISTANCE DRIVEN: 12.35KM");
    EXPECT_EQ(Pause().txtDisProgress->text(), "DISTANCE PROGRESS: 12.35KM");
    EXPECT_EQ(Pause().txtgoldCollect->text(), "GOLD COLECTED: 7/41");
    EXPECT_EQ(Pause().txtChallengesComplete->text(), "CHALLENGES COMPLETED: 2/4");
    const auto& cars = Data().GetUserCarList();
    // The owned cars are counted from the player's data, so the expected text does not depend on
    // which cars a new player starts with.
    const auto owned = std::count_if(cars.begin(), cars.end(), [](const auto& c) { return c.isUnlocked; });
    EXPECT_EQ(Pause().txtCarCollection->text(),
              "CAR COLLECTION: " + std::to_string(owned) + "/" + std::to_string(cars.size()));
}

TEST_F(PauseTest, ACarClaimDuringAChallengeEndsItAndOpensTheGarageOnThatCar) {
    // 5.5 km reaches the car at 5 km (the 1 km and 3 km ones claimed already).
    OpenWithKm(MissionType::ZigZag, 5.5f);
    // Both claims are stored before the pause opens, because opening the screen fills its lists.
    Data().SetClaimAchievement(Catalogue()[0].id, true);
    Data().SetClaimAchievement(Catalogue()[1].id, true);
    PressPause();
    ASSERT_EQ(Card().achievement.rewardType, RewardType::Car);
    Card().ClickClaimAchievement();
    // The reward's value is the id of the car, and it tells the garage which car to show first.
    EXPECT_EQ(PlayerPreb::FirstCarShow(), Catalogue()[2].value);
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None)
        << "the garage's Race must lead to free roam, not back into the challenge";
    EXPECT_FALSE(Data().GetClaimAchievement(Catalogue()[2].id)) << "the garage's distance unlock marks it";
    // Pausing set the scale to 0, and the claim has to undo that before the garage loads.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.engine().activeScene() && world.engine().activeScene()->name() == "Garage"; },
        2000, kStep));
    Run(0.5);
    EXPECT_FALSE(Up(Pause())) << "the pause screen stays in the city";
}

TEST_F(PauseTest, TheBannerAnnouncesAReachedAchievementAndItsClaimPauses) {
    // At 0.5 km nothing is reached yet. The banner is handed its entry directly, so the distance
    // plays no part.
    OpenWithKm(MissionType::None, 0.5f);
    AchievementAnim& banner = *Hud().achievementAnim;
    banner.Init(Catalogue()[0]);
    EXPECT_TRUE(banner.gameObject().activeSelf());
    // Long enough for the slide to finish, with the left part at rest at x = -380.
    Run(0.9);
    EXPECT_NEAR(banner.leftBA->anchoredPosition().x, -380, 0.01);
    // The hold plus half a second for the banner to go out again.
    Run(AchievementAnim::kHoldSeconds + 0.5);
    EXPECT_FALSE(banner.gameObject().activeSelf()) << "the banner hides after its hold";
    // A banner that has hidden itself must be able to play again, so it is started a second time
    // before the tap.
    banner.Init(Catalogue()[0]);
    banner.ClickClaim();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Up(Pause()));
    EXPECT_FALSE(banner.gameObject().activeSelf());
}

TEST_F(PauseTest, LeavingTheChallengeGoesToFreeRoam) {
    OpenWithKm(MissionType::Rada, 0);
    PressPause();
    Pause().ClickLeaveMission();
    // Mission and time scale are checked before the reload: both must be set by the click itself,
    // so that the city comes up unpaused and in free roam.
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(CityReloaded());
    EXPECT_FALSE(Up(Pause()));
    EXPECT_FALSE(MissionManager::Running());
}

}  // namespace
