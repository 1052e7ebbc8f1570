/*
 * Ties the settings controls to the stored preferences. Each time the screen is enabled, Fill
 * reads PlayerPreb again, so the controls show what is stored and not what they last displayed.
 * The change handlers go the other way: they store the choice and apply it to SoundControl or to
 * the bloom volume of the running city.
 */
#include "game/screens/UISetting.h"

#include <string>

#include "framework/GameStateManager.h"
#include "game/city/GameManager.h"
#include "game/city/SoundControl.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/BtnChildControl.h"
#include "game/screens/ChildQuality.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UIPause.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Log.h"
#include "platform/render/Volume.h"
#include "platform/ui/Slider.h"

void UISetting::OnEnable() {
    Fill();
}

void UISetting::Fill() {
    // Without a SoundControl the whole fill is skipped, quality, steering and bloom included, and
    // the controls keep their last look.
    if (!SoundControl::Instance) return;
    // Showing the stored values is not a change: nothing is written back, and a paused game's mute stays.
    if (sound) sound->SetValueWithoutNotify(PlayerPreb::Sound());
    if (music) music->SetValueWithoutNotify(PlayerPreb::Music());

    // Every option goes off first, so at most one is lit afterwards.
    for (const auto& option : childQualities)
        if (option) option->Off();
    // Choices count from 1 and the list from 0: choice 3 lights childQualities[2]. Only the upper
    // end is tested below, which relies on QualityChoice giving at least 1.
    const int quality = static_cast<int>(QualityChoice(PlayerPreb::Quality())) - 1;
    if (quality < static_cast<int>(childQualities.size()) && childQualities[quality])
        childQualities[quality]->On();

    for (const auto& option : btnChildControls)
        if (option) option->Off();
    const int mode = PlayerPreb::CarControl();
    // The steering mode is the index itself, with no shift as for quality. A mode out of range
    // leaves every option off and the stored value unchanged.
    if (mode >= 0 && mode < static_cast<int>(btnChildControls.size())) {
        if (btnChildControls[mode]) btnChildControls[mode]->On();
    } else {
        engine::Log::Warning("UISetting: \"CarControl\" holds " + std::to_string(mode) +
                             ", which is no steering mode; no mode is shown");
    }

    // Only a stored 1 counts as on; any other value shows bloom as off.
    const bool bloomOn = PlayerPreb::BloomEffect() == 1;
    if (childBloomOn) bloomOn ? childBloomOn->On() : childBloomOn->Off();
    if (childBloomOff) bloomOn ? childBloomOff->Off() : childBloomOff->On();
}

void UISetting::ChangeSound(float newValue) {
    // Stored before UpdateVolume, which is not handed the new value.
    PlayerPreb::SetSound(newValue);
    if (SoundControl::Instance) SoundControl::Instance->UpdateVolume();
}

void UISetting::ChangeMusic(float newValue) {
    PlayerPreb::SetMusic(newValue);
    if (SoundControl::Instance) SoundControl::Instance->UpdateVolume();
}

void UISetting::ClickBloomOn() {
    if (childBloomOn) childBloomOn->On();
    if (childBloomOff) childBloomOff->Off();
    if (GameManager::Instance && GameManager::Instance->bloom) GameManager::Instance->bloom->SetEnabled(true);
    PlayerPreb::SetBloomEffect(1);
}

void UISetting::ClickBloomOff() {
    if (childBloomOn) childBloomOn->Off();
    if (childBloomOff) childBloomOff->On();
    if (GameManager::Instance && GameManager::Instance->bloom)
        GameManager::Instance->bloom->SetEnabled(false);
    PlayerPreb::SetBloomEffect(0);
}

void UISetting::ClickBack() {
    if (GameStateManager::CurrentState() == GameState::Play) {
        if (UIInstance::Instance && UIInstance::Instance->uIPause) UIInstance::Instance->uIPause->Init();
        // Returns even when there is no pause screen to open, so the garage screen never appears
        // during play.
        return;
    }
    if (UIInstance::Instance) ScreenPanel::Show(UIInstance::Instance->uiGara.get());
}
