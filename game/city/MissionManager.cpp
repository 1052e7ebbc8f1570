/*
 * Carries what the challenges share: building the saved level, running the countdown, logging
 * starts and opening the result screens. A derived manager names its challenge through Type, and
 * that one value selects the level list, the wrap limit and the event names. BuildLevel has to
 * come before StartCountTime, because the level may replace the time limit, and before
 * LogLevelStart, because it may wrap the saved level. When the countdown runs out it calls
 * EndTime, which a derived manager can override. The static functions serve callers that hold no
 * manager.
 */
#include "game/city/MissionManager.h"

#include <algorithm>

#include "framework/services/FirebaseManager.h"
#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCheckPointManager.h"
#include "game/city/MissionMegaRampManager.h"
#include "game/city/MissionShipperManager.h"
#include "game/city/MissionZigZagManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIWinNew.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/LabelFormat.h"
#include "platform/ui/RichTextLabel.h"

namespace {

using Korvath::Base::Firebase::FirebaseManager;

// A null result means the type has no start event, and LogLevelStart then skips it.
const char* LevelStartEvent(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return FirebaseEvent::LEVEL_ROPEBANK_START;
        case MissionType::Shipper:
            return FirebaseEvent::LEVEL_SHIP_START;
        case MissionType::Rada:
            return FirebaseEvent::LEVEL_RADA_START;
        case MissionType::MegaRamp:
            return FirebaseEvent::LEVEL_MEGARAMP_START;
        case MissionType::ZigZag:
            return FirebaseEvent::LEVEL_ZIGZAG_START;
        default:
            return nullptr;
    }
}

}  // namespace

// Returns null outside a challenge, and also when the city has no manager set for the current one,
// so callers must check the result.
MissionManager* MissionManager::Running() {
    GameManager* city = GameManager::Instance.get();
    UIInstance* root = UIInstance::Instance.get();
    if (!city || !root) return nullptr;
    switch (root->currentMission) {
        case MissionType::RopeBank:
            return city->missionBankManager.get();
        case MissionType::Shipper:
            return city->missionShipperManager.get();
        case MissionType::Rada:
            return city->missionCheckPointManager.get();
        case MissionType::MegaRamp:
            return city->missionMegaRampManager.get();
        case MissionType::ZigZag:
            return city->missionZigZagManager.get();
        default:
            return nullptr;
    }
}

// The colour tags are rich text, so the title belongs in a label that understands them.
std::string MissionManager::Title(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return "<color=yellow>ROBBER CHALLENGE</color>";
        case MissionType::Shipper:
            return "<color=yellow>TAXI CHALLENGE</color>";
        case MissionType::Rada:
            return "<color=yellow>TIME TRIAL CHALLENGE</color>";
        case MissionType::MegaRamp:
            return "<color=yellow>MEGA RAMP CHALLENGE</color>";
        case MissionType::ZigZag:
            return "<color=yellow>ZIGZAG CHALLENGE</color>";
        default:
            return "";
    }
}

std::string MissionManager::AnalyticsValue(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return FirebaseEvent::VALUE_MISSION_ROPEBANK;
        case MissionType::Shipper:
            return FirebaseEvent::VALUE_MISSION_SHIP;
        case MissionType::Rada:
            return FirebaseEvent::VALUE_MISSION_RADA;
        case MissionType::MegaRamp:
            return FirebaseEvent::VALUE_MISSION_MEGARAMP;
        case MissionType::ZigZag:
            return FirebaseEvent::VALUE_MISSION_ZIGZAG;
        default:
            return "";
    }
}

// The hours are fixed at 0 and the minutes do not wrap: 125 seconds give 00:02:05 and 3725 give
// 00:62:05.
std::string MissionManager::TimeText(int seconds) {
    return engine::LabelFormat::Format("{0:00}:{1:00}:{2:00}", {0, seconds / 60, seconds % 60});
}

// A new challenge type gets 10 levels unless it is added here.
int MissionManager::LevelCount(MissionType type) {
    return type == MissionType::MegaRamp ? 30 : 10;
}

// The pointer leads into the catalogue itself, so it must not be deleted or kept longer than the
// catalogue.
const std::vector<Level>* MissionManager::LevelList(MissionType type) {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    if (!catalogue) return nullptr;
    GameLevelData& data = catalogue->gameLevelData;
    switch (type) {
        case MissionType::RopeBank:
            return &data.ropeBankLevel;
        case MissionType::Shipper:
            return &data.shipperLevel;
        case MissionType::Rada:
            return &data.radaLevel;
        case MissionType::MegaRamp:
            return &data.megaRampLevel;
        case MissionType::ZigZag:
            return &data.zigzagLevel;
        default:
            return nullptr;
    }
}

void MissionManager::Start() {
    PlayStartCount();
}

// A disabled manager must not go on to end the challenge, so its countdown stops with it.
void MissionManager::OnDisable() {
    EndCountTime();
}

