#pragma once

#include "game/city/CollectItem.h"

// A repair point by a garage: its effect and cool-down only (its cool-down is not saved).
class FixPoint : public CollectItem {
  public:
    FixPoint() { collectItemType = CollectItemType::FixCar; }
};
