#pragma once

#include "platform/engine/Component.h"

// Tells the player, once a run, by the framework's toast, that progress cannot be saved: when a write of
// the preference store or the save store in use fails (a full or failing disk, a lock another program
// holds). The stores keep what failed and try again, so a write that gets through later says nothing; the
// program names at its end what never reached the disk.
class SaveFailureNotice : public engine::Component {
  public:
    // The toast's text (within the toast's twenty characters).
    static constexpr const char* kText = "Cannot save progress";

  protected:
    void Update() override;

  private:
    bool told_ = false;
};
