/*
 * Clears the boxes listed in the settings screen before showing its own, so the earlier choice
 * does not stay marked.
 */
#include "game/screens/ChildQuality.h"

#include "game/data/PlayerPreb.h"
#include "game/screens/UISetting.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/render/QualitySettings.h"

void ChildQuality::On() {
    if (box) box->SetActive(true);
}

void ChildQuality::Off() {
    if (box) box->SetActive(false);
}

void ChildQuality::Click() {
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->uISetting)
        for (const auto& option : ui->uISetting->childQualities)
            if (option) option->Off();
    // The enum's number is both the engine's level index and the stored preference, so renumbering
    // QualityType changes both.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(qualityType));
    PlayerPreb::SetQuality(static_cast<int>(qualityType));
    On();
}
