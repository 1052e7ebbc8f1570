// The garage screen's car list: selection and buttons, unlocks by coins, gems and distance, the distance
// progress, repair, free gems and the free-look double tap.
#include "framework/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/screens/ChildOption.h"
#include "game/screens/UIDetailBoard.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/cars/CarTemplates.h"
#include "tests/garage/GarageFixture.h"

namespace {

using garage_test::GarageFixture;

// Cars of the catalogue these tests lean on: 5 costs [Km 5, Coins 16000] and is distance achievement 2's
// reward; 2 costs [Coins 12000, Gems 120].
constexpr int kDistanceCar = 5;
constexpr int kGemCar = 2;
constexpr int kDistanceCarAchievement = 2;

// Each test starts on the open garage screen with a fresh record and an empty event list, so the
// counts and balances below come from the test's own taps.
class CarListTest : public GarageFixture {
  protected:
    // The order matters: the launch flags are stored before Open() starts the scene, so the garage
    // screen comes up first. The final TakeEvents() discards what the launch logged, which lets a
    // test expect an empty list after a refused tap.
    void SetUp() override {
        ReturningPlayer();
        Open();
        TakeEvents();
    }
    // Takes a handle to a game object or to a component and reads the object's own active flag. A
    // hidden parent does not change the result. The handle is dereferenced unchecked, so it must
    // be set.
    template <class T>
    static bool Shown(const engine::Handle<T>& h) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return h->activeSelf();
        else
            return h->gameObject().activeSelf();
    }
    // Finds a tile by the id of the item it holds, not by its place in the list, and passes over
    // children without a ChildOption. It gives nullptr for an id not listed; the tests dereference
    // the result directly, so they ask only for cars in the list.
    ChildOption* Tile(int carId) {
        for (engine::Transform* child : Gara().content->transform().children()) {
            auto* tile = child->gameObject().GetComponent<ChildOption>();
            if (tile && tile->currentItem.id == carId) return tile;
        }
        return nullptr;
    }
    // Adds to the distance driven instead of replacing it: Drive(4.5f) and then Drive(1.25f) leave
    // 5.75 km.
    void Drive(float km) { Data().SetUserKm(km); }
};

TEST_F(CarListTest, ACarNotOwnedOffersItsPricesAndTheDistanceProgress) {
    // 3 of the 5 km needed gives 3 / 5 = 60%, the figure expected in the label and the slider
    // below.
    Drive(3);
    Select(kDistanceCar);
    const UIDetailBoard& board = *Gara().uiDetailBoard;
    EXPECT_EQ(board.txtName->text(), "Kestrel");
    EXPECT_EQ(board.curTier->sprite(), board.tiers[1]);  // tier "B"
    for (std::size_t i = 0; i < board.stars.size(); ++i)
        EXPECT_EQ(board.stars[i]->sprite(), i < 3 ? board.onStar : board.offStar) << "star " << i;
    // Its tile has a lock and, short of the distance, no distance mark.
    EXPECT_TRUE(Shown(Tile(kDistanceCar)->locked));
    EXPECT_FALSE(Shown(Tile(kDistanceCar)->enoughCondition));
    EXPECT_TRUE(Shown(Gara().btnCoin));
    EXPECT_EQ(Gara().txtCoin->text(), "16000");
    EXPECT_FALSE(Shown(Gara().btnClaim));
    EXPECT_FALSE(Shown(Gara().btnRace));
    EXPECT_FALSE(Shown(Gara().btnCustom));
    EXPECT_FALSE(Shown(Gara().btnGems));
    EXPECT_TRUE(Shown(Gara().unlockCondition));
    EXPECT_EQ(Gara().txtKm->text(), "UNLOCK STATUS: <color=green>60.0% </color>");
    EXPECT_EQ(Gara().fillKm->sprite(), Gara().blue);
    // The label is right as soon as the car is selected, but the slider is read only after half a
    // second of game time.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Gara().fill->value(), 0.6f);
    // The shown car follows the selection.
    ASSERT_TRUE(Garage().car);
    const CarItemData& record = *GameDataManager::Instance->GetItemCarData(kDistanceCar);
    // rfind with position 0 is a prefix test, so the shown car's name may carry a suffix after the
    // template's name.
    EXPECT_EQ(Garage().car->name().rfind(CarTemplates::PlayerCar(record).name(), 0), 0u);
    // It stands as the player vehicle with its engine off.
    auto* controller = Garage().car->GetComponent<engine::CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(engine::CarSceneManager::PlayerVehicle(), controller);
    EXPECT_FALSE(controller->engineRunning());

    // The total is now 3 + 2.5 = 5.5 km, past the 5 needed, and the label stops at 100.0% instead
    // of reading 110.0%. Selecting the car again brings the screen up to date with the new
    // distance.
    Drive(2.5f);
    Select(kDistanceCar);
    EXPECT_TRUE(Shown(Gara().btnClaim));
    EXPECT_EQ(Gara().txtKm->text(), "UNLOCK STATUS: <color=green>100.0% </color>");
    EXPECT_EQ(Gara().fillKm->sprite(), Gara().yellow);
}

