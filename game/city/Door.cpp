/*
 * Moves a door up when the player car enters and back to moveY when it leaves, with isRunning
 * blocking a repeat of the same move.
 */
#include "game/city/Door.h"

#include "game/city/CityTrigger.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void Door::OnTriggerEnter(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other) || isRunning || !door) return;
    isRunning = true;
    // A closing move may still be under way, and two tweens would fight over the height.
    engine::Tweens::Kill(&door->transform());
    engine::Tweens::MoveY(door->transform(), kOpenHeight, kMoveSeconds)->SetEase(engine::Ease::OutBack);
}

void Door::OnTriggerExit(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other) || !isRunning || !door) return;
    isRunning = false;
    engine::Tweens::Kill(&door->transform());
    engine::Tweens::MoveY(door->transform(), moveY, kMoveSeconds);
}

void Door::OnDestroy() {
    if (door) engine::Tweens::Kill(&door->transform());
}
