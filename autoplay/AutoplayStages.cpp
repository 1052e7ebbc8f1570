#include "autoplay/AutoplayStages.h"

namespace {

using Kind = AutoplayStep::Kind;

AutoplayStep WaitScene(std::string scene) {
    return {Kind::WaitScene, std::move(scene)};
}
AutoplayStep WaitActive(std::string path) {
    return {Kind::WaitActive, std::move(path)};
}
AutoplayStep Press(std::string path) {
    return {Kind::Press, std::move(path)};
}
AutoplayStep PressIfActive(std::string path) {
    return {Kind::PressIfActive, std::move(path)};
}
AutoplayStep Touch(std::string path) {
    return {Kind::Touch, std::move(path)};
}
AutoplayStep Drive(double seconds) {
    return {Kind::Drive, "", seconds};
}
AutoplayStep DriveUntil(std::string path, double seconds) {
    return {Kind::DriveUntil, std::move(path), seconds};
}
AutoplayStep Ram(double seconds) {
    return {Kind::Ram, "", seconds};
}
AutoplayStep WaitFor(std::string expectation) {
    return {Kind::WaitFor, std::move(expectation)};
}
AutoplayStep Wait(double seconds) {
    return {Kind::Wait, "", seconds};
}
// The stage's picture, of the screen as it stands once it has come in.
AutoplayStep Picture() {
    return {Kind::Picture, ""};
}
// The city HUD's pause button.
const char* const kPause = "GamePlayCanvas/GameUi/BtnPause";

// The HUD's daily-hunt and shop buttons, a slot of the shop's chain (from 1) and the garage's top-speed
// upgrade.
const char* const kHunt = "GamePlayCanvas/GameUi/BtnDailyHunt";
const char* const kShop = "GamePlayCanvas/GameUi/BtnShop";
std::string ShopSlot(int n) {
    return "UIInstance/UIShop/Slots/ChildShop" + std::to_string(n);
}
const char* const kUpgradeSpeed = "UIInstance/UIGaraManager/Main/UIDetailBoard/UpgradeSpeed/BtnUpgrade";

AutoplayStep Quit() {
    return {Kind::Quit, ""};
}

// --- The challenges' steps and stages. ---
AutoplayStep Offer(std::string challenge) {
    return {Kind::Offer, std::move(challenge)};
}
AutoplayStep PlayChallenge(double seconds) {
    return {Kind::PlayChallenge, "", seconds};
}
AutoplayStep HoldUntil(std::string expectation, double seconds) {
    return {Kind::HoldUntil, std::move(expectation), seconds};
}
const char* const kAccept = "GamePlayCanvas/MissionCall/Main/BtnAccept";
const char* const kLeave = "UIInstance/UIPause/BtnLeaveMission";
const char* const kChestAd = "UIInstance/UIWin/UIWinPhaseOne/BtnAds";
const char* const kChestNo = "UIInstance/UIWin/UIWinPhaseOne/BtnNoThanks";
const char* const kWinClaim = "UIInstance/UIWin/UIWinPhaseTwo/Claim/BtnClaim";
const char* const kWinNext = "UIInstance/UIWin/UIWinPhaseTwo/Claim/BtnNext";
const char* const kWinHome = "UIInstance/UIWin/UIWinPhaseTwo/Claim/BtnHome";
const char* const kFailClaim = "UIInstance/UIFail/BtnClaim";
const char* const kRepair = "UIInstance/UIGaraManager/Main/RepairCar";

// Once the challenge has handed the car over, the HUD's pause button and the pause screen's way out of it
// go back to free roam.
AutoplayStage LeaveFromPause(const std::string& name) {
    return {
        name,
        {HoldUntil("city", 60), WaitFor("screens-still"), Press(kPause), WaitActive(kLeave),
         WaitFor("screens-still"), Picture(), Press(kLeave), WaitScene("BigCity"), WaitFor("left-challenge")},
        "left-challenge",
        90};
}

// One challenge's first level: driven to its street marker and accepted; the course played to the win
// screen; the chest opened by its rewarded ad (the first win) or declined; the coins claimed (and tapped
// again, which pays nothing more) and taken home to free roam. With `fail`, the win takes the next level
// instead, which is lost by holding still until its clock runs out; the fail screen's consolation is
// claimed and taken home.
std::vector<AutoplayStage> Challenge(const std::string& title, const std::string& kind, double playSeconds,
                                     bool chestAd, bool fail) {
    const std::string won = (fail ? "won-next:" : "won:") + kind;
    std::vector<AutoplayStage> stages = {
        {title + " offer",
         {Offer(kind), PressIfActive(kAccept), WaitScene("BigCity"), WaitFor("challenge:" + kind)},
         "challenge:" + kind,
         180},
        {title + " won",
         {PlayChallenge(playSeconds), WaitActive(chestAd ? kChestAd : kChestNo),
          Press(chestAd ? kChestAd : kChestNo), WaitFor("win-claim-shown"), Press(kWinClaim),
          PressIfActive(kWinClaim), Picture(), Press(fail ? kWinNext : kWinHome), WaitFor(won)},
         won,
         playSeconds + 60}};
    if (fail)
        stages.push_back(
            {title + " next level failed",
             {HoldUntil("fail-claim-shown", 150), Picture(), Press(kFailClaim), WaitFor("failed:" + kind)},
             "failed:" + kind,
             180});
    return stages;
}

}  // namespace

