#pragma once

#include "platform/engine/Component.h"

namespace engine {

class GameObject;

// Settings shared by a whole branch of the UI: an alpha multiplied down the tree, whether its widgets
// react to input, and whether it catches pointer hits at all. A group that ignores parent groups cuts the
// chain there.
class CanvasGroup : public Component {
  public:
    // Opacity of the branch.
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float a);
    // Whether widgets in the branch take input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Whether the branch catches pointer hits (off lets them through to what is below).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // Whether groups above are left out.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The product of the alphas of the groups on an object and above it.
    static float EffectiveAlpha(const GameObject& go);
    // False when a group on or above the object is not interactable.
    static bool AllowsInteraction(const GameObject& go);
    // False when a group on or above the object lets pointer hits through.
    static bool AllowsRaycasts(const GameObject& go);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
