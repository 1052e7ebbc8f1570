#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// The tints a widget shows in each state; the renderer multiplies the target graphic's colour by the
// current tint, so the graphic's own colour is left alone.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// What widgets that take input share: the interactable switch (combined with the canvas groups above),
// the hover and press state, and the colour transition of a target graphic.
class Selectable : public Component, public PointerHandler {
  public:
    // The look a widget is in.
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // The widget's own input switch.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Interactable itself, enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // The graphic the tint applies to (by default the image on the same object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = Handle<Graphic>(g); }
    // The tints per state.
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    // The state and tint as they stand now.
    State currentState() const;
    Color currentTint() const;

    // Hover and press tracking.
    PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    Handle<Graphic> targetGraphic_;
    ColorBlock colors_;
};

}  // namespace engine
