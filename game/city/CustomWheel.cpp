/*
 * Changes the look of one wheel by sending a material to the renderer that matches the item kind,
 * and for a rim a mesh as well. A null material or an unassigned renderer leaves the part as it
 * was.
 */
#include "game/city/CustomWheel.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace {

void Put(const engine::Handle<engine::Renderer>& part, std::shared_ptr<engine::Material> material) {
    if (part && material) part->SetSharedMaterial(std::move(material));
}

}  // namespace

void CustomWheel::CustomWheels(ItemType itemType, std::shared_ptr<engine::Material> material,
                               std::shared_ptr<engine::Mesh> mesh) {
    switch (itemType) {
        case ItemType::DishBrake:
            Put(dishBrake, std::move(material));
            break;
        case ItemType::Brake:
            Put(brake, std::move(material));
            break;
        case ItemType::Tire:
            Put(tire, std::move(material));
            break;
        case ItemType::Rim:
            Put(rim, std::move(material));
            // Checked apart from the material, so a rim can change either one alone.
            if (rimMesh && mesh) rimMesh->SetSharedMesh(std::move(mesh));
            break;
        default:
            break;
    }
}
