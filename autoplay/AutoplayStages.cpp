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
AutoplayStep Ram(double seconds) {
    return {Kind::Ram, "", seconds};
}
AutoplayStep Wait(double seconds) {
    return {Kind::Wait, "", seconds};
}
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
        // The road-graph driver takes the car through the streets, past the pick-ups on its way.
        {"free roam", {Drive(40)}, "drove", 60},
        // Ramming traffic until the wanted meter has a star and police cars chase.
        {"police chase", {Ram(150), Drive(10)}, "chased", 180},
        {"quit", {Quit()}, "quit", 5},
    };
}

std::vector<std::string> AutoplayStages::Interruptions() {
    return {"GamePlayCanvas/UIAfterCutScene/Story", "GamePlayCanvas/UIAfterCutScene/NewArena"};
}

std::vector<std::string> AutoplayStages::NotBuilt() {
    return {"car choice and garage upgrade (the way back to the garage is the pause screen's)",
            "traffic fine (a tap on the HUD's wanted meter reaches no graphic: the HUD takes no taps yet)",
            "challenges (each first level won, one failed)",
            "result claims",
            "pause",
            "settings",
            "shop",
            "daily reward",
            "daily hunt"};
}
