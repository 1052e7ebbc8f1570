#include "startup/SdkStandIns.h"

#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "platform/sdk/review/ReviewService.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/sdk/vibration/Vibration.h"

SdkStandIns::SdkStandIns(engine::Engine& engine, const std::filesystem::path& dataFolder) {
    // These services and the board are reached statically, so their state would otherwise carry
    // over from an earlier instance in the same process.
    engine::sdk::review::ReviewService::Reset();
    engine::sdk::vibration::Vibration::Reset();
    engine::sdk::social::SocialSdk::Reset();
    engine::sdk::AdViewBoard::Shared().Clear();  // nothing shows before this launch's SDKs show it

    ads_.emplace(engine);
    // The folder has to be set before the profile is applied from it.
    ads_->runtime().SetDataFolder(dataFolder.string());
    ads_->runtime().ApplyDataFolderProfile();

    plugin_.emplace(engine);
    plugin_->runtime().ApplyProfile(engine::sdk::SdkProfile::LoadFromFolder(dataFolder.string()));

    analytics_.emplace(engine);
    analytics_->runtime().SetDataFolder(dataFolder);
    attribution_.emplace(engine);
    attribution_->runtime().SetDataFolder(dataFolder);
}

SdkStandIns::~SdkStandIns() {
    // The reverse of the installation: attribution and analytics, then the plug-in, then the ads SDK.
    attribution_.reset();
    analytics_.reset();
    plugin_.reset();
    ads_.reset();
    // Comes after the resets, so nothing the SDKs still showed stays on the shared board.
    engine::sdk::AdViewBoard::Shared().Clear();
}

void SdkStandIns::Settle() {
    ads_->runtime().Settle();
    plugin_->runtime().Settle();
    analytics_->runtime().Settle();
}
