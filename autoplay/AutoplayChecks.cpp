#include "autoplay/AutoplayChecks.h"

#include <cstddef>
#include <utility>

#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/ChildShop.h"
#include "game/screens/ChildUpgrade.h"
#include "game/screens/DailyRewardChild.h"
#include "game/screens/UIDailyHunt.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIDetailBoard.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UIPause.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIShop.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {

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

int UpgradeLevels() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return 0;
    int sum = 0;
    for (const UserCarData& car : data->GetUserCarList())
        sum += car.topSpeedLv + car.accelLv + car.handlingLv + car.nitroLv;
    return sum;
}

// One check's question: the game and the stage's marks, the challenge named after the colon, and the first
// thing found missing.
struct Ask {
    const AutoplayChecks& game;
    AutoplayChecks::Marks& marks;
    const engine::Engine& engine;
    std::string challenge;  // the name after the colon (the whole expectation when there is none)
    MissionType kind;       // the challenge it names, or None
    std::string& missing;

    // Notes what is missing unless something was already.
    bool Need(bool ok, const std::string& what) const {
        if (!ok && missing.empty()) missing = what;
        return ok;
    }
    UIInstance* Ui() const { return UIInstance::Instance.get(); }
    engine::CarController* Car() const { return engine::CarSceneManager::PlayerVehicle(); }
    bool InCityDriving() const {
        return game.SceneName() == "BigCity" && !game.Loading() && Car() && Car()->canControl;
    }
    bool FreeRoam() const { return Ui() && Ui()->currentMission == MissionType::None && InCityDriving(); }
    int Level() const {
        UserDataManager* data = UserDataManager::Instance.get();
        return data && kind != MissionType::None ? data->GetMissionLevel(kind) : 0;
    }
    int LevelBefore() const {
        auto at = marks.levelsAtStart.find(static_cast<int>(kind));
        return at == marks.levelsAtStart.end() ? 0 : at->second;
    }
    int CoinsGained() const { return marks.payments.Gained(); }
    // A claim paid once what the screen showed, and nothing else paid in the stage.
    bool PaidOnce() const {
        std::string why;
        const bool once = marks.payments.PaidOnce(why);
        return Need(once, why);
    }
    // The stage paid exactly these coins and gems, each once.
    bool PaidExactly(const std::vector<int>& coins, const std::vector<int>& gems) const {
        std::string why;
        const bool exact = marks.payments.PaidExactly(coins, gems, why);
        return Need(exact, why);
    }
    bool LevelIs(int want) const {
        return Need(Level() == want, "the level went from " + std::to_string(LevelBefore()) + " to " +
                                         std::to_string(Level()));
    }
};

bool DrivesInCity(Ask& a) {
    return a.Need(a.InCityDriving(), "the player does not drive in the city");
}

bool GarageScreen(Ask& a) {
    UIInstance* ui = a.Ui();
    return a.Need(
        a.game.SceneName() == "Garage" && ui && ui->uiGara && ui->uiGara->gameObject().activeInHierarchy(),
        "the garage screen is not shown");
}

bool Chased(Ask& a) {
    GameManager* city = GameManager::Instance.get();
    UIInstance* ui = a.Ui();
    engine::CarController* car = a.Car();
    CarHP* health = car ? car->gameObject().GetComponent<CarHP>() : nullptr;
    const std::string state = " (" + std::to_string(ui ? static_cast<int>(ui->countForWantedStar) : 0) +
                              " offences toward the next star, car health " +
                              std::to_string(health ? health->hp : -1) + ")";
    return a.Need(a.game.WantedStars() > 0, "no wanted star" + state) &&
           a.Need(city && city->numberPoliceOn > 0, "no police car chases");
}

bool Resumed(Ask& a) {
    UIInstance* ui = a.Ui();
    const bool paused = ui && ui->uIPause && ui->uIPause->gameObject().activeInHierarchy();
    return a.Need(!paused, "the pause screen stayed") &&
           a.Need(engine::Time::timeScale() == 1, "the game time stayed stopped") && DrivesInCity(a);
}