std::vector<AutoplayStage> AutoplayStages::Session() {
    std::vector<AutoplayStage> session = {
        // The splash with its loading bar and opening ads, the brand screen (an item picked, then the
        // confirm button once it shows), the boot scene and the garage.
        {"start-up",
         {WaitActive("SplashCanvas/BrandScreen/BrandItem2"), Press("SplashCanvas/BrandScreen/BrandItem2"),
          WaitActive("SplashCanvas/BrandScreen/BtnConfirm"), Picture(),
          Press("SplashCanvas/BrandScreen/BtnConfirm"), WaitScene("Garage")},
         "garage",
         90},
        // The first run's try-out: the driver as the garage dresses him, with another hair style picked,
        // then race, which loads the city; the 3-2-1-GO hands the car over.
        {"try-out",
         {WaitActive("UIInstance/UITryCharacter/BtnRace"), Press("UIInstance/UITryCharacter/Hair/Hair_7"),
          Picture(), Press("UIInstance/UITryCharacter/BtnRace"), WaitScene("BigCity"), Wait(5)},
         "city",
         60},
        // The first visit opens on the city's cut scene with its story dialogue. The player leaves the
        // dialogue
        // waiting and rams traffic until the wanted meter has a star and police cars chase.
        {"police chase", {Ram(150), Drive(2)}, "chased", 160},
        // A tap on the dialogue goes back to play: the HUD returns and the mission offer's timer starts.
        {"first visit",
         {WaitActive("GamePlayCanvas/UIAfterCutScene/Story"), Picture(),
          Press("GamePlayCanvas/UIAfterCutScene/Story"), Wait(3)},
         "city",
         30},
        // The fine, from the wanted meter's popup, paid by watching its rewarded ad (the fine's 5000 coins
        // are more
        // than a first session has): stars cleared, the car repaired.
        {"traffic fine",
         {Press("WantedStars"), WaitActive("GamePlayCanvas/UITrafficFine/BtnAds"), Picture(),
          Press("GamePlayCanvas/UITrafficFine/BtnAds"), Wait(4)},
         "fine-paid",
         20},
        // The HUD's pause button stops the city; the pause screen's continue button goes back to play.
        {"pause and continue",
         {Press(kPause), WaitActive("UIInstance/UIPause/BtnContinue"), Picture(),
          Press("UIInstance/UIPause/BtnContinue"), Wait(1)},
         "resumed",
         15},
        // --- The screens and the garage, between the pause and free roam. ---
        // The pause screen's settings: the steering wheel chosen and the effect volume set by a touch on its
        // slider, then back to the pause screen (which is built again) and on to play. The player waits for
        // each screen to have come in before tapping it.
        {"settings",
         {Press(kPause), WaitActive("UIInstance/UIPause/BtnSetting"), WaitFor("screens-still"),
          Press("UIInstance/UIPause/BtnSetting"), WaitActive("UIInstance/UISetting/Controls/Control2"),
          WaitFor("screens-still"), Press("UIInstance/UISetting/Controls/Control2"),
          Touch("UIInstance/UISetting/SliderSound"), Picture(), Press("UIInstance/UISetting/BtnBack"),
          WaitActive("UIInstance/UIPause/BtnContinue"), Press("UIInstance/UIPause/BtnContinue"), Wait(1)},
         "settings",
         20},
        // The HUD's daily-hunt button: the goals, the achievements tab, the goals again, and back to play.
        {"daily hunt",
         {Press(kHunt), WaitActive("UIInstance/UIDailyHunt/UIDailyGoals/ChildGoal1"),
          Press("UIInstance/UIDailyHunt/BtnAchievement"),
          WaitActive("UIInstance/UIDailyHunt/UIDailyAchievements/ChildDailyAchievements1"),
          Press("UIInstance/UIDailyHunt/BtnDailyGoal"), WaitActive("UIInstance/UIDailyHunt/UIDailyGoals"),
          Picture(), Press("UIInstance/UIDailyHunt/BtnBack"), Wait(1)},
         "hunt-closed",
         20},
        // The HUD's shop: every slot of the chain claimed in turn, each by its rewarded ad, then back to
        // play.
        {"shop",
         {Press(kShop), WaitActive(ShopSlot(1)), Press(ShopSlot(1)), WaitActive(ShopSlot(1) + "/Cover"),
          Press(ShopSlot(2)), WaitActive(ShopSlot(2) + "/Cover"), Press(ShopSlot(3)),
          WaitActive(ShopSlot(3) + "/Cover"), Press(ShopSlot(4)), WaitActive(ShopSlot(4) + "/Cover"),
          Press(ShopSlot(5)), WaitActive(ShopSlot(5) + "/Cover"), Press(ShopSlot(6)),
          WaitActive(ShopSlot(6) + "/Cover"), Picture(), Press("UIInstance/UIShop/BtnBack"), Wait(1)},
         "shop-claimed",
         60},
        // The pause screen's garage button: its interstitial, then the garage, which greets the player with
        // the first week's daily reward.
        {"pause to the garage",
         {Press(kPause), WaitActive("UIInstance/UIPause/BtnGarage"), Press("UIInstance/UIPause/BtnGarage"),
          WaitScene("Garage")},
         "garage",
         30},
        // The first day's reward claimed; the first run's car choice follows.
        {"daily reward",
         {WaitActive("UIInstance/UIDailyRewardFirstWeek/BtnClaim"), Picture(),
          Press("UIInstance/UIDailyRewardFirstWeek/BtnClaim"), WaitActive("UIInstance/UIChooseCar"), Wait(1)},
         "daily-claimed",
         20},
        // The first of the three cars taken free, which ends the try-out car; the daily hunt opens on its
        // goals and its back button goes to the garage screen.
        {"car choice",
         {WaitActive("UIInstance/UIChooseCar/ChildCarChoose1/BtnFree"), Picture(),
          Press("UIInstance/UIChooseCar/ChildCarChoose1/BtnFree"),
          WaitActive("UIInstance/UIDailyHunt/BtnBack"), Press("UIInstance/UIDailyHunt/BtnBack"),
          WaitFor("garage-screen")},
         "car-chosen",
         20},
        // One level of the chosen car's top speed bought on the detail board.
        {"garage upgrade", {WaitActive(kUpgradeSpeed), Press(kUpgradeSpeed), Wait(1)}, "upgraded", 20},
        // Race takes the chosen car to the city, where the review prompt asks once, coming from the garage;
        // the player closes it and drives on.
        {"back to the city",
         {WaitActive("UIInstance/UIGaraManager/Main/BtnRace"), Press("UIInstance/UIGaraManager/Main/BtnRace"),
          WaitScene("BigCity"), WaitActive("UIInstance/UIRate/BtnClose"), Press("UIInstance/UIRate/BtnClose"),
          WaitFor("city")},
         "city",
         60},
        // --- End of the screens and the garage. ---
        // The road-graph driver takes the car through the streets, past the pick-ups on its way, until the
        // mission offer pops up; left alone, it takes the challenge up and the city loads for it.
        {"free roam and mission offer",
         {DriveUntil("GamePlayCanvas/MissionCall/Main", 90), Picture(), WaitFor("mission")},
         "mission",
         120},
    };
    // --- The challenges, after the offer's. ---
    // The offered challenge is left from the pause; then each kind's first level is won from its marker,
    // the bank chase first, with the car just repaired (outlasting the police that ram it is its win).
    session.push_back(LeaveFromPause("offered challenge left from the pause"));
    // A car worn by the streets is repaired in the garage (its offer's rewarded ad) before the bank chase,
    // whose police ram it; race brings it back.
    session.push_back({"garage repair",
                       {WaitFor("screens-still"), Press(kPause), WaitActive("UIInstance/UIPause/BtnGarage"),
                        WaitFor("screens-still"), Press("UIInstance/UIPause/BtnGarage"), WaitScene("Garage"),
                        WaitFor("garage-screen"), WaitFor("screens-still"), PressIfActive(kRepair),
                        WaitFor("no-repair-offer"), Press("UIInstance/UIGaraManager/Main/BtnRace"),
                        WaitScene("BigCity"), WaitFor("city"), Wait(1)},
                       "healthy",
                       60});
    for (auto& stage : Challenge("bank chase", "RopeBank", 90, false, false))
        session.push_back(std::move(stage));
    for (auto& stage : Challenge("zig-zag", "ZigZag", 60, true, true)) session.push_back(std::move(stage));
    for (auto& stage : Challenge("taxi", "Shipper", 90, false, false)) session.push_back(std::move(stage));
    for (auto& stage : Challenge("time trial", "Rada", 90, false, false)) session.push_back(std::move(stage));
    for (auto& stage : Challenge("mega ramp", "MegaRamp", 60, false, false))
        session.push_back(std::move(stage));
    // --- End of the challenges. ---
    session.push_back({"quit", {Quit()}, "quit", 5});
    return session;
}

std::vector<std::string> AutoplayStages::Interruptions() {
    return {"GamePlayCanvas/UIAfterCutScene/NewArena"};
}

std::vector<std::string> AutoplayStages::NotBuilt() {
    return {"the fail screen's restart (the session's fail takes its consolation home; the tests play it)"};
}
