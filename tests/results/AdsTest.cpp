// The result screens with the ads manager and the SDK stand-in: the MREC beside the screens goes with
// every way out, and the chest's and the triple's rewarded ads pay once however often they are tapped.
#include <optional>

#include "ads/AdmobInterstitialController.h"
#include "ads/AdmobMrecController.h"
#include "ads/AdmobNetworkController.h"
#include "ads/AdmobRewardedController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "game/city/MissionManager.h"
#include "game/screens/UIWin.h"
#include "game/screens/UIWinTalk.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/results/ResultFixture.h"
#include "tests/support/SecondShow.h"

namespace {

using namespace Korvath::Base::Ads;
using results_test::ResultFixture;

// Fixture with a simulated ad SDK beside the city. Tests here advance time through Step, StepFor
// or StepUntil, not through the base's Run, because only Step also settles the ads runtime after
// each frame.
class AdsTest : public ResultFixture {
  protected:
    // The settings cache is cleared before the simulator exists and again once it has gone, so no
    // test starts from settings cached by another.
    AdsTest() {
        AdsSettings::ClearCache();
        ads.emplace(world.engine());
    }
    ~AdsTest() override {
        // A derived destructor runs before its base's, so the simulator goes while the engine it
        // was built on is still there.
        ads.reset();
        AdsSettings::ClearCache();
    }
    // The city for a challenge with the ads manager started, an MREC and a rewarded ad ready.
    void OpenWithAds(MissionType type) {
        // The level is fixed at 0, and the coin sums expected below count on that.
        Open(type, 0);
        engine::GameObject* root = world.Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        network = world.Create("AdmobNetworkController", &root->transform())
                      ->AddComponent<AdmobNetworkController>();
        // DoInit is a coroutine and gets on only while frames are stepped. A failed ASSERT in this
        // helper leaves the helper alone; the test that called it still goes on.
        engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(manager->status, InitiationStatus::Initialized);
        manager->LoadMrec(AdsType::Mrec, PlacementOrder::One);
        manager->LoadRewarded(PlacementOrder::One);
        ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Mrec) && Ready(AdsType::Rewarded); }));
        // Events from the start-up and the loads are dropped here, so a later TakeEvents holds
        // just what the test itself caused.
        TakeEvents();
    }
    // True while the ad is loaded and unshown; any other status, ShowSuccess among them, counts as
    // not ready.
    bool Ready(AdsType type) {
        return manager->GetAdsStatus(type, PlacementOrder::One) == AdsEvents::LoadAvailable;
    }
    // Needs OpenWithAds first, since network is null until then. The two label helpers below have
    // the same precondition.
    bool MrecShown() { return network->mrecList.at(0)->Status() == AdsEvents::ShowSuccess; }
    std::string MrecLabel() { return network->mrecList.at(0)->position; }
    std::string RewardedLabel() { return network->rewardedList.at(0)->position; }
    // The frame runs first, so whatever it hands to the two runtimes is settled before the caller
    // looks at the result.
    void Step() {
        world.Frame(kStep);
        ads->runtime().Settle();
        analytics->runtime().Settle();
    }
    void StepFor(double seconds) {
        // The cast drops a part of a frame: a span worth 2.5 steps runs two.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) Step();
    }
    template <class Pred>
    bool StepUntil(Pred pred) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // limit of 3000 steps turns a wait that never ends into a failed assertion.
        for (int i = 0; i < 3000; ++i) {
            if (pred()) return true;
            Step();
        }
        // One more look, for a condition that came true in the very last step.
        return pred();
    }
    void WinToChest() {
        MissionManager::OpenWin();
        StepFor(5.5);
        ASSERT_TRUE(Up(Chest()));
    }

    // Optional, so that the constructor can clear the cache before building it and the destructor
    // can end it at a chosen moment.
    std::optional<engine::sdk::ads::AdsSimulator> ads;
    AdsManager* manager = nullptr;
    AdmobNetworkController* network = nullptr;
};

// WayName uses these values as indexes, so their order must match its list of names.
enum class Way { WinNext, WinHome, FailNext, FailRestart, FailClaim };

class MrecTest : public AdsTest, public testing::WithParamInterface<Way> {};

