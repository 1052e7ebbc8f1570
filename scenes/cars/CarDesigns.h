#pragma once

#include <vector>

#include "scenes/cars/CarDesign.h"

// The authored look and chassis of every car template: the 24 player cars (entry n is car id n), the
// city traffic's civilian cars and the police cars. The driving stats come from the car catalogue; this
// table holds what the catalogue leaves to the template.
class CarDesigns {
  public:
    CarDesigns() = delete;

    // The player cars, indexed by car id.
    static const std::vector<CarDesign>& PlayerCars();
    // The civilian traffic cars.
    static const std::vector<CarDesign>& TrafficCars();
    // The two police looks: the patrol cruiser and the pursuit SUV (index 0 and 1); 2 is the interceptor
    // of the bank chase.
    static const std::vector<CarDesign>& PoliceCars();
};
