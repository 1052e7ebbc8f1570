/*
 * Turns an item's list of unlock prices into visible buttons, one kind of button per unlock type.
 */
#include "game/screens/ItemCells.h"

#include <string>

#include "game/ui/SetShown.h"
#include "platform/ui/RichTextLabel.h"

// Only turns buttons on, so those left from an earlier item stay visible unless the caller hides
// them first. If a type is listed twice, the later price stays on the label.
void ItemCells::ShowPrices(const BaseItemData& item, const PriceButtons& buttons) {
    for (const UnlockPrice& price : item.unlockPrice) {
        switch (price.unlockType) {
            case UnlockType::Coins:
                if (buttons.coinPrice) buttons.coinPrice->SetText(std::to_string(price.unlockPrice));
                SetShown(buttons.coin, true);
                break;
            case UnlockType::Ads:
                SetShown(buttons.ad, true);
                break;
            case UnlockType::Gems:
                if (buttons.gemPrice) buttons.gemPrice->SetText(std::to_string(price.unlockPrice));
                SetShown(buttons.gem, true);
                break;
            default:
                break;
        }
    }
}
