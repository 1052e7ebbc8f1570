#include "autoplay/AutoplayStages.h"

#include "game/data/PlayerPreb.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIShop.h"
#include "platform/prefs/PlayerPrefs.h"
#include "startup/AdsSplashController.h"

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
AutoplayStep Ram(double seconds, float speed = 0) {
    return {Kind::Ram, "", seconds, speed};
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

AutoplayStep Park() {
    return {AutoplayStep::Kind::Park, "", 0};
}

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
const char* const kFailClaim = "UIInstance/UIFail/Content/BtnClaim";
const char* const kRepair = "UIInstance/UIGaraManager/Main/RepairCar";

// A stage in free roam about something else: it turns down a challenge's offer that pops up meanwhile.
AutoplayStage Declining(AutoplayStage stage) {
    stage.declineOffers = true;
    return stage;
}

// The way out of a running challenge, with the stage's picture on the pause screen when wanted.
std::vector<AutoplayStep> LeaveSteps(bool picture) {
    std::vector<AutoplayStep> steps = {HoldUntil("city", 60), WaitFor("screens-still"), Press(kPause),
                                       WaitActive(kLeave), WaitFor("screens-still")};
    if (picture) steps.push_back(Picture());
    for (AutoplayStep step : {Press(kLeave), WaitScene("BigCity"), WaitFor("left-challenge")})
        steps.push_back(step);
    return steps;
}

// Once the challenge has handed the car over, the HUD's pause button and the pause screen's way out of it
// go back to free roam.
AutoplayStage LeaveFromPause(const std::string& name) {
    return {name, LeaveSteps(true), "left-challenge", 90};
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

std::vector<AutoplayStep> AutoplayStages::LeaveChallenge() {
    return LeaveSteps(false);
}

std::vector<AutoplayStage> AutoplayStages::Session(const Progress& progress,
                                                   std::vector<std::string>* leftOut) {
    std::vector<AutoplayStage> session;
    auto add = [&session](AutoplayStage stage) { session.push_back(std::move(stage)); };
    auto leave = [leftOut](const std::string& stage, const std::string& why) {
        if (leftOut) leftOut->push_back(stage + ": " + why);
    };
    // The boot scene sends a player who has begun the city's first visit straight there.
    const std::string firstScene = progress.cityVisited ? "BigCity" : "Garage";

    // The splash with its loading bar and opening ads, the brand screen until it has been confirmed once (an
    // item picked, then the confirm button once it shows), the boot scene and the scene it decides on. A
    // returning player's session checks that the game starts with what the last session left.
    AutoplayStage startUp{"start-up", {}, progress.cityVisited ? "city" : "garage", 90};
    if (!progress.brandConfirmed)
        startUp.steps = {WaitActive("SplashCanvas/BrandScreen/BrandItem2"),
                         Press("SplashCanvas/BrandScreen/BrandItem2"),
                         WaitActive("SplashCanvas/BrandScreen/BtnConfirm"), Picture(),
                         Press("SplashCanvas/BrandScreen/BtnConfirm")};
    startUp.steps.push_back(WaitScene(firstScene));
    if (progress.cityVisited) startUp.steps.push_back(WaitFor("city"));
    if (progress.lastSessionRecorded) startUp.expect = "kept";
    add(startUp);
    if (progress.brandConfirmed)
        leave("start-up's brand screen", "confirmed on an earlier launch, it is not offered again");

    if (!progress.cityVisited) {
        // The first run's try-out: the driver as the garage dresses him, with another hair style picked,
        // then race, which loads the city; the 3-2-1-GO hands the car over.
        add({"try-out",
             {WaitActive("UIInstance/UITryCharacter/BtnRace"), Press("UIInstance/UITryCharacter/Hair/Hair_7"),
              Picture(), Press("UIInstance/UITryCharacter/BtnRace"), WaitScene("BigCity"), Wait(5)},
             "city",
             60});
    } else {
        leave("try-out", "the garage opens it only until the city's first visit, which has been made");
    }
    // The first visit opens on the city's cut scene with its story dialogue. The player leaves the dialogue
    // waiting and rams traffic until the wanted meter has a star and police cars chase.
    // A returning player's car starts at the city's garage spawn point, where the ram finds no traffic in
    // reach, so the road-graph driver first takes it out onto the streets; and it is the player's own car,
    // of less weight than the first visit's try-out car, whose hits must be faster to count as offences.
    AutoplayStage chase{"police chase", {Ram(240), Drive(2)}, "chased", 250};
    if (progress.cityVisited) {
        // Its offer timer and ad breaks also take turns with the ramming from the first frame: it may take
        // longer.
        chase.steps = {Drive(20), Ram(300, 75), Drive(2)};
        chase.limitSeconds = 330;
    }
    add(chase);
    if (!progress.cityVisited) {
        // A tap on the dialogue goes back to play: the HUD returns and the mission offer's timer starts.
        add(Declining({"first visit",
                       {WaitActive("GamePlayCanvas/UIAfterCutScene/Story"), Picture(),
                        Press("GamePlayCanvas/UIAfterCutScene/Story"), Wait(3)},
                       "city",
                       30}));
    } else {
        leave("first visit", "the city's cut scene and its story dialogue come on the first visit only");
    }
    // The fine, from the wanted meter's popup, paid by watching its rewarded ad (the fine's 5000 coins are
    // more than a first session has): stars cleared, the car repaired. A car the chase broke is first
    // repaired by the crash popup's rewarded ad, and its ad let end: one rewarded ad plays at a time.
    add(Declining({"traffic fine",
                   {PressIfActive(kCrashRepair), WaitFor("city"), Press("WantedStars"),
                    WaitActive("GamePlayCanvas/UITrafficFine/BtnAds"), Picture(),
                    Press("GamePlayCanvas/UITrafficFine/BtnAds"), Wait(4)},
                   "fine-paid",
                   20}));
    // The HUD's pause button stops the city; the pause screen's continue button goes back to play.
    add(Declining({"pause and continue",
                   {Press(kPause), WaitActive("UIInstance/UIPause/BtnContinue"), Picture(),
                    Press("UIInstance/UIPause/BtnContinue"), Wait(1)},
                   "resumed",
                   15}));
    // --- The screens and the garage, between the pause and free roam. ---
    // The pause screen's settings: the steering wheel chosen (the touch buttons when the wheel is already
    // the stored mode) and, on a first launch, the effect volume set by a touch on its slider's middle (a
    // returning player's was set there before), then back to the pause screen (which is built again) and
    // on to play. The player waits for each screen to have come in before tapping it.
    const std::string control =
        "UIInstance/UISetting/Controls/Control" + std::string(progress.steeringMode == 2 ? "0" : "2");
    AutoplayStage settings{"settings",
                           {Press(kPause), WaitActive("UIInstance/UIPause/BtnSetting"),
                            WaitFor("screens-still"), Press("UIInstance/UIPause/BtnSetting"),
                            WaitActive(control), WaitFor("screens-still"), Press(control)},
                           progress.lastSessionRecorded ? "steering-set" : "settings",
                           20};
    if (!progress.lastSessionRecorded) settings.steps.push_back(Touch("UIInstance/UISetting/SliderSound"));
    for (AutoplayStep step :
         {Picture(), Press("UIInstance/UISetting/BtnBack"), WaitActive("UIInstance/UIPause/BtnContinue"),
          Press("UIInstance/UIPause/BtnContinue"), Wait(1)})
        settings.steps.push_back(step);
    add(Declining(settings));
    // The HUD's daily-hunt button: the goals, the achievements tab, the goals again, and back to play.
    AutoplayStage hunt{
        "daily hunt",
        {Press(kHunt), WaitActive("UIInstance/UIDailyHunt/UIDailyGoals/ChildGoal1"),
         Press("UIInstance/UIDailyHunt/BtnAchievement"),
         WaitActive("UIInstance/UIDailyHunt/UIDailyAchievements/ChildDailyAchievements1"),
         Press("UIInstance/UIDailyHunt/BtnDailyGoal"), WaitActive("UIInstance/UIDailyHunt/UIDailyGoals"),
         Picture(), Press("UIInstance/UIDailyHunt/BtnBack"), Wait(1)},
        "hunt-closed",
        20};
    // Before the shop the car is brought to a stop at the kerb, and a pick-up's coins taken on the way are
    // let arrive: the game runs on under the shop, and they would count beside its payments.
    if (progress.shopChainFresh) hunt.steps.push_back(Park());
    add(Declining(hunt));
    if (progress.shopChainFresh) {
        // The HUD's shop: every slot of the chain claimed in turn, each by its rewarded ad, then back to
        // play.
        add(Declining(
            {"shop",
             {Press(kShop), WaitActive(ShopSlot(1)), Press(ShopSlot(1)), WaitActive(ShopSlot(1) + "/Cover"),
              Press(ShopSlot(2)), WaitActive(ShopSlot(2) + "/Cover"), Press(ShopSlot(3)),
              WaitActive(ShopSlot(3) + "/Cover"), Press(ShopSlot(4)), WaitActive(ShopSlot(4) + "/Cover"),
              Press(ShopSlot(5)), WaitActive(ShopSlot(5) + "/Cover"), Press(ShopSlot(6)),
              WaitActive(ShopSlot(6) + "/Cover"), Picture(), Press("UIInstance/UIShop/BtnBack"), Wait(1)},
             "shop-claimed",
             60}));
    } else {
        leave("shop", "its chain was claimed on this day; it starts again a day after its first claim");
    }
    // The pause screen's garage button: its interstitial, then the garage, which greets the player with
    // the day's login reward when it is due.
    add(Declining({"pause to the garage",
                   {Press(kPause), WaitActive("UIInstance/UIPause/BtnGarage"),
                    Press("UIInstance/UIPause/BtnGarage"), WaitScene("Garage")},
                   "garage",
                   30}));
    if (progress.dailyDue) {
        // The day's reward claimed; the first run's car choice follows, or else the garage screen.
        const std::string daily =
            progress.endFirstWeek ? "UIInstance/UIDailyReward" : "UIInstance/UIDailyRewardFirstWeek";
        add({"daily reward",
             {WaitActive(daily + "/BtnClaim"), Picture(), Press(daily + "/BtnClaim"),
              progress.carChosen ? WaitFor("garage-screen") : WaitActive("UIInstance/UIChooseCar"), Wait(1)},
             "daily-claimed",
             20});
    } else {
        leave("daily reward",
              "the day's login reward was claimed on this day (the session's local clock goes "
              "on from where the last session ended)");
    }
    if (!progress.carChosen) {
        // The first of the three cars taken free, which ends the try-out car; the daily hunt opens on its
        // goals and its back button goes to the garage screen.
        add({"car choice",
             {WaitActive("UIInstance/UIChooseCar/ChildCarChoose1/BtnFree"), Picture(),
              Press("UIInstance/UIChooseCar/ChildCarChoose1/BtnFree"),
              WaitActive("UIInstance/UIDailyHunt/BtnBack"), Press("UIInstance/UIDailyHunt/BtnBack"),
              WaitFor("garage-screen")},
             "car-chosen",
             20});
    } else {
        leave("car choice", "the first run's choice: the player's car was chosen in an earlier session");
    }
    // One level of the chosen car's top speed bought on the detail board, for the price its row shows.
    add({"garage upgrade",
         {WaitActive(kUpgradeSpeed), WaitFor("upgrade-price-shown"), Press(kUpgradeSpeed), Wait(1)},
         "upgraded",
         20});
    // Race takes the chosen car to the city, where the review prompt asks once, on the first return from the
    // garage; the player closes it and drives on.
    AutoplayStage back{"back to the city",
                       {WaitActive("UIInstance/UIGaraManager/Main/BtnRace"),
                        Press("UIInstance/UIGaraManager/Main/BtnRace"), WaitScene("BigCity")},
                       "city",
                       60};
    if (!progress.rateOffered) {
        back.steps.push_back(WaitActive("UIInstance/UIRate/BtnClose"));
        back.steps.push_back(Press("UIInstance/UIRate/BtnClose"));
    } else {
        leave("back to the city's review prompt", "it asks once, and it has asked");
    }
    back.steps.push_back(WaitFor("city"));
    add(back);
    // --- End of the screens and the garage. ---
    // The road-graph driver takes the car through the streets, past the pick-ups on its way, until the
    // mission offer pops up; left alone, it takes the challenge up and the city loads for it. The offer's
    // timer counts only while the HUD shows, so the city's ad breaks on the way put it off.
    add({"free roam and mission offer",
         {DriveUntil("GamePlayCanvas/MissionCall/Main", 150), Picture(), WaitFor("mission")},
         "mission",
         180});
    // --- The challenges, after the offer's. ---
    // The offered challenge is left from the pause; then each kind's first level is won from its marker,
    // the bank chase first, with the car just repaired (outlasting the police that ram it is its win).
    add(LeaveFromPause("offered challenge left from the pause"));
    // A car worn by the streets is repaired in the garage (its offer's rewarded ad) before the bank chase,
    // whose police ram it; race brings it back.
    add({"garage repair",
         {WaitFor("screens-still"), Press(kPause), WaitActive("UIInstance/UIPause/BtnGarage"),
          WaitFor("screens-still"), Press("UIInstance/UIPause/BtnGarage"), WaitScene("Garage"),
          WaitFor("garage-screen"), WaitFor("screens-still"), PressIfActive(kRepair),
          WaitFor("no-repair-offer"), Press("UIInstance/UIGaraManager/Main/BtnRace"), WaitScene("BigCity"),
          WaitFor("city"), Wait(1)},
         "healthy",
         60});
    if (!progress.firstLevelsWon) {
        for (auto& stage : Challenge("bank chase", "RopeBank", 90, false, false)) add(std::move(stage));
        for (auto& stage : Challenge("zig-zag", "ZigZag", 60, true, true)) add(std::move(stage));
        for (auto& stage : Challenge("taxi", "Shipper", 90, false, false)) add(std::move(stage));
        for (auto& stage : Challenge("time trial", "Rada", 90, false, false)) add(std::move(stage));
        for (auto& stage : Challenge("mega ramp", "MegaRamp", 60, false, false)) add(std::move(stage));
    } else {
        leave("the five challenges",
              "their first levels were won in an earlier session, and the scripted driver "
              "does not win every next level yet (the taxi's second stalls against a wall "
              "on most seeds); the offered challenge is still taken up and left");
    }
    // --- End of the challenges. ---
    add({"quit", {Quit()}, "quit", 5});
    return session;
}

std::vector<AutoplayStage> AutoplayStages::Session() {
    return Session(Progress{}, nullptr);
}

AutoplayStages::Progress AutoplayStages::Progress::Stored(bool lastSessionRecorded, bool firstLevelsWon) {
    Progress p;
    engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
    p.brandConfirmed =
        prefs && prefs->GetInt(Korvath::Base::Ads::AdsSplashController::kCanShowSelectBrandKey, 1) != 1;
    p.cityVisited = PlayerPreb::FirstTimeOpenGame() != 0;
    p.carChosen = PlayerPreb::FirstTimeTryCar() != 0;
    p.dailyDue = UIDailyReward::IsDue();
    p.endFirstWeek = PlayerPreb::EndFirstWeek() != 0;
    p.shopChainFresh = PlayerPreb::ShopReward() <= 0 || UIShop::ChainDue();
    p.rateOffered = PlayerPreb::ShowUIRate();
    p.steeringMode = PlayerPreb::CarControl();
    p.lastSessionRecorded = lastSessionRecorded;
    p.firstLevelsWon = firstLevelsWon;
    return p;
}

std::vector<std::string> AutoplayStages::Interruptions() {
    return {"GamePlayCanvas/UIAfterCutScene/NewArena"};
}

std::vector<std::string> AutoplayStages::NotBuilt() {
    return {"the fail screen's restart (the session's fail takes its consolation home; the tests play it)"};
}