TEST_F(CarListTest, UnlockingByCoinsPaysOnceAndClaimsTheCarsDistanceAchievement) {
    Select(kDistanceCar);
    // One coin short of the price. The refused tap must leave the car locked, the balance as it
    // was and nothing logged.
    SetCoins(15999);
    Gara().ClickCoin();
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, kDistanceCar));
    EXPECT_EQ(Data().GetUserCoin(), 15999);
    EXPECT_TRUE(TakeEvents().empty());

    SetCoins(2 * 16000);  // enough for two, tapped three times
    // 32000 - 16000 leaves 16000, so a second charge would show as a balance of 0.
    for (int i = 0; i < 3; ++i) Gara().ClickCoin();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, kDistanceCar));
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Car), kDistanceCar);
    EXPECT_EQ(Data().GetUserCoin(), 16000);
    EXPECT_TRUE(Data().GetClaimAchievement(kDistanceCarAchievement));
    EXPECT_FLOAT_EQ(Goal(GoalType::UnlockCar), 1);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::UnlockCar), 1);
    // Kept in a variable because TakeEvents() hands out each event once; a second call for the
    // other name would find nothing.
    const auto events = TakeEvents();
    const auto unlocks = Named(events, "Unlock_Car_05_Kestrel");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(Param(unlocks[0], "type"), "coin");
    ASSERT_EQ(Named(events, engine::sdk::analytics::Analytics::kEventSpendVirtualCurrency).size(), 1u);
    // Owned now: race and customise instead of the prices; the tile lost its lock.
    EXPECT_TRUE(Shown(Gara().btnRace));
    EXPECT_TRUE(Shown(Gara().btnCustom));
    EXPECT_FALSE(Shown(Gara().btnCoin));
    EXPECT_FALSE(Shown(Tile(kDistanceCar)->locked));
}

TEST_F(CarListTest, UnlockingByGemsSpendsGemsOnly) {
    Select(kGemCar);
    EXPECT_TRUE(Shown(Gara().btnGems));
    EXPECT_EQ(Gara().txtGems->text(), "120");
    // One gem below the price of 120, so the tap is refused.
    SetGems(119);
    Gara().ClickGem();
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, kGemCar));
    SetGems(2 * 120);  // enough for two, tapped twice
    // Read just before the taps that pay, to show that a car priced in both currencies takes no
    // coins when it is bought with gems.
    const int coins = Data().GetUserCoin();
    Gara().ClickGem();
    Gara().ClickGem();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, kGemCar));
    EXPECT_EQ(Data().GetUserGem(), 120);
    EXPECT_EQ(Data().GetUserCoin(), coins);
    const auto unlocks = Named(TakeEvents(), "Unlock_Car_02_Cobalt");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(Param(unlocks[0], "type"), "diamon");
}

TEST_F(CarListTest, ADistanceClaimSpendsNothingAndLogsTheDistance) {
    Select(kDistanceCar);
    // Half a kilometre short of the 5 needed, so the claim is refused.
    Drive(4.5f);
    Gara().ClickClaim();
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, kDistanceCar));
    Drive(1.25f);
    const int coins = Data().GetUserCoin();
    // The second tap meets a car already owned and must log nothing more.
    Gara().ClickClaim();
    Gara().ClickClaim();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, kDistanceCar));
    EXPECT_EQ(Data().GetUserCoin(), coins);
    // The distance is a threshold and not a price: all 5.75 km remain after the claim.
    EXPECT_FLOAT_EQ(Data().GetUserKm(), 5.75f);
    EXPECT_TRUE(Data().GetClaimAchievement(kDistanceCarAchievement));
    const auto unlocks = Named(TakeEvents(), "Unlock_Car_05_Kestrel");
    // One claim logs two events under the same name, the first with the type and the second with
    // the distance. Two taps that both counted would give four.
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(Param(unlocks[0], "type"), "km");
    EXPECT_EQ(Param(unlocks[1], "passkm"), "5.75");
}

TEST_F(CarListTest, OnlyACarRewardIsClaimedWhenACarIsUnlocked) {
    // A coin achievement whose amount equals the car's id, ahead of the car's own achievement.
    auto& list = GameDataManager::Instance->achievementDatas.achievementData;
    // Placed first with a value of 5, this entry is what a search by value alone would hit before
    // the real one. The claim must therefore look at the reward type as well.
    AchievementData coins;
    coins.id = 90;
    coins.rewardType = RewardType::Coin;
    coins.value = kDistanceCar;
    list.insert(list.begin(), coins);
    Select(kDistanceCar);
    SetCoins(16000);
    Gara().ClickCoin();
    EXPECT_FALSE(Data().GetClaimAchievement(90));
    EXPECT_TRUE(Data().GetClaimAchievement(kDistanceCarAchievement));
}

