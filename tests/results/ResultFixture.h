#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/missions/MissionFixture.h"

namespace results_test {

using engine::sdk::analytics::RecordedEvent;

// The built city loaded for a challenge (or free roam) with the analytics stand-in taking events; the
// result and pause screens are the real ones on the UI root.
class ResultFixture : public missions_test::MissionFixture {
  protected:
    // Loads the city for a challenge at a saved level, with the first car chosen and analytics running.
    void Open(MissionType type, int level) {
        PlayerPreb::SetFirstTimeTryCar(1);
        StartMission(type, level);
        // A challenge ends after its 3-2-1-GO has handed the car over.
        if (type != MissionType::None) {
            ASSERT_TRUE(RunUntilGo());
        }
        StartAnalytics();
        seen_ = analytics->runtime().Events().size();
    }
    UIWinPhaseOne& Chest() { return *Win().uIWinPhaseOne; }
    UIWinPhaseTwo& Coins() { return *Win().uIWinPhaseTwo; }
    UIPause& Pause() { return *UIInstance::Instance->uIPause; }
    static bool Up(const engine::Component& screen) { return screen.gameObject().activeSelf(); }
    // True once a screen's panel is on its way out (or gone), whatever the next scene does with it.
    static bool Leaving(const engine::Component& screen) {
        const UIAnim* panel = screen.gameObject().GetComponent<UIAnim>();
        return panel &&
               (panel->status() == UIAnimStatus::IsHiding || panel->status() == UIAnimStatus::IsHide);
    }
    int Coin() { return Data().GetUserCoin(); }
    // Steps until the loading screen has brought a fresh city (and its challenge's manager) in.
    bool CityReloaded() {
        engine::Handle<GameManager> old = GameManager::Instance;
        const bool done = world.RunUntil(
            [&] {
                engine::GameObject* loading = UIInstance::Instance->uiLoading.gameObject();
                return !old && GameManager::Instance && UIGamePlayManager::Instance && loading &&
                       !loading->activeSelf();
            },
            3000, kStep);
        Run(0.2);
        return done;
    }
    // Runs on game time, one physics step a frame.
    void Run(double seconds) { world.RunFor(seconds, kStep); }
    // The shown buttons of a screen that a tap at their own centre does not reach (something else lies on
    // top there), by name; empty when every one takes its own taps.
    static std::vector<std::string> CoveredButtons(const engine::Component& screen) {
        std::vector<std::string> covered;
        engine::EventSystem* input = engine::EventSystem::current();
        for (engine::Button* button : screen.gameObject().GetComponentsInChildren<engine::Button>()) {
            engine::GameObject& go = button->gameObject();
            auto* rect = go.GetComponent<engine::RectTransform>();
            engine::GameObject* top = input && rect ? input->RaycastTop(rect->ScreenCenter()) : nullptr;
            if (top != &go) covered.push_back(go.name() + " (under " + (top ? top->name() : "nothing") + ")");
        }
        return covered;
    }

    // The events received since the fixture opened (or since the last call).
    std::vector<RecordedEvent> TakeEvents() {
        auto all = analytics->runtime().Events();
        std::vector<RecordedEvent> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    static std::vector<RecordedEvent> Named(const std::vector<RecordedEvent>& events,
                                            const std::string& name) {
        std::vector<RecordedEvent> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    static std::string Param(const RecordedEvent& e, const std::string& key) {
        for (const auto& p : e.parameters)
            if (p.name == key) {
                if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
                if (const auto* number = std::get_if<std::int64_t>(&p.value)) return std::to_string(*number);
            }
        return "";
    }
    // The coins earned among events, as (amount, source).
    static std::vector<std::pair<std::string, std::string>> Earned(const std::vector<RecordedEvent>& events) {
        using engine::sdk::analytics::Analytics;
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : Named(events, Analytics::kEventEarnVirtualCurrency))
            out.emplace_back(Param(e, Analytics::kParameterValue),
                             Param(e, Analytics::kParameterVirtualCurrencyName));
        return out;
    }
    static int GoalMission(MissionType type) { return PlayerPreb::GetGoalMission(EnumNumber(type)); }
    static float Finished() {
        return PlayerPreb::GetDailyAchievement(EnumNumber(AchievementType::FinishMission));
    }
    static float AdsWatched() { return PlayerPreb::GetDailyGoal(EnumNumber(GoalType::WatchAds)); }

  private:
    std::size_t seen_ = 0;
};

}  // namespace results_test
