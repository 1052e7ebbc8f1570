#pragma once

#include <string_view>

#include "framework/base/CurrencyType.h"
#include "framework/base/UpgradeItemSave.h"

// An upgrade with its price curve (priceBase + priceScale × priceStep × level, rounded down) and the value
// it gives, rising in equal steps from valueBase at level 0 to valueMax at maxLevel.
class UpgradeItem : public UpgradeItemSave {
  public:
    // Tag of the record in save files; an upgrade also reads back as its saved part.
    static constexpr std::string_view kSaveTypeName = "UpgradeItem";
    using SaveBase = UpgradeItemSave;

    int maxLevel = 10;                               // top level
    CurrencyType updateType = CurrencyType::Soft;    // how a level is paid for
    int priceBase = 1000;                            // price at level 0
    int priceStep = 100;                             // price added per level
    float priceScale = 1.0f;                         // weight of the added price
    int pay = 1;                                     // payment multiplier
    CurrencyType currencyType = CurrencyType::Soft;  // currency of the price
    float valueBase = 250.0f;                        // value at level 0
    float valueMax = 270.0f;                         // value at maxLevel

    // The price of the next level (also kept as the last computed price).
    int price();
    // Value gained per level.
    float valueStep() const { return (valueMax - valueBase) / static_cast<float>(maxLevel); }
    // Points the player earns for this upgrade: rewardPointBase for each level bought plus the next.
    int rewardPoint() const { return rewardPointBase * (currentLevel() + 1); }
    // Value at the current level, at the next one and at the top.
    float currentValue() const { return valueBase + valueStep() * static_cast<float>(currentLevel()); }
    float nextValue() const { return valueBase + valueStep() * static_cast<float>(currentLevel() + 1); }
    float maxValue() const { return valueBase + valueStep() * static_cast<float>(maxLevel); }
    // What the next level adds.
    float changedValue() const { return nextValue() - currentValue(); }
    // The top level is reached.
    bool isMax() const { return currentLevel() >= maxLevel; }

    // The saved fields, the saved part's first.
    template <class V>
    void Fields(V& v) {
        UpgradeItemSave::Fields(v);
        v("maxLevel", maxLevel);
        v("updateType", updateType);
        v("priceBase", priceBase);
        v("priceStep", priceStep);
        v("priceScale", priceScale);
        v("_price", _price);
        v("pay", pay);
        v("currencyType", currencyType);
        v("valueBase", valueBase);
        v("valueMax", valueMax);
        v("rewardPointBase", rewardPointBase);
    }

  protected:
    int _price = 0;  // the last computed price

  private:
    int rewardPointBase = 50;
};
