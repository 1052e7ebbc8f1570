#include "autoplay/AutoplayPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "autoplay/AutoplayChecks.h"
#include "autoplay/AutoplayDriver.h"
#include "autoplay/AutoplayStages.h"
#include "game/city/CheckPoint.h"
#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCall.h"
#include "game/city/MissionManager.h"
#include "game/city/MissionPoint.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/GameEnums.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "startup/SdkStandIns.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The crash popup's repair, for a car broken on the way somewhere or while it rams.
const char* const kCrashRepair = AutoplayStages::kCrashRepair;
// Frames between two looks for a widget that interrupts play (a look walks the scene's objects).
constexpr long long kInterruptionCheckFrames = 30;
// Frames parking waits at most for the car to pull over to the kerb and stop there and for a coin burst to
// end (a burst runs about two seconds, a pull-over at most eight), and the speed (km/h) that counts as
// stopped.
constexpr int kParkFrames = 900;
constexpr float kParkedSpeed = 1;
// Unscaled seconds for leaving a challenge that took itself up: its intro, the pause, the reload.
constexpr double kLeaveChallengeSeconds = 90;
// How long a stage that checked a payment plays on, the car held, before the payment is checked again: past
// the one-second overlay behind which rewards are paid, with room to spare.
constexpr double kPaymentSettleSeconds = 3;
// Remote-configuration fetches answered in frames; a session fetches once per launch, so this is plenty.
constexpr int kQueuedFetches = 8;

// The frames a default delay in milliseconds takes at 60 frames a second.
engine::sdk::Delay InFrames(const engine::sdk::Delay& delay) {
    if (delay.kind != engine::sdk::Delay::Kind::Millis) return delay;
    return engine::sdk::Delay::Frames(static_cast<int>(delay.amount * 60 / 1000 + 0.5));
}

std::map<std::string, int> CountNames(const std::vector<std::string>& names) {
    std::map<std::string, int> out;
    for (const auto& n : names) ++out[n];
    return out;
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::Engine& engine, engine::ManualClock& clock, SdkStandIns& sdks,
                               Options options)
    : engine_(engine),
      clock_(clock),
      sdks_(sdks),
      options_(std::move(options)),
      random_(options_.seed),
      checks_(engine) {
    checks_.lastSession = options_.lastSession;
    checks_.lastSessionUnreadable = options_.lastSessionUnreadable;
    localTime_ = SessionTime();
    engine::LocalClock::SetSource(localTime_);
    driver_ = std::make_shared<AutoplayDriver>(engine_, random_);
    log_ = std::make_shared<engine::LogCapture>();
    // The stand-ins hand what is due to their threads at the start of the frame, in the input phase; waiting
    // for those threads right there (this hook comes after theirs) puts each result in the dispatcher before
    // it drains, so it is delivered in the same frame on every run instead of racing the drain.
    hooks_.emplace_back(engine::FramePhase::Input,
                        engine_.AddHook(engine::FramePhase::Input, [this] { sdks_.Settle(); }));
    hooks_.emplace_back(engine::FramePhase::Render, engine_.AddHook(engine::FramePhase::Render, [this] {
        if (shootNextRender_) engine::Graphics::RenderScreen();
    }));
}

AutoplayPlayer::~AutoplayPlayer() {
    for (const auto& [phase, hook] : hooks_) engine_.RemoveHook(phase, hook);
    engine::CarSceneManager::SetInputOverride(nullptr);
    engine::LocalClock::SetSource(nullptr);
    SessionTime().reset();
}

std::shared_ptr<engine::ManualLocalTime>& AutoplayPlayer::SessionTime() {
    static std::shared_ptr<engine::ManualLocalTime> time;
    return time;
}

