#include "autoplay/AutoplayPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "autoplay/AutoplayDriver.h"
#include "framework/ui/UIAnim.h"
#include "game/city/CarHP.h"
#include "game/city/CheckPoint.h"
#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCall.h"
#include "game/city/MissionManager.h"
#include "game/city/MissionPoint.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIDailyHunt.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UIPause.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIShop.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "startup/SdkStandIns.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames between two looks for a widget that interrupts play (a look walks the scene's objects).
constexpr long long kInterruptionCheckFrames = 30;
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
    : engine_(engine), clock_(clock), sdks_(sdks), options_(std::move(options)), random_(options_.seed) {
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
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    const engine::Vector3 before = car ? car->transform().position() : engine::Vector3::zero();
    clock_.Advance(kFrameSeconds);
    localTime_->Advance(kFrameSeconds);
    engine_.Step();
    sdks_.Settle();
    ++frames_;
    if (++totalFrames_ % kInterruptionCheckFrames == 0) TapInterruptions();
    if (car && car == engine::CarSceneManager::PlayerVehicle())
        driven_ += (car->transform().position() - before).Magnitude();
}

void AutoplayPlayer::TapInterruptions() {
    engine::EventSystem* input = engine::EventSystem::current();
    if (!input) return;
    for (const std::string& path : options_.interruptions)
        if (engine::GameObject* go = Widget(path); go && go->activeInHierarchy() && input->Press(*go))
            ++interruptionsTapped_;
}

std::string AutoplayPlayer::SceneName() const {
    engine::Scene* scene = engine_.activeScene();
    return scene ? scene->name() : std::string();
}