TEST_P(MrecTest, TheMrecGoesWithEveryWayOutOfTheResultScreens) {
    const Way way = GetParam();
    OpenWithAds(MissionType::Shipper);
    if (way == Way::WinNext || way == Way::WinHome) {
        WinToChest();
        EXPECT_EQ(MrecLabel(), "Default");
        // Declining the chest's ad leads on to the coins, so the check after this branch also
        // shows that the MREC stays up across that change of screen.
        Chest().Click_Nothank();
    } else {
        MissionManager::OpenFail(LoseReason::TimeOut);
        Step();
        EXPECT_EQ(MrecLabel(), "UIFail");
    }
    EXPECT_TRUE(MrecShown());
    switch (way) {
        case Way::WinNext:
            Coins().ClickNext();
            break;
        case Way::WinHome:
            Coins().MoveScene();
            break;
        case Way::FailNext:
            Fail().ClickNext();
            break;
        case Way::FailRestart:
            Fail().ClickRestart();
            break;
        case Way::FailClaim:
            Fail().ClickClaim();
            break;
    }
    // No frame is stepped after the click, so the MREC has to be hidden within the click's own
    // call.
    EXPECT_FALSE(MrecShown()) << "the MREC must not stay over the loading screen";
}

std::string WayName(const testing::TestParamInfo<Way>& info) {
    // Same order as the enum: FailRestart is 3 and picks the fourth name. A new way needs an entry
    // here too, or the index runs past the end.
    static const char* names[] = {"WinNext", "WinHome", "FailNext", "FailRestart", "FailClaim"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, MrecTest,
                         testing::Values(Way::WinNext, Way::WinHome, Way::FailNext, Way::FailRestart,
                                         Way::FailClaim),
                         WayName);

TEST_F(AdsTest, AHalfChestBoughtByTheAdJumpsToFullAndUnlocksItsItemOnce) {
    OpenWithAds(MissionType::ZigZag);
    WinToChest();
    StepFor(2.5);
    // A copy, so the item drawn can still be looked up after the chest has moved on.
    const BaseItemData drawn = Chest().currentItem;
    Chest().Click_Ads();
    Chest().Click_Ads();  // a second tap while the ad shows
    EXPECT_EQ(RewardedLabel(), "WIN_REWARD_CLAIM_ITEM");
    ASSERT_TRUE(StepUntil([&] { return Chest().txtPercent->text() == "100%"; })) << "the ad fills the chest";
    EXPECT_TRUE(Data().IsItemUnlocked(drawn.itemType, drawn.id));
    // A full chest is two steps: the win put in 1 and the ad takes it to 2, which the picture
    // shows as a fill of 1.
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 2);
    EXPECT_FLOAT_EQ(Chest().fill->fillAmount(), 1);
    EXPECT_FLOAT_EQ(AdsWatched(), 1);
    ASSERT_TRUE(StepUntil([&] { return Up(Coins()); })) << "the coins follow the revealed item";
    EXPECT_EQ(Data().GetMissionLevel(MissionType::ZigZag), 1);
    // Counted again once the coins are up, so a late credit from the second tap would show.
    EXPECT_FLOAT_EQ(AdsWatched(), 1);
}

TEST_F(AdsTest, ASecondChestAdStartedBeforeTheFirstPaysGrantsNothingMore) {
    OpenWithAds(MissionType::Shipper);
    testing_support::AddLoadingOverlay(world);
    // With the next load filled at once, another ad is ready while the first one's payout is still
    // held behind the overlay.
    testing_support::NextRewardedLoadFillsAtOnce(*ads);
    WinToChest();
    StepFor(2.5);
    const BaseItemData drawn = Chest().currentItem;
    Chest().Click_Ads();
    StepFor(testing_support::kRewardedClosed);  // closed with its reward; the item waits behind the overlay
    ASSERT_TRUE(Ready(AdsType::Rewarded));
    Chest().Click_Ads();  // the chest is still there: a second ad shows
    StepFor(8);
    // Without two earned rewards the checks below would pass for want of a second ad, so this
    // stops the test first.
    ASSERT_EQ(testing_support::RewardsEarned(world.log()), 2) << "both ads gave their reward";
    EXPECT_TRUE(Data().IsItemUnlocked(drawn.itemType, drawn.id));
    EXPECT_FLOAT_EQ(AdsWatched(), 1);
    EXPECT_FLOAT_EQ(PlayerPreb::UnlockItemPercent(), 2);
    EXPECT_TRUE(Up(Coins()));
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Shipper), 1);
}