void AutoplayPlayer::PrepareLaunch(SdkStandIns& sdks, unsigned long long seed,
                                   const std::optional<AutoplayRecord>& lastSession) {
    engine::Random::SeedShared(seed);
    // The local date starts at the same moment in every first session and runs with game time; a returning
    // player comes back the moment the last session ended.
    SessionTime() = std::make_shared<engine::ManualLocalTime>(
        lastSession ? engine::DateTime::FromTicks(lastSession->endedAtTicks)
                    : engine::DateTime::FromCivil(2026, 3, 2, 9));
    engine::LocalClock::SetSource(SessionTime());
    using engine::sdk::Delay;
    engine::sdk::SdkProfile profile = engine::sdk::SdkProfile::Default();
    profile.name = "autoplay";
    profile.load.delay = InFrames(profile.load.delay);
    profile.startDelay = InFrames(profile.startDelay);
    profile.pluginLoad.delay = InFrames(profile.pluginLoad.delay);
    // The city's ad-break video stops game time while it plays, so its viewer closes it after frames (as a
    // player after real seconds) rather than after game seconds, which would never pass.
    engine::sdk::ShowScript video = engine::sdk::SdkProfile::DefaultLayoutScript("native_template");
    video.closeAfter = Delay::Frames(120);
    profile.pluginLayouts["native_template"] = video;
    // So are the full-screen ads: one that comes up while the game stands paused (the ad-break gift's
    // rewarded ad, tapped over the pause screen) would otherwise never close.
    profile.show.closeAfter = Delay::Frames(120);
    // The session's player is asked for consent and gives it.
    profile.consentStatusOnUpdate = "Required";
    profile.consentForm = "obtained";
    sdks.ads().ApplyProfile(profile);
    sdks.plugin().ApplyProfile(profile);
    engine::sdk::ads::ConsentScript consent = sdks.ads().consentScript();
    consent.updateDelay = InFrames(consent.updateDelay);
    consent.formDelay = InFrames(consent.formDelay);
    sdks.ads().SetConsentScript(consent);

    // Analytics: the dependency check, the defaults and the remote fetches answer after whole frames.
    namespace an = engine::sdk::analytics;
    sdks.analytics().SetDependencyAnswer(
        an::DependencyAnswer::With(an::DependencyStatus::Available, Delay::Frames(3)));
    sdks.analytics().SetDefaultsDelay(Delay::Frames(3));
    for (int i = 0; i < kQueuedFetches; ++i)
        sdks.analytics().PushFetchOutcome(an::FetchOutcome::Succeed({}, Delay::Frames(12)));
    engine::sdk::attribution::ConversionScript conversion;
    conversion.delay = InFrames(conversion.delay);
    sdks.attribution().SetConversion(conversion);
}

void AutoplayPlayer::Frame() {
    if (declineOffers_ && totalFrames_ % kInterruptionCheckFrames == 0) TurnDownOffer();
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    const engine::Vector3 before = car ? car->transform().position() : engine::Vector3::zero();
    clock_.Advance(kFrameSeconds);
    localTime_->Advance(kFrameSeconds);
    engine_.Step();
    sdks_.Settle();
    checks_.WatchCoins();
    ++frames_;
    if (++totalFrames_ % kInterruptionCheckFrames == 0) TapInterruptions();
    if (car && car == engine::CarSceneManager::PlayerVehicle())
        checks_.marks.driven += (car->transform().position() - before).Magnitude();
}

void AutoplayPlayer::TapInterruptions() {
    engine::EventSystem* input = engine::EventSystem::current();
    if (!input) return;
    for (const std::string& path : options_.interruptions)
        if (engine::GameObject* go = Widget(path); go && go->activeInHierarchy() && input->Press(*go))
            ++interruptionsTapped_;
}

engine::GameObject* AutoplayPlayer::Widget(const std::string& path) const {
    return engine::GameObject::Find(path);
}

std::string AutoplayPlayer::ShownScreens() const {
    std::string out;
    // The start-up's brand screen and loading bar draw over the UI root while the first scenes load.
    for (const char* rootName : {"SplashCanvas", "UIInstance"})
        if (engine::GameObject* root = engine::GameObject::Find(rootName))
            for (engine::Transform* child : root->transform().children()) {
                engine::GameObject& screen = child->gameObject();
                if (screen.activeInHierarchy() && screen.GetComponent<engine::RectTransform>() &&
                    !screen.GetComponentsInChildren<engine::Graphic>().empty())
                    out += (out.empty() ? "" : ", ") + screen.name();
            }
    return out.empty() ? "no screen" : out;
}

