#pragma once

#include <vector>

#include "game/data/BaseItemData.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"

namespace engine {
class RichTextLabel;
}

// What the screens that offer items to choose and unlock share (the garage's customisation, the
// wardrobe): their list of cells, one per item, and the unlock buttons of the item chosen.
class ItemCells {
  public:
    ItemCells() = delete;

    // The unlock buttons of a screen, and the labels of their prices.
    struct PriceButtons {
        const engine::Handle<engine::GameObject>& coin;
        const engine::Handle<engine::RichTextLabel>& coinPrice;
        const engine::Handle<engine::GameObject>& gem;
        const engine::Handle<engine::RichTextLabel>& gemPrice;
        const engine::Handle<engine::GameObject>& ad;
    };

    // One copy of the cell template per item, under the parent parentFor(item) names, handed to
    // init(copy, item); the item the player uses of its kind is then announced with select(item), as a tap on
    // its cell would. The list is walked as a copy: a selection runs code that may read the catalogue.
    template <class Item, class ParentFor, class Init, class Select>
    static void Fill(engine::Engine& engine, const engine::Prefab& cell, std::vector<Item> items,
                     ParentFor parentFor, Init init, Select select) {
        for (const Item& item : items) {
            engine::GameObject* parent = parentFor(item);
            init(*engine.Instantiate(cell, &parent->transform()), item);
            if (UserDataManager::Instance &&
                item.id == UserDataManager::Instance->GetCurrentItemUserUse(item.itemType))
                select(item);
        }
    }

    // Shows the button of each way the item unlocks (coins and gems with their price, an ad).
    static void ShowPrices(const BaseItemData& item, const PriceButtons& buttons);
};
