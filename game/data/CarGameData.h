#pragma once

#include <vector>

#include "game/data/CarItemData.h"

// The car catalogue. Entry n of playerCar is the car with id n: other code indexes it by car id.
struct CarGameData {
    std::vector<CarItemData> playerCar;   // the player's cars, ids 0.. at their positions
    std::vector<CarItemData> robBankCar;  // the bank robbers' cars (not read by code)
    std::vector<CarItemData> policeCar;   // the police cars (not read by code)
};
