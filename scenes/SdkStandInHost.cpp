/*
 * Creates four SDK simulators on Awake, keeps them until OnDestroy, and configures the ads and
 * native-ad ones from the persistent data folder.
 */
#include "scenes/SdkStandInHost.h"

#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/harness/SdkProfile.h"

void SdkStandInHost::Awake() {
    engine::Engine& engine = gameObject().engine();
    ads_.emplace(engine);
    plugin_.emplace(engine);
    analytics_.emplace(engine);
    attribution_.emplace(engine);
    const std::string folder = engine::Application::persistentDataPath();
    ads_->runtime().SetDataFolder(folder);
    // Reads from the folder set just above, so that call must come first.
    ads_->runtime().ApplyDataFolderProfile();
    plugin_->runtime().ApplyProfile(engine::sdk::SdkProfile::LoadFromFolder(folder));
}

// Tears down in the reverse order of creation.
void SdkStandInHost::OnDestroy() {
    attribution_.reset();
    analytics_.reset();
    plugin_.reset();
    ads_.reset();
}
