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
// The city HUD's pause button.
const char* const kPause = "GamePlayCanvas/GameUi/BtnPause";

AutoplayStep Quit() {
    return {Kind::Quit, ""};
}

}  // namespace

std::vector<AutoplayStage> AutoplayStages::Session() {
    return {
        // The splash with its loading bar and opening ads, the brand screen (an item picked, then the
        // confirm button once it shows), the boot scene and the garage.
        {"start-up",
         {WaitActive("SplashCanvas/BrandScreen/BrandItem2"), Press("SplashCanvas/BrandScreen/BrandItem2"),
          WaitActive("SplashCanvas/BrandScreen/BtnConfirm"), Press("SplashCanvas/BrandScreen/BtnConfirm"),
          WaitScene("Garage")},
         "garage",
         90},
        // The first run's try-out: the driver as the garage dresses him, then race, which loads the city;
        // the 3-2-1-GO hands the car over.
        {"try-out",
         {WaitActive("UIInstance/UITryCharacter/BtnRace"), Press("UIInstance/UITryCharacter/BtnRace"),
          WaitScene("BigCity"), Wait(5)},
         "city",
         60},
        // The first visit opens on the city's cut scene with its story dialogue. The player leaves the
        // dialogue
        // waiting and rams traffic until the wanted meter has a star and police cars chase.
        {"police chase", {Ram(150), Drive(2)}, "chased", 160},
        // A tap on the dialogue goes back to play: the HUD returns and the mission offer's timer starts.
        {"first visit",
         {WaitActive("GamePlayCanvas/UIAfterCutScene/Story"), Press("GamePlayCanvas/UIAfterCutScene/Story"),
          Wait(3)},
         "city",
         30},
        // The fine, from the wanted meter's popup, paid by watching its rewarded ad (the fine's 5000 coins
        // are more
        // than a first session has): stars cleared, the car repaired.
        {"traffic fine",
         {Press("WantedStars"), WaitActive("GamePlayCanvas/UITrafficFine/BtnAds"),
          Press("GamePlayCanvas/UITrafficFine/BtnAds"), Wait(4)},
         "fine-paid",
         20},
        // The road-graph driver takes the car through the streets, past the pick-ups on its way, until the
        // mission offer pops up; left alone, it takes the challenge up and the city loads for it.
        // The HUD's pause button stops the city; the pause screen's continue button goes back to play.
        {"pause and continue",
         {Press(kPause), WaitActive("UIInstance/UIPause/BtnContinue"),
          Press("UIInstance/UIPause/BtnContinue"), Wait(1)},
         "resumed",
         15},
        {"free roam and mission offer",
         {DriveUntil("GamePlayCanvas/MissionCall/Main", 90), WaitFor("mission")},
         "mission",
         120},
        {"quit", {Quit()}, "quit", 5},
    };
}

std::vector<std::string> AutoplayStages::Interruptions() {
    return {"GamePlayCanvas/UIAfterCutScene/NewArena"};
}

std::vector<std::string> AutoplayStages::NotBuilt() {
    return {"car choice and garage upgrade",
            "challenges played (each first level won, one failed: the offer's and results' buttons are not "
            "wired)",
            "result claims",
            "pause's leave-challenge and garage buttons (the challenge's pause button is not shown before it "
            "ends)",
            "settings",
            "shop",
            "daily reward",
            "daily hunt (the HUD's button opens it; its back button has no screen position of its own yet)"};
}