bool AutoplayPlayer::OnScreen(const engine::GameObject& widget) const {
    auto* rt = widget.GetComponent<engine::RectTransform>();
    if (!rt) return false;
    const engine::Vector2 at = rt->ScreenCenter();
    return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::width()) &&
           at.y <= static_cast<float>(engine::Screen::height());
}

bool AutoplayPlayer::RunStep(const AutoplayStep& step, double deadline) {
    using Kind = AutoplayStep::Kind;
    auto timeLeft = [&] { return engine_.time().unscaledTime < deadline && !engine_.quitRequested(); };
    switch (step.kind) {
        case Kind::WaitScene:
            while (timeLeft()) {
                if (checks_.SceneName() == step.target && !checks_.Loading()) return true;
                Frame();
            }
            return false;
        case Kind::WaitActive:
            while (timeLeft()) {
                if (engine::GameObject* go = Widget(step.target); go && go->activeInHierarchy()) return true;
                Frame();
            }
            return false;
        case Kind::PressIfActive:
        case Kind::Press:
            while (timeLeft()) {
                engine::GameObject* go = Widget(step.target);
                engine::EventSystem* input = engine::EventSystem::current();
                blockedBy_.clear();
                if (step.kind == Kind::PressIfActive && !(go && go->activeInHierarchy())) return true;
                // A finger reaches only what is on the screen: a widget still sliding in from an edge is
                // waited for, and so is one that something else covers (a popup come up over it), which the
                // tap would press instead.
                if (go && input && Reaches(*go) && input->Press(*go)) {
                    Frame();
                    return true;
                }
                if (go && input)
                    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
                        if (!OnScreen(*go))
                            blockedBy_ = "nothing: its centre is off the screen";
                        else if (engine::GameObject* top = input->RaycastTop(rt->ScreenCenter()))
                            blockedBy_ = top->name();
                    }
                Frame();
            }
            return false;
        case Kind::Touch:
            while (timeLeft()) {
                engine::GameObject* go = Widget(step.target);
                engine::EventSystem* input = engine::EventSystem::current();
                blockedBy_.clear();
                if (go && input && OnScreen(*go)) {
                    const engine::Vector2 at = go->GetComponent<engine::RectTransform>()->ScreenCenter();
                    engine::GameObject* top = input->RaycastTop(at);
                    // The finger lands on the widget or a part of it.
                    bool onWidget = false;
                    for (engine::Transform* t = top ? &top->transform() : nullptr; t && !onWidget;
                         t = t->parent())
                        onWidget = &t->gameObject() == go;
                    if (onWidget) {
                        input->Tap(at);
                        Frame();
                        return true;
                    }
                    if (top) blockedBy_ = top->name();
                }
                Frame();
            }
            return false;
        case Kind::DriveUntil:
        case Kind::Drive:
        case Kind::Ram: {
            engine::CarSceneManager::SetInputOverride(driver_);
            if (step.kind == Kind::Ram)
                driver_->Ram(step.ramSpeed > 0 ? step.ramSpeed : AutoplayDriver::kRamSpeed);
            else
                driver_->Cruise();
            const double end = engine_.time().time + step.seconds;
            while (timeLeft() && engine_.time().time < end) {
                if (step.kind == Kind::DriveUntil)
                    if (engine::GameObject* go = Widget(step.target); go && go->activeInHierarchy()) break;
                Frame();
                // The offer timer runs from a returning player's first frame in the city: an offer that
                // comes while the player drives for something else is turned down, as a player would. A
                // car the ramming broke (the player's own car is lighter than the try-out car) is repaired
                // by the crash popup's rewarded ad, and the ramming goes on.
                if (step.kind != Kind::DriveUntil) TurnDownOffer();
                if (frames_ % kInterruptionCheckFrames == 0)
                    if (engine::GameObject* repair = Widget(kCrashRepair); repair && Reaches(*repair))
                        engine::EventSystem::current()->Press(*repair);
                if (step.kind == Kind::Ram && checks_.WantedStars() > 0) {
                    GameManager* city = GameManager::Instance.get();
                    if (city && city->numberPoliceOn > 0) break;
                }
            }
            driver_->Cruise();
            if (step.kind == Kind::DriveUntil) {
                engine::GameObject* go = Widget(step.target);
                return go && go->activeInHierarchy();
            }
            return engine_.time().unscaledTime < deadline;
        }
        case Kind::WaitFor:
            while (timeLeft()) {
                std::string ignored;
                if (checks_.Check(step.target, ignored)) return true;
                Frame();
            }
            return false;
        case Kind::Park: {
            // The car comes to a standstill, and the coin burst of a pick-up taken on the way is let end:
            // those coins are not the next screen's.
            engine::CarSceneManager::SetInputOverride(driver_);
            // At the kerb, out of the traffic's lane: the game runs on under the next screen, and a
            // traffic car that comes up behind a car standing in its lane pushes it along the street,
            // into pick-ups and onto a challenge's marker, whose offer then takes itself up.
            driver_->PullOver();
            for (int frame = 0; frame < kParkFrames && timeLeft(); ++frame) {
                UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
                engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
                if ((!car || (driver_->AtKerb() && car->speed < kParkedSpeed)) &&
                    (!hud || !hud->BurstsPending()))
                    break;
                TurnDownOffer();
                Frame();
            }
            return true;
        }
        case Kind::Wait: {
            const double end = engine_.time().time + step.seconds;
            while (timeLeft() && engine_.time().time < end) Frame();
            return engine_.time().unscaledTime < deadline;
        }
        case Kind::Quit:
            engine_.Quit();
            return true;
        case Kind::Picture:
            TakePicture(deadline);
            return true;
        case Kind::Offer:
        case Kind::PlayChallenge:
        case Kind::HoldUntil:
            return RunChallengeStep(step, deadline);
    }
    return false;
}