// The settings changed the steering the cars use, and closed.
bool SteeringSet(Ask& a) {
    UIInstance* ui = a.Ui();
    engine::CarSceneManager* cars = engine::CarSceneManager::Instance();
    return a.Need(PlayerPreb::CarControl() != a.marks.steeringAtStart, "the steering mode stayed") &&
           a.Need(cars && static_cast<int>(cars->mobileController()) == PlayerPreb::CarControl(),
                  "the cars do not steer by the stored mode") &&
           a.Need(!(ui && Shown(ui->uISetting.get())), "the settings screen stayed") && Resumed(a);
}

// The settings changed the steering and the volume the cars and the player use, and closed.
bool Settings(Ask& a) {
    return a.Need(PlayerPreb::Sound() != a.marks.soundAtStart, "the effect volume stayed") && SteeringSet(a);
}

// The game starts with what the last session on the data folder left: coins, gems, cars, levels, stars.
bool Kept(Ask& a) {
    if (!a.game.lastSessionUnreadable.empty())
        return a.Need(false, "the last session's record is unreadable: " + a.game.lastSessionUnreadable);
    if (!a.Need(a.game.lastSession.has_value(), "no session on this data folder left a record")) return false;
    std::string differences;
    for (const std::string& d : AutoplayRecord::Now().Differences(*a.game.lastSession))
        differences += (differences.empty() ? "" : "; ") + d;
    return a.Need(differences.empty(),
                  "the game does not start with what the last session left: " + differences);
}

bool HuntClosed(Ask& a) {
    UIInstance* ui = a.Ui();
    return a.Need(!(ui && Shown(ui->uIDailyHunt.get())), "the daily hunt stayed") && Resumed(a);
}

// The shop's chain claimed to its end, each slot's coins or gems paid once in the chain's order.
bool ShopClaimed(Ask& a) {
    UIInstance* ui = a.Ui();
    std::vector<int> coins, gems;
    if (ui && ui->uIShop)
        for (const auto& slot : ui->uIShop->childShops) {
            if (slot && slot->rewardType == RewardType::Coin) coins.push_back(slot->value);
            if (slot && slot->rewardType == RewardType::Gem) gems.push_back(slot->value);
        }
    return a.Need(ui && ui->uIShop &&
                      PlayerPreb::ShopReward() == static_cast<int>(ui->uIShop->childShops.size()),
                  "the shop's chain was not claimed to its end") &&
           a.PaidExactly(coins, gems) && a.Need(!Shown(ui->uIShop.get()), "the shop stayed") && Resumed(a);
}

// A player taps once a screen has come in: a hide begun while a screen still comes in leaves it refusing to
// show again until that hide ends.
bool ScreensStill(Ask& a) {
    engine::GameObject* root = engine::GameObject::Find("UIInstance");
    return a.Need(!(root && ScreenPanel::AnyMoving(*root)), "a screen is still coming in or going out");
}

// The first week's first day claimed plainly: its coins or gems paid once.
bool DailyClaimed(Ask& a) {
    UIInstance* ui = a.Ui();
    const bool shown = ui && (Shown(ui->uIDailyRewardFirstWeek.get()) || Shown(ui->uIDailyReward.get()));
    // The day claimed is the one due when the stage began (the first week's, as a first session plays it).
    const int dayIndex = a.marks.dailyDayAtStart;
    const DailyRewardChild* day =
        ui && ui->uIDailyRewardFirstWeek && dayIndex >= 0 &&
                dayIndex < static_cast<int>(ui->uIDailyRewardFirstWeek->rewardChildrens.size())
            ? ui->uIDailyRewardFirstWeek->rewardChildrens[static_cast<std::size_t>(dayIndex)].get()
            : nullptr;
    std::vector<int> coins, gems;
    if (day && day->rewardType == RewardType::Coin) coins.push_back(day->value);
    if (day && day->rewardType == RewardType::Gem) gems.push_back(day->value);
    return a.Need(PlayerPreb::ShowDaily() == 1 && !UIDailyReward::IsDue() &&
                      PlayerPreb::DailyReward() == dayIndex + 1,
                  "the day's login reward was not claimed") &&
           a.Need(day != nullptr, "the first week has no day " + std::to_string(dayIndex + 1)) &&
           a.PaidExactly(coins, gems) && a.Need(!shown, "the daily reward stayed");
}

