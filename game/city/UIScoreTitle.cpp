/*
 * Switches stunt titles on and off for start and end calls and feeds the running ones from Update.
 * Air time and nitro time share one path: Show at the start, Init with the frame's seconds while
 * their flag is set, Done at the end. Destroyed obstacles need no flag, because each start call
 * passes its own count of 1.
 */
#include "game/city/UIScoreTitle.h"

#include "game/city/GameManager.h"
#include "game/city/ScoreTitleChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

bool CarBroken() {
    GameManager* city = GameManager::Instance.get();
    return city && city->isCarBreak;
}

bool IsOn(const engine::Handle<ScoreTitleChild>& title) {
    return title && title->gameObject().activeSelf();
}

}  // namespace

void UIScoreTitle::StartScoreCount(ScoreTitleType scoreTitleType) {
    // Only starting is refused for a broken car. EndScoreCount has no such check, so a count
    // already running can still be closed.
    if (CarBroken()) return;
    switch (scoreTitleType) {
        case ScoreTitleType::AirTime:
            isAirTime = true;
            if (scoreAirTime) scoreAirTime->Show();
            break;
        case ScoreTitleType::NitroTime:
            isNitroTime = true;
            if (scoreNitroTime) scoreNitroTime->Show();
            break;
        case ScoreTitleType::DestroyObstacle:
            if (!scoreObstacleCount) break;
            // Show is for a title that is off; a further obstacle while it is still visible goes
            // straight to Init with another 1.
            if (!IsOn(scoreObstacleCount)) scoreObstacleCount->Show();
            scoreObstacleCount->Init(ScoreTitleType::DestroyObstacle, 1);
            break;
        case ScoreTitleType::Drift:
            isDriftDis = true;
            break;
    }
}

void UIScoreTitle::EndScoreCount(ScoreTitleType scoreTitleType) {
    switch (scoreTitleType) {
        case ScoreTitleType::AirTime:
            isAirTime = false;
            if (scoreAirTime) scoreAirTime->Done();
            break;
        case ScoreTitleType::NitroTime:
            isNitroTime = false;
            if (scoreNitroTime) scoreNitroTime->Done();
            break;
        case ScoreTitleType::Drift:
            isDriftDis = false;
            break;
        case ScoreTitleType::DestroyObstacle:
            break;  // that title closes itself
    }
}

void UIScoreTitle::Update() {
    const float dt = engine::Time::deltaTime();
    if (isAirTime && scoreAirTime) scoreAirTime->Init(ScoreTitleType::AirTime, dt);
    if (isNitroTime && scoreNitroTime) scoreNitroTime->Init(ScoreTitleType::NitroTime, dt);
}
