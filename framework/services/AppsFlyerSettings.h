#pragma once

#include <optional>
#include <string>

#include "platform/app/Application.h"

namespace Korvath::Base::AppsFlyer {

// The attribution settings asset, packaged with the game's resources as "AppsFlyerSettingsAsset" (a JSON
// file of the content folder with the fields below by name).
//
// The developer key is a secret of the attribution account, so the committed asset holds only
// kDevKeyPlaceholder. The real key comes from outside the repository: the environment variable
// kDevKeyVariable, else the first line of the file kDevKeyFileName in the data folder. Nothing here logs it.
class AppsFlyerSettings {
  public:
    // Where the asset lives in the editor's project.
    static constexpr const char* ResDir = "Assets/Holmvard/AppsFlyer/Resources";
    // The packaged resource name.
    static constexpr const char* FileName = "AppsFlyerSettingsAsset";
    // The editor's file extension of the asset.
    static constexpr const char* FileExtension = ".asset";
    // What the committed asset holds in place of the key.
    static constexpr const char* kDevKeyPlaceholder = "SET_OUTSIDE_THE_REPOSITORY";
    // The environment variable that carries the real key.
    static constexpr const char* kDevKeyVariable = "BIGCITY_ATTRIBUTION_DEV_KEY";
    // The data-folder file that carries the real key when the variable is unset.
    static constexpr const char* kDevKeyFileName = "attribution_dev_key.txt";

    // The developer key as the asset holds it (the placeholder in the committed asset).
    std::string devKey;
    // The app's identifier at the attribution service.
    std::string appID;
    // Register the attribution service as the SDK's conversion-data listener.
    bool getConversionData = false;
    // The SDK's debug flag.
    bool isDebug = false;

    // The packaged asset, loaded once and cached; nullptr (logged as an error) when it is missing or
    // malformed, in which case the next call tries again.
    static const AppsFlyerSettings* Instance();
    // Forgets the cached asset (tests, content reloads).
    static void ClearCache();
    // Where the environment is read from (tests install their own); nullptr goes back to the process's.
    static void SetEnvironmentLookup(engine::Application::EnvironmentLookup lookup);

    // The key to start the SDK with: the variable, else the data-folder file, else the asset's own value
    // when it is not the placeholder; empty when there is none.
    std::string ResolveDevKey() const;
};

}  // namespace Korvath::Base::AppsFlyer