bool AutoplayPlayer::Shoot(const std::string& stage, std::string& written) {
    if (!options_.screenshotDir) return true;
    shootNextRender_ = true;
    const long long framesBefore = frames_;
    Frame();
    frames_ = framesBefore + 1;
    shootNextRender_ = false;
    const engine::RenderTexture& screen = engine::Graphics::screen();
    engine::Texture picture(screen.width(), screen.height());
    std::vector<engine::Color32> px = screen.pixels();
    for (auto& p : px) p.a = 255;  // the screen shows colour only
    picture.SetPixels32(px);
    std::filesystem::create_directories(*options_.screenshotDir);
    char name[96];
    std::snprintf(name, sizeof name, "stage-%s.png", stage.c_str());
    written = (*options_.screenshotDir / name).string();
    return engine::ImageConversion::WriteFile(written, engine::ImageConversion::EncodeToPNG(picture));
}

void AutoplayPlayer::TurnDownOffer() {
    // The offer's dimmed backdrop goes the moment it is answered, while the popup itself slides out: one
    // tap per offer.
    engine::GameObject* offer = Widget("GamePlayCanvas/MissionCall/Bg");
    engine::GameObject* no = Widget("GamePlayCanvas/MissionCall/Main/BtnGiveUp");
    engine::EventSystem* input = engine::EventSystem::current();
    // Only where the finger reaches the button: a screen over the offer would take the tap itself.
    if (offer && offer->activeInHierarchy() && no && input && Reaches(*no)) input->Press(*no);
}

bool AutoplayPlayer::Reaches(const engine::GameObject& widget) const {
    engine::EventSystem* input = engine::EventSystem::current();
    auto* rt = widget.GetComponent<engine::RectTransform>();
    if (!input || !rt || !OnScreen(widget)) return false;
    engine::GameObject* top = input->RaycastTop(rt->ScreenCenter());
    return top && top->transform().IsChildOf(widget.transform());
}

bool AutoplayPlayer::LeaveTakenChallenge() {
    UIInstance* ui = UIInstance::Instance.get();
    if (!ui || ui->currentMission == MissionType::None) return true;
    const double deadline = engine_.time().unscaledTime + kLeaveChallengeSeconds;
    for (const AutoplayStep& step : AutoplayStages::LeaveChallenge())
        if (!RunStep(step, deadline)) return false;
    return true;
}

