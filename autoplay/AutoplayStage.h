#pragma once

#include <string>
#include <vector>

// One thing the scripted player does or waits for. Widgets are named by their object path from a root
// ("UIChooseCar/ChildCarChoose1/BtnFree") and pressed through the UI event system at their screen position.
struct AutoplayStep {
    enum class Kind {
        WaitScene,      // until the named scene is active and no loading screen runs
        WaitActive,     // until the named object is active in the hierarchy
        Press,          // a tap on the named widget, tried each frame until the widget itself takes it
        PressIfActive,  // as Press when the widget is active now; skipped otherwise
        Touch,          // a tap on the named widget that needs no click (a slider takes the value there)
        Drive,          // the road-graph driver steers the player car for `seconds` of game time
        DriveUntil,     // as Drive, until the named object is active (at most `seconds`)
        Ram,      // the driver aims at the nearest traffic car until the police chase, at most `seconds`
        WaitFor,  // until the named expectation (as a stage's expected end) holds
        // The challenges: drive to the street marker of the named challenge ("Shipper") until its offer
        // shows; drive the running challenge to its next target (checkpoint, gate, end point, ramp) as
        // the level shows it, or away from the bank's police, until a result screen is up (at most
        // `seconds`); hold the car still, pulled over to the kerb, until the named expectation holds (at
        // most `seconds`).
        Offer,
        PlayChallenge,
        HoldUntil,
        Park,  // the driver pulls the player car over to the kerb and holds it there (until a drive step), a
               // pick-up's coin burst let end
        Wait,  // `seconds` of game time pass
        Picture,  // the stage's picture is taken here, on its screen's last frame (once screens are still)
        Quit,     // the engine is asked to quit
    };
    Kind kind;
    std::string target;  // scene or object path
    double seconds = 0;  // game time of Drive, Ram and Wait
    float ramSpeed = 0;  // the speed a Ram holds at most (km/h), 0 for the driver's usual
};

// A part of the session: its steps in order, what must hold at its end, and the game time it may take. Its
// picture shows its own screen: it is taken at the Picture step, on the last frame that screen shows before
// the step that takes it away (a claim that opens the next screen at once), or else after its last step.
struct AutoplayStage {
    std::string name;
    std::vector<AutoplayStep> steps;
    // The stage's expected end, checked after its last step (one of AutoplayChecks' named checks).
    std::string expect;
    // Game seconds the whole stage may take before it counts as stuck.
    double limitSeconds = 120;
    // A stage in free roam about something else: a challenge's offer that pops up meanwhile is turned
    // down, and a challenge that took itself up before the stage began (its offer came under a screen or an
    // ad) is left from the pause screen first.
    bool declineOffers = false;
};