// The top-speed row offers its next level for coins: the price it shows is what the purchase must charge.
bool UpgradePriceShown(Ask& a) {
    UIInstance* ui = a.Ui();
    ChildUpgrade* speed = nullptr;
    if (ui && ui->uiGara && ui->uiGara->uiDetailBoard)
        for (const auto& row : ui->uiGara->uiDetailBoard->childUpgrades)
            if (row && row->upgradeType == UpgradeType::Speed) speed = row.get();
    a.marks.upgradePriceShown = speed ? ShownNumber(speed->txtPrice.get()) : -1;
    return a.Need(a.marks.upgradePriceShown > 0, "the top-speed row shows no price");
}

// One upgrade level bought, charged once: the coins went down once, by the price the row showed.
bool Upgraded(Ask& a) {
    const int levels = UpgradeLevels() - a.marks.upgradesAtStart;
    const int price = a.marks.upgradePriceShown;
    return a.Need(levels == 1, std::to_string(levels) + " upgrade levels were bought") &&
           a.Need(price > 0, "the upgrade showed no price") && a.PaidExactly({-price}, {});
}

bool CarChosen(Ask& a) {
    UserDataManager* data = UserDataManager::Instance.get();
    const int car = data ? data->GetCurrentItemUserUse(ItemType::Car) : -1;
    return a.Need(PlayerPreb::FirstTimeTryCar() == 1, "the try-out car is still in use") &&
           a.Need(data && data->IsItemUnlocked(ItemType::Car, car), "the car in use is not owned") &&
           GarageScreen(a);
}

// --- The challenges. ---

bool ChallengeTaken(Ask& a) {
    UIInstance* ui = a.Ui();
    return a.Need(ui && ui->currentMission == a.kind, "the challenge " + a.challenge + " was not taken up") &&
           a.Need(a.game.SceneName() == "BigCity" && !a.game.Loading(), "the challenge's city did not load");
}

// The triple claim's label shows three times what the plain claim pays.
bool WinClaimShown(Ask& a) {
    UIInstance* ui = a.Ui();
    UIWinPhaseTwo* coins = ui && ui->uiWin ? ui->uiWin->uIWinPhaseTwo.get() : nullptr;
    const int triple = coins ? ShownNumber(coins->txtX3.get()) : -1;
    a.marks.payments.ClaimShown(triple > 0 ? triple / 3 : -1);
    return a.Need(coins && coins->claim && coins->claim->activeInHierarchy(),
                  "the win's claim is not shown") &&
           a.Need(a.marks.payments.claimShown() > 0, "the win shows no coins to claim");
}

bool FailClaimShown(Ask& a) {
    UIInstance* ui = a.Ui();
    UIFail* fail = ui ? ui->uiFail.get() : nullptr;
    a.marks.payments.ClaimShown(fail ? ShownNumber(fail->txtTotalReward.get()) : -1);
    return a.Need(Shown(fail) && fail->claim && fail->claim->activeInHierarchy(),
                  "the fail's claim is not shown") &&
           a.Need(a.marks.payments.claimShown() > 0, "the fail shows no coins to claim");
}

// A win claimed: paid once what the screen showed, the level raised, and home to free roam.
bool Won(Ask& a) {
    return a.PaidOnce() && a.LevelIs(a.LevelBefore() + 1) &&
           a.Need(a.FreeRoam(), "the player does not drive in free roam");
}

// A win claimed for the next level: as a win, with the same challenge loaded again.
bool WonNext(Ask& a) {
    UIInstance* ui = a.Ui();
    const bool running =
        ui && ui->currentMission == a.kind && a.game.SceneName() == "BigCity" && !a.game.Loading();
    return a.PaidOnce() && a.LevelIs(a.LevelBefore() + 1) && a.Need(running, "the next level did not load");
}

