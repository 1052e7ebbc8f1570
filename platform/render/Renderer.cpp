/*
 * Manages material slots in which instanced_[i] tells whether materials_[i] is this renderer's
 * own. Setting shared materials clears the flags, and the non-const getters copy a shared material
 * into its slot on first access, so the two vectors must keep equal length.
 */
#include "Renderer.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        instanced_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // The flag makes the copy happen once; later calls return the same pointer, with earlier
    // changes intact.
    if (!instanced_[0]) {
        materials_[0] = Material::InstanceOf(*materials_[0]);
        instanced_[0] = true;
    }
    return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] && !instanced_[i]) {
            materials_[i] = Material::InstanceOf(*materials_[i]);
            instanced_[i] = true;
        }
    }
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which creates the slot if needed and resets its flag to
    // false.
    instanced_[0] = true;
}

bool Renderer::HasInstanceMaterial(int index) const {
    return index >= 0 && index < static_cast<int>(instanced_.size()) && instanced_[index];
}

}  // namespace engine