TEST_F(AdsTest, ASecondTripleAdStartedBeforeTheFirstPaysPaysNothingMore) {
    OpenWithAds(MissionType::Shipper);
    testing_support::AddLoadingOverlay(world);
    testing_support::NextRewardedLoadFillsAtOnce(*ads);
    // Read before the win, so the difference at the end covers everything the screens pay.
    const int coins = Coin();
    WinToChest();
    Chest().Click_Nothank();
    StepFor(3.5);
    Coins().ClickClaimX3();
    StepFor(testing_support::kRewardedClosed);
    ASSERT_TRUE(Ready(AdsType::Rewarded));
    Coins().ClickClaimX3();
    StepFor(6);
    // Both rewards must have come in for the sum below to mean anything: paid twice, it would be
    // 19800 instead of 9900.
    ASSERT_EQ(testing_support::RewardsEarned(world.log()), 2) << "both ads gave their reward";
    // Taxi at level 0: 3000 + 300, tripled.
    EXPECT_EQ(Coin(), coins + 9900);
    EXPECT_FLOAT_EQ(AdsWatched(), 1);
}

TEST_F(AdsTest, TheTripleIsPaidOnceAfterItsAdAndNotAfterAPlainClaim) {
    OpenWithAds(MissionType::Rada);
    const int coins = Coin();
    WinToChest();
    Chest().Click_Nothank();
    StepFor(3.5);
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Rewarded); }));
    Coins().ClickClaimX3();
    Coins().ClickClaimX3();
    EXPECT_EQ(RewardedLabel(), "WIN_REWARD_X3");
    StepFor(3);
    Coins().ClickClaim();  // after the ad paid
    // Time trial at level 0: 4000 + 400, tripled.
    EXPECT_EQ(Coin(), coins + 13200);
    // One event carries the whole sum, 3 x 4400. A second entry would mean that the repeated tap
    // or the plain claim had paid as well.
    EXPECT_EQ(Earned(TakeEvents()),
              (std::vector<std::pair<std::string, std::string>>{{"13200", "x3_coins"}}));
    EXPECT_FLOAT_EQ(AdsWatched(), 1);
    EXPECT_FALSE(MrecShown()) << "a claim hides the MREC";
}

// The coach's win screen with the interstitial setting on or off: the "WIN" interstitial shows when the
// coach's bubble has arrived, and only with the setting on; this screen shows no MREC.
class CoachInterstitialTest : public AdsTest, public testing::WithParamInterface<bool> {};

TEST_P(CoachInterstitialTest, TheWinInterstitialShowsWhenTheBubbleArrivesOnlyWithTheSettingOn) {
    const bool on = GetParam();
    OpenWithAds(MissionType::Rada);
    // OpenWithAds loads no interstitial, so this test brings its own; otherwise the "off" case
    // would prove nothing.
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Interstitial); }));
    PlayerPreb::SetShowInterUiWin(on);
    UIWinTalk& talk = *UIInstance::Instance->gameObject().GetComponentInChildren<UIWinTalk>(true);
    talk.Init();
    // The two checks, at 3.4 s and 3.7 s, close in on the moment the bubble arrives.
    StepFor(3.4);
    EXPECT_EQ(network->interList.at(0)->Status(), AdsEvents::LoadAvailable)
        << "not before the bubble arrives";
    StepFor(0.3);
    if (on) {
        EXPECT_EQ(network->interList.at(0)->position, "WIN");
        EXPECT_EQ(network->interList.at(0)->Status(), AdsEvents::ShowSuccess);
    } else {
        // Still loaded, so the ad was there to show and the setting alone held it back.
        EXPECT_EQ(network->interList.at(0)->Status(), AdsEvents::LoadAvailable);
    }
    EXPECT_FALSE(MrecShown());
}

INSTANTIATE_TEST_SUITE_P(Setting, CoachInterstitialTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(AdsTest, TheScreenWithoutAChestShowsItsMrecAndAClaimHidesIt) {
    OpenWithAds(MissionType::ZigZag);
    UIWin& win = *UIInstance::Instance->gameObject().GetComponentInChildren<UIWin>(true);
    win.Init();
    Step();
    EXPECT_TRUE(MrecShown());
    EXPECT_EQ(MrecLabel(), "Default");
    win.ClickClaim();
    // Again no step in between: the claim itself hides the MREC.
    EXPECT_FALSE(MrecShown());
}

}  // namespace