void MissionManager::PlayStartCount() {
    const int session = PlayerPreb::PlayerSession();
    // The session number becomes part of the event name: a stored 3 logs the name ending in 3 and
    // saves 4. Once 10 is stored, nothing more is logged.
    if (session > 9) return;
    FirebaseManager::Instance()->LogEvent(FirebaseEvent::PLAY_START_COUNT + std::to_string(session),
                                          {{FirebaseEvent::PARAM_MISSION, AnalyticsValue(Type())}});
    PlayerPreb::SetPlayerSession(session + 1);
}

bool MissionManager::BuildLevel() {
    UserDataManager* data = UserDataManager::Instance.get();
    const MissionType type = Type();
    // The wrapped level is written back, so later readers see the same number: a saved 10 becomes
    // 0, while the ramp course goes on to 30.
    if (data && data->GetMissionLevel(type) >= LevelCount(type)) data->SetMissionLevel(type, 0);
    // Without user data the first level is built and nothing is saved.
    const int level = data ? data->GetMissionLevel(type) : 0;
    const std::vector<Level>* list = LevelList(type);
    // The catalogue's list may be shorter than LevelCount, so the index is checked against the
    // list as well.
    if (!list || level < 0 || level >= static_cast<int>(list->size())) {
        engine::Log::Error("MissionManager: no level " + std::to_string(level) + " in the catalogue");
        return false;
    }
    // Calling an unset std::function throws, so a missing lookup is treated like an unknown
    // template.
    engine::Prefab level_template = levelTemplates ? levelTemplates((*list)[level].level) : engine::Prefab();
    if (!level_template) {
        engine::Log::Error("MissionManager: no template " + (*list)[level].level);
        return false;
    }
    engine::GameObject* copy = gameObject().engine().Instantiate(level_template);
    // The member is overwritten even when the copy has no LevelManager, so callers may rely on it
    // only after a true result.
    levelManager = copy ? copy->GetComponent<LevelManager>() : nullptr;
    if (!levelManager) {
        engine::Log::Error("MissionManager: the level " + (*list)[level].level + " has no LevelManager");
        return false;
    }
    // Each level carries its own time limit, longer as the levels go up.
    if (levelManager->time > 0) time = levelManager->time;
    return true;
}

void MissionManager::LogLevelStart() {
    FirebaseManager* firebase = FirebaseManager::Instance();
    const std::string mission = AnalyticsValue(Type());
    firebase->LogEvent(FirebaseEvent::SCREEN_MISSION, {{FirebaseEvent::PARAM_MISSION, mission}});
    UserDataManager* data = UserDataManager::Instance.get();
    // Read after BuildLevel, this is the level actually being played, not the number before the
    // wrap.
    const int level = data ? data->GetMissionLevel(Type()) : 0;
    if (const char* name = LevelStartEvent(Type()))
        firebase->LogEvent(name, {{FirebaseEvent::PARAM_LEVEL, std::to_string(level)}});
}

void MissionManager::StartCountTime() {
    // An inactive manager starts no countdown and leaves its state alone.
    if (!gameObject().activeInHierarchy()) return;
    // Two countdowns would each end the challenge.
    EndCountTime();
    countDown = StartCoroutine(CountDownRoutine());
}

// Can be called at any time: with nothing running it only leaves the handle empty.
void MissionManager::EndCountTime() {
    if (countDown) StopCoroutine(countDown);
    countDown = {};
}

void MissionManager::ShowTime() const {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (hud && hud->txtTime) hud->txtTime->SetText(TimeText(count_));
}

engine::Routine MissionManager::CountDownRoutine() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->time)
        hud->time->SetActive(true);
    // A negative limit is treated as 0.
    count_ = std::max(time, 0);
    ShowTime();
    while (true) {
        co_await oneSecondtime;
        // The last second counts down to 0 and stays there: the clock never shows a negative time, and
        // the result screens read the 0 of a time-out.
        const bool over = count_ <= 0;
        count_ = std::max(count_ - 1, 0);
        // Copies the count to the shared root, where the result screens can read it without
        // knowing the manager.
        if (UIInstance* root = UIInstance::Instance.get()) root->coutTime = static_cast<float>(count_);
        ShowTime();
        if (over) break;
    }
    // Emptied before EndTime so that a result flow calling EndCountTime finds nothing to stop;
    // otherwise it would stop this routine from within.
    countDown = {};
    EndTime();
}

// Running out of time loses by default; the bank chase overrides this to win.
void MissionManager::EndTime() {
    OpenFail(LoseReason::TimeOut);
}

// Only opens the screen: the countdown is not stopped here. Without a root or a win screen nothing
// happens.
void MissionManager::OpenWin() {
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->uiWin) root->uiWin->Init();
}

// The reason goes to the fail screen unchanged, so each caller must pass the one that applies.
void MissionManager::OpenFail(LoseReason reason) {
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->uiFail) root->uiFail->Init(reason);
}