// A fail's consolation claimed: paid once what the screen showed, the level kept, home to free roam.
bool Failed(Ask& a) {
    return a.PaidOnce() && a.LevelIs(a.LevelBefore()) &&
           a.Need(a.FreeRoam(), "the player does not drive in free roam");
}

// The garage offers no repair (the car was sound, or its repair has been paid).
bool NoRepairOffer(Ask& a) {
    UIInstance* ui = a.Ui();
    return a.Need(ui && ui->uiGara && !(ui->uiGara->repairCar && ui->uiGara->repairCar->activeInHierarchy()),
                  "the garage still offers a repair");
}

// The car back in the city with the health the garage leaves without a repair offer.
bool Healthy(Ask& a) {
    engine::CarController* car = a.Car();
    CarHP* health = car ? car->gameObject().GetComponent<CarHP>() : nullptr;
    return a.Need(a.FreeRoam(), "the player does not drive in free roam") &&
           a.Need(health && health->hp >= UIGaraManager::kRepairBelowHp,
                  "the car's health is " + std::to_string(health ? health->hp : -1));
}

// The pause's way out of a challenge: free roam again, nothing paid, no level changed.
bool LeftChallenge(Ask& a) {
    UserDataManager* data = UserDataManager::Instance.get();
    bool levelsKept = data != nullptr;
    for (const auto& [k, before] : a.marks.levelsAtStart)
        if (data && data->GetMissionLevel(static_cast<MissionType>(k)) != before) levelsKept = false;
    return a.Need(a.FreeRoam(), "the player does not drive in free roam") &&
           a.Need(a.CoinsGained() == 0, "the way out paid " + std::to_string(a.CoinsGained()) + " coins") &&
           a.Need(levelsKept, "a challenge's level changed");
}

// A named check, whether its name may carry a challenge after a colon, and whether it must hold again a
// while after it first did (a result's claim, whose reward could come again late).
struct NamedCheck {
    bool (*check)(Ask&);
    bool takesChallenge = false;
    bool settles = false;
};

// Every expectation a stage can name.
const std::map<std::string, NamedCheck>& Checks() {
    static const std::map<std::string, NamedCheck> kChecks = {
        {"garage", {[](Ask& a) {
             return a.Need(a.game.SceneName() == "Garage" && !a.game.Loading(),
                           "the garage is not on screen");
         }}},
        {"garage-screen", {GarageScreen}},
        {"upgrade-price-shown", {UpgradePriceShown}},
        {"upgraded", {Upgraded}},
        {"city", {DrivesInCity}},
        {"drove", {[](Ask& a) { return a.Need(a.marks.driven >= 100, "the car drove less than 100 m"); }}},
        {"chased", {Chased}},
        {"fine-paid", {[](Ask& a) { return a.Need(a.game.WantedStars() == 0, "the wanted stars stayed"); }}},
        {"mission", {[](Ask& a) {
             return a.Need(a.Ui() && a.Ui()->currentMission != MissionType::None,
                           "no challenge was taken up") &&
                    a.Need(a.game.SceneName() == "BigCity" && !a.game.Loading(),
                           "the challenge's city did not load");
         }}},
        {"resumed", {Resumed}},
        {"free-roam", {[](Ask& a) {
             return a.Need(a.Ui() && a.Ui()->currentMission == MissionType::None,
                           "the challenge was not left") &&
                    DrivesInCity(a);
         }}},
        // The screens and the garage.
        {"settings", {Settings}},
        {"steering-set", {SteeringSet}},
        {"kept", {Kept}},
        {"hunt-closed", {HuntClosed}},
        {"shop-claimed", {ShopClaimed}},
        {"screens-still", {ScreensStill}},
        {"daily-claimed", {DailyClaimed}},
        {"car-chosen", {CarChosen}},
        {"quit", {[](Ask& a) { return a.Need(a.engine.quitRequested(), "the game did not quit"); }}},
        // The challenges.
        {"challenge", {ChallengeTaken, true}},
        {"win-claim-shown", {WinClaimShown, true}},
        {"fail-claim-shown", {FailClaimShown, true}},
        {"won", {Won, true, true}},
        {"won-next", {WonNext, true, true}},
        {"failed", {Failed, true, true}},
        {"no-repair-offer", {NoRepairOffer, true}},
        {"healthy", {Healthy, true}},
        {"left-challenge", {LeftChallenge, true}},
    };
    return kChecks;
}

}  // namespace

