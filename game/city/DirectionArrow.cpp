/*
 * Rotates an arrow toward the target of the current run, which two entry points look up through
 * GameManager and pass to TurnTowards. When the city, run, level or target is absent, the arrow
 * keeps its heading.
 */
#include "game/city/DirectionArrow.h"

#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionCheckPointManager.h"
#include "game/city/MissionShipperManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void DirectionArrow::GetDirShipper() {
    GameManager* city = GameManager::Instance.get();
    MissionShipperManager* run = city ? city->missionShipperManager.get() : nullptr;
    if (run && run->levelManager)
        if (run->levelManager->endPos) TurnTowards(&run->levelManager->endPos->transform());
}

void DirectionArrow::GetDirRada() {
    GameManager* city = GameManager::Instance.get();
    MissionCheckPointManager* run = city ? city->missionCheckPointManager.get() : nullptr;
    if (!run || !run->levelManager) return;
    if (engine::GameObject* next = run->levelManager->NextTarget()) TurnTowards(&next->transform());
}

void DirectionArrow::TurnTowards(const engine::Transform* target) {
    if (!target) return;
    const engine::Vector3 to = target->position() - transform().position();
    // Within a thousandth of a unit there is no usable direction to look along.
    if (to.SqrMagnitude() < 1e-6f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(to);
    // Each call covers a share of the remaining angle, so the turn slows as it closes in: a 0.02 s
    // step covers 4 percent.
    transform().SetRotation(
        engine::Quaternion::Slerp(transform().rotation(), look, 2 * engine::Time::fixedDeltaTime()));
}
