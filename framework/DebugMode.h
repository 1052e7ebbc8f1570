#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

// The game's persistent debug switch, kept in the stored preference "DebugModeIsOn" so it survives
// restarts. A scene control counts taps into Count: the switch turns on when the count reaches the
// threshold and off (with the count back at 0) at the next tap.
class DebugMode : public engine::Component {
  public:
    // The handler type of OnChanged.
    using OnDelegateChanged = std::function<void(bool value)>;
    // The preference the switch is kept in (1 on, 0 off).
    static constexpr std::string_view kKey = "DebugModeIsOn";
    // Taps that turn the switch on: enough that nobody gets there by accident.
    static constexpr int kThreshold = 7;

    // Raised with the new value on every write of IsOn, and once on the recorded switch's first frame.
    static engine::Event<bool> OnChanged;

    // The stored switch (read once per run, then cached).
    static bool IsOn();
    // Stores the switch, flushes the preference store at once, logs and notifies.
    static void SetIsOn(bool value);
    // The recorded switch's tap count, or 0 without a switch.
    static int Count();
    // Sets the tap count; at the threshold the switch turns on, past it off again with the count reset.
    static void SetCount(int value);
    // True once the recorded switch has raised its first-frame notice in this run.
    static bool HasAnnounced();

  protected:
    void Awake() override;
    void Start() override;

  private:
    int count_ = 0;
    static engine::Handle<DebugMode> instance;
};