AutoplayChecks::~AutoplayChecks() {
    StopWatching();
}

void AutoplayChecks::WatchCoins() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (data == coinSource_.get()) return;
    StopWatching();
    coinSource_ = engine::Handle<UserDataManager>(data);
    if (!data) return;
    // The coins the HUD credits for the city's own pick-ups and wrecks come whenever play brings them
    // (a traffic car runs into the parked car): they are no screen's payment, so they are left out.
    coinToken_ = data->OnCoinChanged.Add([this](int previous, int next) {
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        if (hud && hud->CreditingBursts()) return;
        marks.payments.CoinsChanged(previous, next);
    });
    gemToken_ = data->OnGemChanged.Add(
        [this](int previous, int next) { marks.payments.GemsChanged(previous, next); });
}

void AutoplayChecks::StopWatching() {
    if (!coinSource_) return;
    coinSource_->OnCoinChanged.Remove(coinToken_);
    coinSource_->OnGemChanged.Remove(gemToken_);
}

bool AutoplayChecks::Settles(const std::string& expect) {
    const auto found = Checks().find(expect.substr(0, expect.find(':')));
    return found != Checks().end() && found->second.settles;
}

void AutoplayChecks::BeginStage() {
    UserDataManager* data = UserDataManager::Instance.get();
    marks = {};
    WatchCoins();
    marks.upgradesAtStart = UpgradeLevels();
    for (int kind = static_cast<int>(MissionType::RopeBank); kind <= static_cast<int>(MissionType::ZigZag);
         ++kind)
        marks.levelsAtStart[kind] = data ? data->GetMissionLevel(static_cast<MissionType>(kind)) : 0;
    marks.steeringAtStart = PlayerPreb::CarControl();
    marks.soundAtStart = PlayerPreb::Sound();
    marks.dailyDayAtStart = PlayerPreb::DailyReward();
}

bool AutoplayChecks::Check(const std::string& expect, std::string& missing) {
    const std::size_t colon = expect.find(':');
    const std::string what = expect.substr(0, colon);
    const auto found = Checks().find(what);
    if (found == Checks().end() || (colon != std::string::npos && !found->second.takesChallenge)) {
        missing = "unknown expectation " + expect;
        return false;
    }
    Ask ask{*this,
            marks,
            engine_,
            expect.substr(colon + 1),
            colon == std::string::npos ? MissionType::None : ChallengeNamed(expect.substr(colon + 1)),
            missing};
    return found->second.check(ask);
}

std::string AutoplayChecks::SceneName() const {
    engine::Scene* scene = engine_.activeScene();
    return scene ? scene->name() : std::string();
}

bool AutoplayChecks::Loading() const {
    UIInstance* ui = UIInstance::Instance.get();
    return ui && ui->uiLoading && ui->uiLoading->isLoading();
}

int AutoplayChecks::WantedStars() const {
    engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
    return prefs ? prefs->GetInt("WantedStar", 0) : 0;
}

bool AutoplayChecks::ResultShown() const {
    UIInstance* ui = UIInstance::Instance.get();
    return ui && (Shown(ui->uiWin.get()) || Shown(ui->uiFail.get()));
}

MissionType AutoplayChecks::ChallengeNamed(const std::string& name) {
    static const std::pair<const char*, MissionType> kKinds[] = {{"RopeBank", MissionType::RopeBank},
                                                                 {"Shipper", MissionType::Shipper},
                                                                 {"Rada", MissionType::Rada},
                                                                 {"MegaRamp", MissionType::MegaRamp},
                                                                 {"ZigZag", MissionType::ZigZag}};
    for (const auto& [text, kind] : kKinds)
        if (name == text) return kind;
    return MissionType::None;
}
