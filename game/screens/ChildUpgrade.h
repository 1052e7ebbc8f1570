#pragma once

#include "game/data/CarItemData.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
}  // namespace engine

// One upgrade row of the car detail board: a stat's shown value, the next level's bonus, the bars of the
// current and the next level, the level (00 to 05) and the coin price of the next level, bought with coins
// or, when coins are short, by a rewarded ad.
class ChildUpgrade : public engine::Component {
  public:
    // The top level of a stat.
    static constexpr int kMaxLevel = 5;

    // What a row shows for a stat at a level; value over scale is the current bar, next over scale the
    // next level's.
    struct Figures {
        float value = 0;  // the shown value
        float bonus = 0;  // what the next level adds to the base
        float next = 0;   // the shown value at the next level
        float scale = 1;  // the bar's full length
    };
    // The figures of a stat of a car at level L.
    static Figures FiguresFor(UpgradeType type, const CarItemData& car, int level);
    // The coin price of the next level from level L.
    static int PriceFor(int level) { return 2000 + 500 * level; }

    UpgradeType upgradeType = UpgradeType::None;             // the stat of this row
    engine::Handle<engine::Image> fill;                      // bar of the current value
    engine::Handle<engine::Image> fillPlus;                  // bar of the next level's value, behind fill
    engine::Handle<engine::GameObject> ads;                  // ad mark of the buy button (coins short)
    engine::Handle<engine::GameObject> coin;                 // coin mark of the buy button
    engine::Handle<engine::RichTextLabel> txtUpgradeNumber;  // the next level's bonus
    engine::Handle<engine::RichTextLabel> txtNumber;         // the current value
    engine::Handle<engine::RichTextLabel> txtStage;          // the current level
    engine::Handle<engine::RichTextLabel> txtPrice;          // the price, or "FREE"
    int price = 0;                                           // price of the next level
    engine::Handle<engine::GameObject> btnUpgrade;           // the buy button
    engine::Handle<engine::GameObject> max;                  // the max-level mark

    // Fills the row for a car.
    void Init(const CarItemData& car);
    // Sets the buy button, the coin or ad mark and the max mark; after Init.
    void CheckCondition();
    // The buy button.
    void ClickUpgrade();

  protected:
    void OnDisable() override;
};
