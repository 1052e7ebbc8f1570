/*
 * Looks a car up in the catalogue, keeps a copy and draws the whole board from that copy.
 */
#include "game/screens/UIDetailBoard.h"

#include <string_view>

#include "game/data/GameDataManager.h"
#include "game/screens/ChildUpgrade.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// The order must match tiers, since the index found here picks the badge: "S+" is at 4 and shows
// tiers[4].
constexpr std::array<std::string_view, 6> kTierNames = {"C", "B", "A", "S", "S+", "SS"};
}

void UIDetailBoard::Init(int id) {
    const CarItemData* data =
        GameDataManager::Instance ? GameDataManager::Instance->GetItemCarData(id) : nullptr;
    if (!data) return;
    carItemData = *data;
    if (txtName) txtName->SetText(carItemData.name);
    for (std::size_t i = 0; i < kTierNames.size(); ++i)
        if (carItemData.tier == kTierNames[i] && curTier) curTier->SetSprite(tiers[i]);
    // The board is reused, so all stars go dark first; otherwise a three-star car would keep the
    // lights of a five-star one.
    for (auto& star : stars)
        if (star) star->SetSprite(offStar);
    for (int i = 0; i < carItemData.star && i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->SetSprite(onStar);
    for (auto& row : childUpgrades)
        if (row) row->Init(carItemData);
}
