/*
 * Picks the first scene from the stored progress, then prepares the SDKs and the daily-goal date,
 * all in one Start call.
 */
#include "startup/Load.h"

#include "framework/GameStateManager.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/sdk/vibration/Vibration.h"

void Load::Start() {
    engine::Application::SetMultiTouchEnabled(true);
    UIInstance* ui = UIInstance::Instance.get();
    UILoading* loading = ui ? ui->uiLoading.get() : nullptr;
    if (!loading) {
        // Only the scene change is skipped here; the SDK setup and the daily-goal date below still
        // run.
        engine::Log::Error(kNoUiRootMessage);
    } else if (PlayerPreb::FirstTimeOpenGame() != 0) {
        loading->LoadScence("BigCity");
        GameStateManager::Play();
    } else {
        loading->LoadScence("Garage");
    }
    engine::sdk::social::SocialSdk::Init();
    engine::sdk::vibration::Vibration::Init();
    // Written in the platform's one stored date form, which the daily hunt reads back whatever the
    // device's language.
    if (PlayerPreb::StartCountTimeDailyGoal() == 0) {
        // The date is written before the flag, so the flag is never set without a date stored
        // ahead of it.
        PlayerPreb::SetTimeDailyGoal(engine::LocalClock::Now());
        PlayerPreb::SetStartCountTimeDailyGoal(1);
    }
}
