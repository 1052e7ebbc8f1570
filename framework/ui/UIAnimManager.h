#pragma once

#include <vector>

#include "framework/ui/MovePosition.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace engine {
class RectTransform;
}

class UIAnim;

// Sits on the UI root: its rectangle is the reference the panels' edge positions are computed from, and
// it keeps the lists of screens and popups that have begun to show, so one of a kind waits for another
// (without a manager, panels show without waiting).
class UIAnimManager : public engine::Component {
  public:
    // The recorded manager; a newer manager replaces an older one.
    static engine::Handle<UIAnimManager> instance;
    // The UI root object (its transform is the root's transform).
    static engine::Handle<engine::GameObject> RootTransform;
    // Every panel with navigation Screen that has begun to show under this manager. Entries are weak: a
    // destroyed panel tests empty and no longer takes part.
    std::vector<engine::Handle<UIAnim>> ScreenList;
    // The same for navigation Popup.
    std::vector<engine::Handle<UIAnim>> PopupList;
    // The root's UI rectangle, the reference for edge positions.
    static engine::Handle<engine::RectTransform> RootRectTransform;

    // The anchored position of the panel rectangle placed at position, relative to the root rectangle.
    static engine::Vector2 GetPosBy(engine::RectTransform* rectTransform, MovePosition position);
    // Runs a step routine on the manager's object; does nothing without a manager.
    static void StartDoCoroutine(engine::Routine routine);

  protected:
    void Awake() override;
};