void AutoplayPlayer::TakePicture(double deadline) {
    if (pictureTaken_) return;
    pictureTaken_ = true;
    if (!options_.screenshotDir) {
        endsOn_ = ShownScreens();
        return;
    }
    // A picture shows the screen once it has come in (and what it covered has gone); the wait is only made
    // for a picture, so a session plays the same with pictures or without.
    std::string ignored;
    while (engine_.time().unscaledTime < deadline && !checks_.Check("screens-still", ignored)) Frame();
    endsOn_ = ShownScreens();
    std::string written;
    if (Shoot(pictureName_, written))
        picturePath_ = written;
    else
        pictureError_ = "could not write " + written;
}

AutoplayReport AutoplayPlayer::Play(const std::vector<AutoplayStage>& stages) {
    AutoplayReport report;
    report.seed = options_.seed;
    std::size_t eventsSeen = 0;
    std::size_t logSeen = 0;
    int index = 0;
    for (const AutoplayStage& stage : stages) {
        ++index;
        AutoplayReport::Stage s;
        s.name = stage.name;
        UserDataManager* data = UserDataManager::Instance.get();
        s.coinsBefore = data ? data->GetUserCoin() : 0;
        s.gemsBefore = data ? data->GetUserGem() : 0;
        frames_ = 0;
        interruptionsTapped_ = 0;
        checks_.BeginStage();
        pictureName_ = std::to_string(index) + "-" + stage.name;
        for (char& c : pictureName_)
            if (c == ' ') c = '-';
        pictureTaken_ = false;
        endsOn_.clear();
        picturePath_.clear();
        pictureError_.clear();
        declineOffers_ = stage.declineOffers;
        // A challenge that took itself up while the last stage's screen or ad was up is left first, on a
        // time of its own (its intro runs before the car is handed over).
        const bool leftChallenge = !stage.declineOffers || LeaveTakenChallenge();
        const double start = engine_.time().time;
        // The limit runs on unscaled time: a stage that leaves the game paused must still end.
        const double deadline = engine_.time().unscaledTime + stage.limitSeconds;
        const auto wallStart = std::chrono::steady_clock::now();

        bool stepsDone = leftChallenge;
        std::string failedStep =
            leftChallenge ? "" : "leaving a challenge that took itself up, in " + checks_.SceneName();
        for (const AutoplayStep& step : stage.steps) {
            if (!stepsDone) break;
            if (!RunStep(step, deadline)) {
                stepsDone = false;
                failedStep = step.target.empty() ? "a step" : step.target;
                if (!blockedBy_.empty()) failedStep += " (a tap there reaches " + blockedBy_ + ")";
                failedStep += " in " + checks_.SceneName() + ", showing " + ShownScreens();
                break;
            }
        }
        std::string missing;
        if (!stepsDone)
            missing = "stuck at " + failedStep + " after " +
                      std::to_string(static_cast<int>(stage.limitSeconds)) + " s";
        s.reached = stepsDone && checks_.Check(stage.expect, missing);
        if (s.reached && AutoplayChecks::Settles(stage.expect)) {
            // A payment must stay made once: a second one arriving late (a reward paid again after its
            // overlay, or on the next scene's start) must not slip into the next stage unseen.
            driver_->Hold();
            const double settled = engine_.time().unscaledTime + kPaymentSettleSeconds;
            while (engine_.time().unscaledTime < settled && !engine_.quitRequested()) Frame();
            s.reached = checks_.Check(stage.expect, missing);
            if (!s.reached)
                missing += " (" + std::to_string(static_cast<int>(kPaymentSettleSeconds)) +
                           " s after the stage's end first held)";
        }
        s.outcome = s.reached ? "reached (" + stage.expect + ")" : "NOT reached: " + missing;
        if (!engine_.quitRequested()) TakePicture(deadline);  // at its end, unless a Picture step took it
        s.endsOn = endsOn_;
        s.screenshot = picturePath_;
        if (!pictureError_.empty()) s.errors.push_back(pictureError_);
        s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        s.frames = frames_;
        s.interruptionsTapped = interruptionsTapped_;
        s.simSeconds = engine_.time().time - start;
        data = UserDataManager::Instance.get();
        s.coinsAfter = data ? data->GetUserCoin() : s.coinsBefore;
        s.gemsAfter = data ? data->GetUserGem() : s.gemsBefore;

        const auto events = sdks_.analytics().Events();
        std::vector<std::string> names;
        for (std::size_t i = eventsSeen; i < events.size(); ++i) names.push_back(events[i].name);
        eventsSeen = events.size();
        s.events = CountNames(names);
        static const std::string kShown = "_ShowSuccess";
        for (const auto& [name, n] : s.events)
            if (name.size() > kShown.size() && name.ends_with(kShown))
                s.adsShown[name.substr(0, name.size() - kShown.size())] += n;

        const auto entries = log_->Entries();
        for (std::size_t i = logSeen; i < entries.size(); ++i) {
            if (entries[i].level == engine::LogLevel::Warning) s.warnings.push_back(entries[i].text);
            if (entries[i].level >= engine::LogLevel::Error) s.errors.push_back(entries[i].text);
        }
        logSeen = entries.size();
        report.stages.push_back(std::move(s));
        if (!report.stages.back().reached) break;
    }
    engine::CarSceneManager::SetInputOverride(nullptr);
    // What the player holds now is what the next session on this folder must start with.
    std::string problem;
    if (options_.dataFolder && !AutoplayRecord::Now().Write(*options_.dataFolder, problem) &&
        !report.stages.empty())
        report.stages.back().errors.push_back("the session's record was not written: " + problem);
    return report;
}

