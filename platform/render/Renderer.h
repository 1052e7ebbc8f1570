#pragma once

#include <memory>
#include <vector>

#include "Material.h"
#include "MaterialPropertyBlock.h"
#include "platform/engine/Component.h"

namespace engine {

// Base of the components that draw something: the materials they draw with, shared or their own copies,
// a property block of per-renderer overrides, and whether they draw at all.
class Renderer : public Component {
  public:
    // The first shared material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material slot (adding one when there is none); the renderer's own copy, if it had
    // one for that slot, is dropped.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer's own copy of its first material, made on first use from the shared one; later changes
    // to the copy leave every other renderer alone. nullptr when there is no material.
    std::shared_ptr<Material> material();
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    // Puts a material in the first slot as the renderer's own (no further copy is made).
    void SetMaterial(std::shared_ptr<Material> material);
    // True when slot index holds a copy this renderer made or was given as its own.
    bool HasInstanceMaterial(int index = 0) const;

    // Per-renderer overrides; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies the current overrides into block.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // Draw order among sprites and UI-like renderers.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // What a renderer should draw now: enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

  private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
    int sortingOrder_ = 0;
};

}  // namespace engine
