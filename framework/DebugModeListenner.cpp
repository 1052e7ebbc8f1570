#include "framework/DebugModeListenner.h"

#include "framework/DebugMode.h"

void DebugModeListenner::Awake() {
    subscription_ = DebugMode::OnChanged.Add([this](bool isOn) { DebugModeOnChanged(isOn); });
    subscribed_ = true;
}

void DebugModeListenner::OnEnable() {
    // A listener that arrives after the switch's first-frame notice would otherwise show its authored
    // state until the next change; tell it the current state instead.
    if (DebugMode::HasAnnounced()) DebugModeOnChanged(DebugMode::IsOn());
}

void DebugModeListenner::OnDestroy() {
    if (subscribed_) DebugMode::OnChanged.Remove(subscription_);
    subscribed_ = false;
}

void DebugModeListenner::DebugModeOnChanged(bool isOn) {
    if (isOn)
        debugIsOn.Invoke();
    else
        debugIsOff.Invoke();
}
