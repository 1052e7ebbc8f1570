#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns pointer input into UI events. Presses, releases and moves arrive here from the platform's input
// layer (or from a test or the headless autoplay) with a pointer id and a screen position in pixels; each
// is dispatched at once to the topmost raycast-target graphic under the pointer (higher canvas sort order
// first, then later in the hierarchy first), skipping graphics inside a canvas group that lets hits
// through. Several pointers may be down at once (multi-touch); ids 0 and up are touches, which leave the
// widget they hover when lifted, and negative ids are mice, which keep hovering. World-space canvases are
// not hit-tested here: that needs a camera, which comes with the renderer.
//
// While the component is disabled all input is ignored and pointers that were down are forgotten (no
// release or click follows), which is how screens block double taps during transitions.
class EventSystem : public Component {
  public:
    // The event system most recently created or enabled that is still alive (enabled or not).
    static EventSystem* current();

    // Distance in pixels a pressed pointer must move before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float px) { dragThreshold_ = px; }
    // True while input is taken.
    bool acceptsInput() const { return isActiveAndEnabled(); }

    // A pointer goes down; true when it landed on a UI graphic.
    bool PointerDown(int pointerId, const Vector2& screenPos);
    // A pointer moves (pressed or, for a mouse, hovering).
    void PointerMove(int pointerId, const Vector2& screenPos);
    // A pointer goes up; true when it was down.
    bool PointerUp(int pointerId, const Vector2& screenPos);
    // Down and up at one point; true when a click was delivered.
    bool Tap(const Vector2& screenPos, int pointerId = 0);
    // Taps the centre of a widget's rectangle, the way a finger would (so a widget covered by another one,
    // or in a group that blocks input, is not reached); true when the click reached the widget itself.
    bool Press(const GameObject& widget);

    // The topmost graphic's object under a screen point, or nullptr.
    GameObject* RaycastTop(const Vector2& screenPos) const;
    // Every hit under the point, topmost first.
    std::vector<GameObject*> RaycastAll(const Vector2& screenPos) const;
    // True when the pointer is over a UI graphic.
    bool IsPointerOverUi(int pointerId) const;
    // Pointers currently down.
    int pressedPointerCount() const;
    // The object that received the latest click, if it is still alive.
    GameObject* lastClicked() const { return lastClicked_.get(); }

  private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
    };
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateHover(PointerEventData& e, GameObject* hit);
    void ProcessMove(PointerState& s, const Vector2& pos);

    float dragThreshold_ = 10;
    std::map<int, PointerState> pointers_;
    Handle<GameObject> lastClicked_;
};

}  // namespace engine