// --- The challenges: offers taken at the street markers, courses driven, results claimed. ---

namespace {

// The offer popup, the story dialogue's tap area and the result screens' claim controls.
const char* const kOffer = "GamePlayCanvas/MissionCall/Main";
const char* const kStory = "GamePlayCanvas/UIAfterCutScene/Story";
// The metres the bank chase's car first dashes straight on, away from the police behind it.
constexpr float kBankDashMetres = 150;
// The review prompt, which asks once on a return to free roam.
const char* const kRateClose = "UIInstance/UIRate/BtnClose";
// The wanted meter and its fine popup's payment by a rewarded ad.
const char* const kWantedMeter = "WantedStars";
const char* const kFinePay = "GamePlayCanvas/UITrafficFine/BtnAds";

}  // namespace

// What the level shows the player as the next target: the time trial's next checkpoint, the zig-zag
// course's next gate, the delivery's end point, the ramp's finish beyond it; the bank chase is outlasted
// by driving on along the roads, away from the police.
void AutoplayPlayer::ChallengeTarget() {
    UIInstance* ui = UIInstance::Instance.get();
    MissionManager* manager = MissionManager::Running();
    LevelManager* level = manager ? manager->levelManager.get() : nullptr;
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    if (ui && ui->currentMission == MissionType::RopeBank) {
        // The police wait behind the start: first straight on down the bank's street, then on along the
        // roads.
        const engine::Transform* start = level && level->startPos ? &level->startPos->transform() : nullptr;
        const engine::Vector3 ahead =
            start ? start->position() + start->forward() * kBankDashMetres : engine::Vector3::zero();
        if (start && car &&
            engine::Vector3::Dot(ahead - car->transform().position(), start->forward()) > 20) {
            driver_->Toward(ahead, {ahead}, true);
        } else {
            // The police cars, as the screen and the map show them.
            std::vector<engine::Vector3> police;
            if (GameManager* city = GameManager::Instance.get(); city && city->missionBankManager)
                for (const auto& chaser : city->missionBankManager->carAiList)
                    if (chaser) police.push_back(chaser->transform().position());
            driver_->Getaway(std::move(police));
        }
        return;
    }
    if (!ui || !level || !car) {
        driver_->Cruise();
        return;
    }
    const engine::Vector3 at = car->transform().position();
    engine::GameObject* end = level->endPos.get();
    switch (ui->currentMission) {
        case MissionType::Rada:
            if (engine::GameObject* next = level->NextTarget()) driver_->Toward(next->transform().position());
            return;
        case MissionType::ZigZag: {
            // The first gate still ahead on the way to the finish, straight at it (the gates stand in
            // one street, in the two lanes in turn).
            if (!end) return;
            const engine::Vector3 finish = end->transform().position();
            engine::Vector3 way = finish - at;
            way.y = 0;
            const engine::Vector3 dir = way.Normalized();
            for (CheckPoint* gate : level->gameObject().GetComponentsInChildren<CheckPoint>()) {
                const engine::Vector3 g = gate->transform().position();
                if (engine::Vector3::Dot(g - at, dir) > 4) {
                    driver_->Toward(g, {g});
                    return;
                }
            }
            driver_->Toward(finish, {finish});
            return;
        }
        case MissionType::MegaRamp: {
            // Along the street to the ramp's line, round onto it, and straight up and over it to the
            // landing ground the finish covers.
            if (!end || !level->startPos) return;
            const engine::Vector3 start = level->startPos->transform().position();
            const engine::Vector3 finish = end->transform().position();
            driver_->Toward(finish, {{finish.x - 14, 0, start.z}, {finish.x, 0, start.z + 10}, finish});
            return;
        }
        default:
            if (end) driver_->Toward(end->transform().position());
            return;
    }
}

