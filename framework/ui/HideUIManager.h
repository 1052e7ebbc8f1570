#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class Toggle;
}

// The on-screen toggle that hides chosen UI objects while it is on; listeners follow its changes.
class HideUIManager : public engine::Component {
  public:
    // The toggle watched.
    engine::Handle<engine::Toggle> toggle;
    // The manager registered last.
    static engine::Handle<HideUIManager> instance;

    // Subscribes to the toggle's changes; the token unsubscribes.
    static engine::EventToken AddOnHideUIChanged(std::function<void(bool isOn)> handler);
    // Unsubscribes.
    static void RemoveOnHideUIChanged(engine::EventToken token);
    // True when a manager is registered, it has a toggle and the toggle is on.
    static bool IsHide();

  protected:
    void Awake() override;
    void Start() override;

  private:
    static engine::Event<bool>& OnHideUIChanged();
};
