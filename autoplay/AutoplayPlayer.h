#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplayChecks.h"
#include "autoplay/AutoplayRecord.h"
#include "autoplay/AutoplayReport.h"
#include "autoplay/AutoplayStage.h"
#include "platform/app/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

namespace engine {
class Engine;
class GameObject;
class LogCapture;
class ManualClock;
class ManualLocalTime;
}  // namespace engine
class AutoplayDriver;
class SdkStandIns;

// The scripted player of `bigcity --autoplay`: it plays the stages one after the other through the real
// game, stepping frames of 1/60 s on the manual clock and waiting for the SDK stand-ins after each, and only
// feeds inputs (the player car's input source) and taps (the UI event system). Each stage ends when its
// steps are done and its expected end is checked, or when its time limit runs out.
class AutoplayPlayer {
  public:
    // What a session is asked for.
    struct Options {
        unsigned long long seed = 1;
        // Pictures: one per stage, drawn by the renderer in use, into this folder.
        std::optional<std::filesystem::path> screenshotDir;
        // Widgets tapped whenever they show (see AutoplayStages::Interruptions).
        std::vector<std::string> interruptions;
        // The data folder, where the session leaves its record for the next one (none: no record).
        std::optional<std::filesystem::path> dataFolder;
        // The record the last session on that folder left, or why it could not be read (neither when
        // there is none): a returning player's session starts with what it holds.
        std::optional<AutoplayRecord> lastSession;
        std::string lastSessionUnreadable;
    };

    AutoplayPlayer(engine::Engine& engine, engine::ManualClock& clock, SdkStandIns& sdks, Options options);
    ~AutoplayPlayer();

    // Before the first scene loads: the shared random source seeded, the local clock set to the session's
    // fixed start (or, for a returning player, where the last session's clock ended), and the SDK behaviour
    // the session plays against (the stand-ins' default with every delay counted in frames), so the same
    // seed gives the same session on any machine.
    static void PrepareLaunch(SdkStandIns& sdks, unsigned long long seed,
                              const std::optional<AutoplayRecord>& lastSession = std::nullopt);

    // Plays every stage in order (a stage that fails ends the session) and reports.
    AutoplayReport Play(const std::vector<AutoplayStage>& stages);

  private:
    static std::shared_ptr<engine::ManualLocalTime>& SessionTime();
    void Frame();
    void TapInterruptions();
    bool RunStep(const AutoplayStep& step, double deadline);
    engine::GameObject* Widget(const std::string& path) const;
    // True when the widget's centre lies on the screen, where a finger can tap it.
    bool OnScreen(const engine::GameObject& widget) const;
    // The UI root's screens on show (and the splash's, over them), for a stuck stage's outcome.
    std::string ShownScreens() const;
    bool Shoot(const std::string& stage, std::string& written);
    // True when a tap at the widget's centre lands on it: the centre is on the screen and nothing covers it.
    bool Reaches(const engine::GameObject& widget) const;
    // Turns the mission offer down when it shows and the finger reaches its give-up button.
    void TurnDownOffer();
    // Leaves a running challenge from the pause screen (true when none runs or it was left).
    bool LeaveTakenChallenge();
    // The stage's picture moment, once: the screens shown noted, and the picture taken when asked for.
    void TakePicture(double deadline);
    // The challenges' part of the session.
    bool RunChallengeStep(const AutoplayStep& step, double deadline);
    void ChallengeTarget();

    engine::Engine& engine_;
    engine::ManualClock& clock_;
    SdkStandIns& sdks_;
    Options options_;
    engine::Random random_;
    std::shared_ptr<engine::ManualLocalTime> localTime_;
    std::shared_ptr<AutoplayDriver> driver_;
    std::shared_ptr<engine::LogCapture> log_;
    long long frames_ = 0;
    long long totalFrames_ = 0;
    int interruptionsTapped_ = 0;
    bool shootNextRender_ = false;
    // The stage under way's picture: its file name, whether its moment came, the screens shown then, and
    // where the picture went or what failed.
    std::string pictureName_;
    bool pictureTaken_ = false;
    // The stage turns down a challenge's offer that pops up (AutoplayStage::declineOffers).
    bool declineOffers_ = false;
    std::string endsOn_, picturePath_, pictureError_;
    std::vector<std::pair<engine::FramePhase, engine::EventToken>> hooks_;
    std::string blockedBy_;  // what the last unanswered tap reached instead of its widget
    // What the stages' ends are checked by, and the marks it compares with.
    AutoplayChecks checks_;
};
