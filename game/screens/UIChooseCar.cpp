/*
 * Reopens the choice on each enable and fills the cards from the player car list by fixed index.
 */
#include "game/screens/UIChooseCar.h"

#include "game/data/GameDataManager.h"
#include "game/screens/ChildCarChoose.h"

void UIChooseCar::OnEnable() {
    picked = false;
    if (!GameDataManager::Instance) return;
    const auto& cars = GameDataManager::Instance->carGameData.playerCar;
    for (std::size_t i = 0; i < childCarChooses.size(); ++i) {
        // The first card reads index 10, so it is filled only when the list holds at least 11
        // cars; otherwise that card is left as it was.
        const auto index = static_cast<std::size_t>(kCars[i]);
        if (childCarChooses[i] && index < cars.size()) childCarChooses[i]->Init(cars[index]);
    }
}
