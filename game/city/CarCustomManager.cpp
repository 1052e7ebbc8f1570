/*
 * Looks up cosmetic items by id in the catalogue and applies them to the wheels, the body material
 * or the stored smoke colour. OnEnable feeds the equipped item of each of six types through
 * CustomCar, the same path a single item takes. Without user data or a catalogue the car keeps its
 * present look.
 */
#include "game/city/CarCustomManager.h"

#include <memory>
#include <string>

#include "game/city/CustomWheel.h"
#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

// No art exists: a catalogue's material, mesh or texture is a flat asset of that resource name.
std::shared_ptr<engine::Material> MaterialNamed(const std::string& name) {
    return std::make_shared<engine::Material>(name);
}

std::shared_ptr<engine::Mesh> MeshNamed(const std::string& name) {
    return std::make_shared<engine::Mesh>(name);
}

std::shared_ptr<engine::Texture> TextureNamed(const std::string& name) {
    auto texture = std::make_shared<engine::Texture>(1, 1);
    texture->SetName(name);
    return texture;
}

// Returns the first match as a pointer into the list, so it is valid only while the list is
// unchanged. Null means the id is absent.
template <class Item>
const Item* FindItem(const std::vector<Item>& list, int id) {
    for (const Item& item : list)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

void CarCustomManager::OnEnable() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    for (ItemType type : {ItemType::Tire, ItemType::DishBrake, ItemType::Rim, ItemType::Skin, ItemType::Color,
                          ItemType::Smoke})
        CustomCar(type, data->GetItemFollowCar(type, id));
}

void CarCustomManager::CustomCar(ItemType itemType, int itemId) {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    if (!catalogue) return;
    const GaraCustomData& custom = catalogue->garaCustomData;
    // Passes the item type along, so that each wheel can tell which part the material is for.
    // Empty wheel handles are skipped.
    auto toWheels = [&](std::shared_ptr<engine::Material> material, std::shared_ptr<engine::Mesh> mesh) {
        for (const auto& wheel : wheels)
            if (wheel) wheel->CustomWheels(itemType, material, mesh);
    };
    switch (itemType) {
        case ItemType::Tire:
            // Tyres, like brake discs, pass no mesh: only rims bring a shape of their own.
            if (const auto* item = FindItem(custom.tire, itemId))
                toWheels(MaterialNamed(item->material), nullptr);
            break;
        case ItemType::DishBrake:
            if (const auto* item = FindItem(custom.dishBrake, itemId))
                toWheels(MaterialNamed(item->material), nullptr);
            break;
        case ItemType::Rim:
            if (const auto* item = FindItem(custom.rim, itemId))
                toWheels(MaterialNamed(item->material), MeshNamed(item->mesh));
            break;
        case ItemType::Color:
            // The colour goes into the shared material, so other renderers using that same
            // material change with it.
            if (const auto* item = FindItem(custom.color, itemId); item && bodyMesh)
                if (auto material = bodyMesh->sharedMaterial()) material->SetColor(item->color);
            break;
        case ItemType::Smoke:
            // Smoke has no list of its own: its ids are looked up among the paint colours. Only
            // the field is set here, and no material changes.
            if (const auto* item = FindItem(custom.color, itemId)) smokecolor = item->color;
            break;
        case ItemType::Skin: {
            const auto* item = FindItem(custom.skin, itemId);
            auto material = bodyMesh ? bodyMesh->sharedMaterial() : nullptr;
            // Tested before the id, so even skin 0 needs a record in the list to take effect.
            if (!item || !material) break;
            // Skin 0 is the bare body: the decal is switched off and its texture left in place.
            // Other ids set their texture and switch the decal on again.
            if (itemId == 0) {
                material->SetFloat(kUseDecal, 0);
            } else {
                material->SetTexture(kDecalTexture, TextureNamed(item->texture));
                material->SetFloat(kUseDecal, 1);
            }
            break;
        }
        default:
            break;
    }
}