bool AutoplayPlayer::Loading() const {
    UIInstance* ui = UIInstance::Instance.get();
    return ui && ui->uiLoading && ui->uiLoading->isLoading();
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

int AutoplayPlayer::WantedStars() const {
    engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
    return prefs ? prefs->GetInt("WantedStar", 0) : 0;
}

int AutoplayPlayer::UpgradeLevels() const {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return 0;
    int sum = 0;
    for (const UserCarData& car : data->GetUserCarList())
        sum += car.topSpeedLv + car.accelLv + car.handlingLv + car.nitroLv;
    return sum;
}

bool AutoplayPlayer::RunStep(const AutoplayStep& step, double deadline) {
    using Kind = AutoplayStep::Kind;
    auto timeLeft = [&] { return engine_.time().unscaledTime < deadline && !engine_.quitRequested(); };
    switch (step.kind) {
        case Kind::WaitScene:
            while (timeLeft()) {
                if (SceneName() == step.target && !Loading()) return true;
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
                // waited for.
                if (go && input && OnScreen(*go) && input->Press(*go)) {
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
                driver_->Ram();
            else
                driver_->Cruise();
            const double end = engine_.time().time + step.seconds;
            while (timeLeft() && engine_.time().time < end) {
                if (step.kind == Kind::DriveUntil)
                    if (engine::GameObject* go = Widget(step.target); go && go->activeInHierarchy()) break;
                Frame();
                // The offer timer runs from a returning player's first frame in the city: an offer that
                // comes while the player drives for something else is turned down, as a player would.
                if (step.kind != Kind::DriveUntil) TurnDownOffer();
                if (step.kind == Kind::Ram && WantedStars() > 0) {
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
                if (Check(step.target, ignored)) return true;
                Frame();
            }
            return false;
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

bool AutoplayPlayer::Check(const std::string& expect, std::string& missing) {
    auto need = [&missing](bool ok, const std::string& what) {
        if (!ok && missing.empty()) missing = what;
        return ok;
    };
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    if (expect == "garage") return need(SceneName() == "Garage" && !Loading(), "the garage is not on screen");
    if (expect == "garage-screen") {
        UIInstance* ui = UIInstance::Instance.get();
        return need(
            SceneName() == "Garage" && ui && ui->uiGara && ui->uiGara->gameObject().activeInHierarchy(),
            "the garage screen is not shown");
    }
    if (expect == "upgraded") return need(UpgradeLevels() > upgradesAtStart_, "no upgrade was bought");
    if (expect == "city")
        return need(SceneName() == "BigCity" && !Loading() && car && car->canControl,
                    "the player does not drive in the city");
    if (expect == "drove") return need(driven_ >= 100, "the car drove less than 100 m");
    if (expect == "chased") {
        GameManager* city = GameManager::Instance.get();
        UIInstance* ui = UIInstance::Instance.get();
        CarHP* health = car ? car->gameObject().GetComponent<CarHP>() : nullptr;
        const std::string state = " (" + std::to_string(ui ? static_cast<int>(ui->countForWantedStar) : 0) +
                                  " offences toward the next star, car health " +
                                  std::to_string(health ? health->hp : -1) + ")";
        return need(WantedStars() > 0, "no wanted star" + state) &&
               need(city && city->numberPoliceOn > 0, "no police car chases");
    }
    if (expect == "fine-paid") return need(WantedStars() == 0, "the wanted stars stayed");
    if (expect == "mission") {
        UIInstance* ui = UIInstance::Instance.get();
        return need(ui && ui->currentMission != MissionType::None, "no challenge was taken up") &&
               need(SceneName() == "BigCity" && !Loading(), "the challenge's city did not load");
    }
    if (expect == "resumed") {
        UIInstance* ui = UIInstance::Instance.get();
        const bool paused = ui && ui->uIPause && ui->uIPause->gameObject().activeInHierarchy();
        return need(!paused, "the pause screen stayed") &&
               need(engine::Time::timeScale() == 1, "the game time stayed stopped") &&
               need(SceneName() == "BigCity" && !Loading() && car && car->canControl,
                    "the player does not drive in the city");
    }
    if (expect == "free-roam") {
        UIInstance* ui = UIInstance::Instance.get();
        return need(ui && ui->currentMission == MissionType::None, "the challenge was not left") &&
               need(SceneName() == "BigCity" && !Loading() && car && car->canControl,
                    "the player does not drive in the city");
    }
    // --- The screens and the garage. ---
    if (expect == "settings" || expect == "hunt-closed" || expect == "shop-claimed") {
        UIInstance* ui = UIInstance::Instance.get();
        auto shown = [](auto& screen) { return screen && screen->gameObject().activeInHierarchy(); };
        if (expect == "settings") {
            engine::CarSceneManager* cars = engine::CarSceneManager::Instance();
            if (!need(PlayerPreb::CarControl() != steeringAtStart_, "the steering mode stayed") ||
                !need(PlayerPreb::Sound() != soundAtStart_, "the effect volume stayed") ||
                !need(cars && static_cast<int>(cars->mobileController()) == PlayerPreb::CarControl(),
                      "the cars do not steer by the stored mode") ||
                !need(!(ui && shown(ui->uISetting)), "the settings screen stayed"))
                return false;
        }
        if (expect == "hunt-closed" && !need(!(ui && shown(ui->uIDailyHunt)), "the daily hunt stayed"))
            return false;
        if (expect == "shop-claimed" &&
            (!need(ui && ui->uIShop &&
                       PlayerPreb::ShopReward() == static_cast<int>(ui->uIShop->childShops.size()),
                   "the shop's chain was not claimed to its end") ||
             !need(!shown(ui->uIShop), "the shop stayed")))
            return false;
        return Check("resumed", missing);
    }
    if (expect == "screens-still") {
        // A player taps once a screen has come in: a hide begun while a screen still comes in leaves it
        // refusing to show again until that hide ends.
        engine::GameObject* root = engine::GameObject::Find("UIInstance");
        bool moving = false;
        if (root)
            for (UIAnim* panel : root->GetComponentsInChildren<UIAnim>())
                moving = moving || panel->isAnimation();
        return need(!moving, "a screen is still coming in or going out");
    }
    if (expect == "daily-claimed") {
        UIInstance* ui = UIInstance::Instance.get();
        const bool shown =
            ui &&
            ((ui->uIDailyRewardFirstWeek && ui->uIDailyRewardFirstWeek->gameObject().activeInHierarchy()) ||
             (ui->uIDailyReward && ui->uIDailyReward->gameObject().activeInHierarchy()));
        return need(PlayerPreb::ShowDaily() == 1 && PlayerPreb::DailyReward() == 1,
                    "the first day's reward was not claimed") &&
               need(!shown, "the daily reward stayed");
    }
    if (expect == "kept") {
        if (!options_.lastSessionUnreadable.empty())
            return need(false, "the last session's record is unreadable: " + options_.lastSessionUnreadable);
        if (!need(options_.lastSession.has_value(), "no session on this data folder left a record"))
            return false;
        std::string differences;
        for (const std::string& d : AutoplayRecord::Now().Differences(*options_.lastSession))
            differences += (differences.empty() ? "" : "; ") + d;
        return need(differences.empty(),
                    "the game does not start with what the last session left: " + differences);
    }
    if (expect == "steering-set") {
        engine::CarSceneManager* cars = engine::CarSceneManager::Instance();
        UIInstance* ui = UIInstance::Instance.get();
        return need(PlayerPreb::CarControl() != steeringAtStart_, "the steering mode stayed") &&
               need(cars && static_cast<int>(cars->mobileController()) == PlayerPreb::CarControl(),
                    "the cars do not steer by the stored mode") &&
               need(!(ui && ui->uISetting && ui->uISetting->gameObject().activeInHierarchy()),
                    "the settings screen stayed") &&
               Check("resumed", missing);
    }
    if (expect == "car-chosen") {
        UserDataManager* data = UserDataManager::Instance.get();
        const int car = data ? data->GetCurrentItemUserUse(ItemType::Car) : -1;
        return need(PlayerPreb::FirstTimeTryCar() == 1, "the try-out car is still in use") &&
               need(data && data->IsItemUnlocked(ItemType::Car, car), "the car in use is not owned") &&
               Check("garage-screen", missing);
    }
    // --- End of the screens and the garage. ---
    if (expect == "quit") return need(engine_.quitRequested(), "the game did not quit");
    bool known = false;
    const bool challenge = CheckChallenge(expect, missing, known);
    if (known) return challenge;
    missing = "unknown expectation " + expect;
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
    engine::GameObject* offer = Widget("GamePlayCanvas/MissionCall/Main");
    engine::GameObject* no = Widget("GamePlayCanvas/MissionCall/Main/BtnGiveUp");
    engine::EventSystem* input = engine::EventSystem::current();
    if (offer && offer->activeInHierarchy() && no && input && OnScreen(*no)) input->Press(*no);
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
    while (engine_.time().unscaledTime < deadline && !Check("screens-still", ignored)) Frame();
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
        driven_ = 0;
        interruptionsTapped_ = 0;
        upgradesAtStart_ = UpgradeLevels();
        coinsAtStart_ = s.coinsBefore;
        claimShown_ = -1;
        levelsAtStart_.clear();
        for (int kind = static_cast<int>(MissionType::RopeBank);
             kind <= static_cast<int>(MissionType::ZigZag); ++kind)
            levelsAtStart_[kind] = data ? data->GetMissionLevel(static_cast<MissionType>(kind)) : 0;
        pictureName_ = std::to_string(index) + "-" + stage.name;
        for (char& c : pictureName_)
            if (c == ' ') c = '-';
        pictureTaken_ = false;
        endsOn_.clear();
        picturePath_.clear();
        pictureError_.clear();
        steeringAtStart_ = PlayerPreb::CarControl();
        soundAtStart_ = PlayerPreb::Sound();
        const double start = engine_.time().time;
        // The limit runs on unscaled time: a stage that leaves the game paused must still end.
        const double deadline = engine_.time().unscaledTime + stage.limitSeconds;
        const auto wallStart = std::chrono::steady_clock::now();

        bool stepsDone = true;
        std::string failedStep;
        for (const AutoplayStep& step : stage.steps) {
            if (!RunStep(step, deadline)) {
                stepsDone = false;
                failedStep = step.target.empty() ? "a step" : step.target;
                if (!blockedBy_.empty()) failedStep += " (a tap there reaches " + blockedBy_ + ")";
                failedStep += " in " + SceneName() + ", showing " + ShownScreens();
                break;
            }
        }
        std::string missing;
        if (!stepsDone)
            missing = "stuck at " + failedStep + " after " +
                      std::to_string(static_cast<int>(stage.limitSeconds)) + " s";
        s.reached = stepsDone && Check(stage.expect, missing);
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
    if (options_.dataFolder && !AutoplayRecord::Now().Write(*options_.dataFolder) && !report.stages.empty())
        report.stages.back().errors.push_back("could not write the session's record into the data folder");
    return report;
}

// --- The challenges: offers taken at the street markers, courses driven, results claimed. ---

namespace {

// The challenge a stage names ("Shipper"), None for any other name.
MissionType ChallengeNamed(const std::string& name) {
    static const std::pair<const char*, MissionType> kKinds[] = {{"RopeBank", MissionType::RopeBank},
                                                                 {"Shipper", MissionType::Shipper},
                                                                 {"Rada", MissionType::Rada},
                                                                 {"MegaRamp", MissionType::MegaRamp},
                                                                 {"ZigZag", MissionType::ZigZag}};
    for (const auto& [text, kind] : kKinds)
        if (name == text) return kind;
    return MissionType::None;
}

// The whole number a label shows ("14850"), or -1 when it shows none.
int ShownNumber(const engine::RichTextLabel* label) {
    if (!label) return -1;
    const std::string text = label->plainText();
    int value = -1;
    for (char c : text)
        if (c >= '0' && c <= '9') value = (value < 0 ? 0 : value * 10) + (c - '0');
    return value;
}

bool Shown(const engine::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

// The offer popup, the story dialogue's tap area and the result screens' claim controls.
const char* const kOffer = "GamePlayCanvas/MissionCall/Main";
const char* const kStory = "GamePlayCanvas/UIAfterCutScene/Story";
// The metres the bank chase's car first dashes straight on, away from the police behind it.
constexpr float kBankDashMetres = 150;
// The review prompt, which asks once on a return to free roam.
const char* const kRateClose = "UIInstance/UIRate/BtnClose";
// The crash popup's repair by a rewarded ad, for a car broken on the way to a marker.
const char* const kCrashRepair = "GamePlayCanvas/UICrash/BtnAds";
// The wanted meter and its fine popup's payment by a rewarded ad.
const char* const kWantedMeter = "WantedStars";
const char* const kFinePay = "GamePlayCanvas/UITrafficFine/BtnAds";

}  // namespace

bool AutoplayPlayer::ResultShown() const {
    UIInstance* ui = UIInstance::Instance.get();
    return ui && (Shown(ui->uiWin.get()) || Shown(ui->uiFail.get()));
}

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
        if (WantedStars() > 0 && step.kind == Kind::Offer && meter && meter->activeInHierarchy() &&
            !(fine && fine->activeInHierarchy()))
            input->Press(*meter);
    };
    engine::CarSceneManager::SetInputOverride(driver_);
    switch (step.kind) {
        case Kind::Offer: {
            const MissionType wanted = ChallengeNamed(step.target);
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
            while (timeLeft() && engine_.time().time < end && !ResultShown()) {
                ChallengeTarget();
                tapStory();
                Frame();
            }
            driver_->Hold();
            return ResultShown();
        }
        case Kind::HoldUntil: {
            driver_->Hold();
            const double end = engine_.time().time + step.seconds;
            while (timeLeft() && engine_.time().time < end) {
                std::string ignored;
                if (Check(step.target, ignored)) return true;
                tapStory();
                Frame();
            }
            return false;
        }
        default:
            return false;
    }
}

bool AutoplayPlayer::CheckChallenge(const std::string& expect, std::string& missing, bool& known) {
    auto need = [&missing](bool ok, const std::string& what) {
        if (!ok && missing.empty()) missing = what;
        return ok;
    };
    known = true;
    UIInstance* ui = UIInstance::Instance.get();
    UserDataManager* data = UserDataManager::Instance.get();
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    const std::size_t colon = expect.find(':');
    const std::string what = expect.substr(0, colon);
    const MissionType kind =
        colon == std::string::npos ? MissionType::None : ChallengeNamed(expect.substr(colon + 1));
    const int level = data && kind != MissionType::None ? data->GetMissionLevel(kind) : 0;
    const int levelBefore = levelsAtStart_[static_cast<int>(kind)];
    const int coinsGained = (data ? data->GetUserCoin() : 0) - coinsAtStart_;
    const bool freeRoam = ui && ui->currentMission == MissionType::None && SceneName() == "BigCity" &&
                          !Loading() && car && car->canControl;
    if (what == "challenge")
        return need(ui && ui->currentMission == kind,
                    "the challenge " + expect.substr(colon + 1) + " was not taken up") &&
               need(SceneName() == "BigCity" && !Loading(), "the challenge's city did not load");
    if (what == "win-claim-shown") {
        // The triple claim's label shows three times what the plain claim pays.
        UIWinPhaseTwo* coins = ui && ui->uiWin ? ui->uiWin->uIWinPhaseTwo.get() : nullptr;
        const int triple = coins ? ShownNumber(coins->txtX3.get()) : -1;
        claimShown_ = triple > 0 ? triple / 3 : -1;
        return need(coins && coins->claim && coins->claim->activeInHierarchy(),
                    "the win's claim is not shown") &&
               need(claimShown_ > 0, "the win shows no coins to claim");
    }
    if (what == "fail-claim-shown") {
        UIFail* fail = ui ? ui->uiFail.get() : nullptr;
        claimShown_ = fail ? ShownNumber(fail->txtTotalReward.get()) : -1;
        return need(Shown(fail) && fail->claim && fail->claim->activeInHierarchy(),
                    "the fail's claim is not shown") &&
               need(claimShown_ > 0, "the fail shows no coins to claim");
    }
    const bool running = ui && ui->currentMission == kind && SceneName() == "BigCity" && !Loading();
    const bool paidOnce =
        need(claimShown_ > 0, "no claim was shown") &&
        need(coinsGained == claimShown_, "paid " + std::to_string(coinsGained) +
                                             " coins, the screen showed " + std::to_string(claimShown_));
    // A win claimed: paid once what the screen showed, the level raised, and home to free roam (or the
    // same challenge loaded again for its next level).
    if (what == "won" || what == "won-next")
        return paidOnce &&
               need(level == levelBefore + 1,
                    "the level went from " + std::to_string(levelBefore) + " to " + std::to_string(level)) &&
               (what == "won" ? need(freeRoam, "the player does not drive in free roam")
                              : need(running, "the next level did not load"));
    // A fail's consolation claimed: paid once what the screen showed, the level kept, home to free roam.
    if (what == "failed")
        return paidOnce &&
               need(level == levelBefore,
                    "the level went from " + std::to_string(levelBefore) + " to " + std::to_string(level)) &&
               need(freeRoam, "the player does not drive in free roam");
    // The garage offers no repair (the car was sound, or its repair has been paid).
    if (what == "no-repair-offer")
        return need(
            ui && ui->uiGara && !(ui->uiGara->repairCar && ui->uiGara->repairCar->activeInHierarchy()),
            "the garage still offers a repair");
    // The car back in the city with the health the garage leaves without a repair offer.
    if (what == "healthy") {
        CarHP* health = car ? car->gameObject().GetComponent<CarHP>() : nullptr;
        return need(freeRoam, "the player does not drive in free roam") &&
               need(health && health->hp >= UIGaraManager::kRepairBelowHp,
                    "the car's health is " + std::to_string(health ? health->hp : -1));
    }
    // The pause's way out of a challenge: free roam again, nothing paid, no level changed.
    if (what == "left-challenge") {
        bool levelsKept = data != nullptr;
        for (const auto& [k, before] : levelsAtStart_)
            if (data && data->GetMissionLevel(static_cast<MissionType>(k)) != before) levelsKept = false;
        return need(freeRoam, "the player does not drive in free roam") &&
               need(coinsGained == 0, "the way out paid " + std::to_string(coinsGained) + " coins") &&
               need(levelsKept, "a challenge's level changed");
    }
    known = false;
    return false;
}
