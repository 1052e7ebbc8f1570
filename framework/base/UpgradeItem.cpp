/*
 * Computes an upgrade's price; by default level 3 gives 1000 + 300 = 1300.
 */
#include "framework/base/UpgradeItem.h"

#include <cmath>

int UpgradeItem::price() {
    int steps = priceStep * currentLevel();
    _price =
        static_cast<int>(std::floor(static_cast<float>(priceBase) + priceScale * static_cast<float>(steps)));
    return _price;
}