TEST_F(CarListTest, TheRepairOfferFollowsTheCarsHealthAndRepairsOnce) {
    const int car = OwnEquippedCar();
    struct Case {
        int hp;
        bool repair, custom;
    };
    // 79 and 80 sit on either side of the limit for the repair offer, and a car at 0 can be
    // repaired but not customised. The case with 0 comes last on purpose, since the repair below
    // starts from the health it leaves.
    for (const Case& c : {Case{79, true, true}, Case{80, false, true}, Case{0, true, false}}) {
        SCOPED_TRACE(c.hp);
        Data().SetCarHp(car, c.hp);
        Select(car);
        EXPECT_EQ(Shown(Gara().repairCar), c.repair);
        EXPECT_EQ(Shown(Gara().btnCustom), c.custom);
    }
    world.Frames(2);  // the car on the spot has read its health
    // With ads removed the repair goes through without one, yet it still counts as an ad watched.
    // The second tap must not raise any of the three counters above 1.
    PlayerPreb::SetRemoveAds(1);
    Gara().ClickRepair();
    Gara().ClickRepair();
    world.Frames(2);  // the replaced car has stored its health as it went
    EXPECT_EQ(Data().GetCarHp(car), 100);
    EXPECT_FALSE(Shown(Gara().repairCar));
    EXPECT_TRUE(Shown(Gara().btnCustom));
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::RepairCar), 1);
    EXPECT_TRUE(Garage().car);
}

TEST_F(CarListTest, FreeGemsWithoutAdsPayThirtyPerOffer) {
    // Starting from zero makes the balance equal to what was paid.
    SetGems(0);
    PlayerPreb::SetRemoveAds(1);
    Gara().GetFreeGemsAds();
    EXPECT_EQ(Data().GetUserGem(), 30);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    // Without the ad removal and no ad to show, nothing is paid.
    PlayerPreb::SetRemoveAds(0);
    // The balance stays at the 30 from the first offer.
    Gara().GetFreeGemsAds();
    EXPECT_EQ(Data().GetUserGem(), 30);
}

TEST_F(CarListTest, ADoubleTapTogglesTheFreeLook) {
    // Pins the time allowed between two taps: 0.2 s apart toggles the view, 0.3 s apart does not.
    Gara().ViewCar();
    world.RunFor(0.2);
    Gara().ViewCar();
    EXPECT_TRUE(Gara().cameraFree);
    EXPECT_FALSE(Shown(Gara().main));
    EXPECT_EQ(CameraView(), "FreeLook");
    // One more tap is enough here. It comes 0.2 s after the previous one, so the tap that opened
    // the free look also serves as the first of the next pair.
    world.RunFor(0.2);
    Gara().ViewCar();
    EXPECT_FALSE(Gara().cameraFree);
    EXPECT_TRUE(Shown(Gara().main));
    EXPECT_EQ(CameraView(), "Car");
    // Both of these taps come 0.3 s after the one before, so neither completes a pair and the view
    // stays as it was.
    world.RunFor(0.3);
    Gara().ViewCar();
    world.RunFor(0.3);
    Gara().ViewCar();
    EXPECT_FALSE(Gara().cameraFree);
}

TEST_F(CarListTest, TheRequestedCarOpensTheListOnceAndLeavingClearsTheRequest) {
    // The screen is closed first because the request is picked up when it becomes active. -1
    // stands for no request.
    UIInstance::Instance->uiGara->gameObject().SetActive(false);
    EXPECT_EQ(PlayerPreb::FirstCarShow(), -1);
    PlayerPreb::SetFirstCarShow(7);
    UIInstance::Instance->uiGara->gameObject().SetActive(true);
    EXPECT_EQ(Gara().currentItemData.id, 7);
    // Showing the requested car does not equip it.
    EXPECT_NE(Data().GetCurrentItemUserUse(ItemType::Car), 7);
    UIInstance::Instance->uiGara->gameObject().SetActive(false);
    EXPECT_EQ(PlayerPreb::FirstCarShow(), -1);
}

TEST_F(CarListTest, RaceEquipsAnOwnedCarAndLoadsTheCity) {
    Select(kDistanceCar);
    Gara().ClickRace();  // not owned: nothing
    EXPECT_NE(Data().GetCurrentItemUserUse(ItemType::Car), kDistanceCar);
    EXPECT_EQ(ActiveScene(), GameScenes::kGarage);
    Data().UnlockItem(ItemType::Car, kGemCar);
    // Puts car 0 back in use after the unlock, so that finding car 2 equipped later can only come
    // from the race button.
    Data().SetCurrentItemUserUse(ItemType::Car, 0);
    Select(kGemCar);
    Gara().btnRace->onClick.Invoke();  // as the player presses it
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Car), kGemCar);
    // The state changes with the press itself, while the scene is checked only after three seconds
    // of running.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    world.RunFor(3);
    EXPECT_EQ(ActiveScene(), GameScenes::kBigCity);
    EXPECT_FALSE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    // The garage's manager is gone with its scene, so Garage() must not be called from here on.
    EXPECT_FALSE(GaraManager::Instance);
}

}  // namespace
