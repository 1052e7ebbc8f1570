#pragma once

#include <string>
#include <vector>

#include "game/screens/Character.h"
#include "game/screens/ChildCusChar.h"
#include "game/screens/UICharacterStore.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "tests/garage/GarageFixture.h"

namespace wardrobe_test {

// The garage of a returning player with the real catalogues and the driver figure of the garage scene.
class WardrobeFixture : public garage_test::GarageFixture {
  protected:
    Character& Figure() { return *Garage().character; }
    UICharacterStore& Store() { return *UIInstance::Instance->uICharacterStore; }
    // The catalogue entry of a wardrobe piece.
    static const CharacterItem& Item(ItemType type, int id) {
        for (const CharacterItem& item : *GameDataManager::Instance->GetCharItemArray(type))
            if (item.id == id) return item;
        throw std::runtime_error("no such wardrobe piece");
    }
    // The figure's piece of a catalogue entry.
    engine::GameObject* Piece(ItemType type, int id) {
        const int pos = Item(type, id).idPos;
        return pos < 0 ? nullptr : PiecesOf(type)[static_cast<std::size_t>(pos)].get();
    }
    std::vector<engine::Handle<engine::GameObject>>& PiecesOf(ItemType type) {
        Character& c = Figure();
        switch (type) {
            case ItemType::Glasses:
                return c.glasses;
            case ItemType::Hair:
                return c.hair;
            case ItemType::Set:
                return c.set;
            case ItemType::Shirt:
                return c.shirt;
            case ItemType::Mask:
                return c.mask;
            case ItemType::Pants:
                return c.pants;
            default:
                return c.shoes;
        }
    }
    // The ids of the pieces of a kind that the figure shows.
    std::vector<int> ShownIds(ItemType type) {
        std::vector<int> ids;
        for (const CharacterItem& item : *GameDataManager::Instance->GetCharItemArray(type))
            if (engine::GameObject* piece = Piece(type, item.id); piece && piece->activeSelf())
                ids.push_back(item.id);
        return ids;
    }
    static engine::Color ColourOf(engine::GameObject& piece) {
        return piece.GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial()->color();
    }
    // The live cells of the wardrobe list.
    std::vector<ChildCusChar*> Cells() {
        std::vector<ChildCusChar*> cells;
        for (engine::Transform* child : Store().content->transform().children())
            if (!child->gameObject().IsDestroyRequested())
                cells.push_back(child->gameObject().GetComponent<ChildCusChar>());
        return cells;
    }
    ChildCusChar* Cell(int id) {
        for (ChildCusChar* cell : Cells())
            if (cell->currentItem.id == id) return cell;
        return nullptr;
    }
    // The ids of the cells that show the tick.
    std::vector<int> Ticked() {
        std::vector<int> ids;
        for (ChildCusChar* cell : Cells())
            if (cell->check->activeSelf()) ids.push_back(cell->currentItem.id);
        return ids;
    }
    // Presses a button found by its path under the UI root.
    void Press(const std::string& path) {
        engine::Transform* t = UIInstance::Instance->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Opens the wardrobe from the garage screen, as the player does.
    void OpenWardrobe() {
        Press("UIGaraManager/Main/BtnCharacter");
        world.RunFor(0.5);
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }
};

}  // namespace wardrobe_test
