/*
 * Runs the base pick-up first, so its cool-down starts even when there is no player vehicle to
 * refill.
 */
#include "game/city/NitroItem.h"

#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

void NitroItem::CollectedAction() {
    CollectItem::CollectedAction();
    if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle()) car->NoS += kNitro;
}