bool AutoplayPlayer::RunChallengeStep(const AutoplayStep& step, double deadline) {
    using Kind = AutoplayStep::Kind;
    auto timeLeft = [&] { return engine_.time().unscaledTime < deadline && !engine_.quitRequested(); };
    // The story dialogue of an intro waits for the player's tap, as in the first visit; the review prompt
    // that asks on the way back to free roam is closed; a car broken on the way is repaired by the crash
    // popup's rewarded ad, and a wanted level met on the way is paid off.
    auto tapStory = [&] {
        engine::EventSystem* input = engine::EventSystem::current();
        if (!input || frames_ % kInterruptionCheckFrames != 0) return;
        for (const char* path : {kStory, kRateClose, kCrashRepair, kFinePay})
            if (engine::GameObject* go = Widget(path); go && go->activeInHierarchy()) input->Press(*go);
        // Police on the car's tail in free roam: the fine is paid from the wanted meter's popup.
        engine::GameObject* meter = Widget(kWantedMeter);
        engine::GameObject* fine = Widget(kFinePay);
        if (checks_.WantedStars() > 0 && step.kind == Kind::Offer && meter && meter->activeInHierarchy() &&
            !(fine && fine->activeInHierarchy()))
            input->Press(*meter);
    };
    engine::CarSceneManager::SetInputOverride(driver_);
    switch (step.kind) {
        case Kind::Offer: {
            const MissionType wanted = AutoplayChecks::ChallengeNamed(step.target);
            while (timeLeft()) {
                // The wanted challenge already taken up (its offer popped up and accepted itself on its
                // timer): there is nothing left to accept.
                if (UIInstance* ui = UIInstance::Instance.get(); ui && ui->currentMission == wanted) {
                    driver_->Hold();
                    return true;
                }
                UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
                MissionCall* call = hud ? hud->missionCall.get() : nullptr;
                engine::GameObject* offer = Widget(kOffer);
                if (call && offer && offer->activeInHierarchy()) {
                    if (call->missionType == wanted) {
                        driver_->Hold();
                        return true;
                    }
                    // Another challenge's offer (the offer timer's, or a marker passed on the way):
                    // given up, and on to the wanted marker.
                    if (engine::GameObject* no = Widget(std::string(kOffer) + "/BtnGiveUp"))
                        if (engine::EventSystem* input = engine::EventSystem::current()) input->Press(*no);
                }
                MissionPoint* marker = nullptr;
                for (MissionPoint* point : engine_.FindObjectsOfType<MissionPoint>())
                    if (point->missionType == wanted) marker = point;
                if (marker)
                    driver_->Toward(marker->transform().position());
                else
                    driver_->Cruise();
                tapStory();
                Frame();
            }
            driver_->Hold();
            return false;
        }
        case Kind::PlayChallenge: {
            const double end = engine_.time().time + step.seconds;
            while (timeLeft() && engine_.time().time < end && !checks_.ResultShown()) {
                ChallengeTarget();
                tapStory();
                Frame();
            }
            driver_->Hold();
            return checks_.ResultShown();
        }
        case Kind::HoldUntil: {
            // Waiting, for the clock to run out or the car to be handed over, at the kerb.
            driver_->PullOver();
            const double end = engine_.time().time + step.seconds;
            while (timeLeft() && engine_.time().time < end) {
                std::string ignored;
                if (checks_.Check(step.target, ignored)) return true;
                tapStory();
                Frame();
            }
            return false;
        }
        default:
            return false;
    }
}
