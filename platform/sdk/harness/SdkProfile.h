#pragma once

#include <map>
#include <string>
#include <vector>

#include "Delay.h"
#include "LoadOutcome.h"
#include "ShowScript.h"

namespace engine::sdk {

// How the ad stand-ins behave in a run that nobody scripts call by call: headless autoplay, or a player on
// a desktop. The default fills every load after a short delay, runs a full-screen ad for two seconds of game
// time, then closes it, and grants the reward of a rewarded ad. A desktop run can pick another from the JSON
// file kFileName in the data folder; what the file leaves out keeps the default.
struct SdkProfile {
    static constexpr const char* kFileName = "ads_profile.json";
    // The device scales (pixels per density-independent unit) a profile or a test may set: the SDK divides
    // screen sizes by it, so it stays within what real screens have, with room on both sides.
    static constexpr float kLowestDeviceScale = 0.25f;
    static constexpr float kHighestDeviceScale = 16.0f;

    std::string name = "default";
    // Mobile-ads SDK.
    LoadOutcome load = LoadOutcome::Fill(Delay::Millis(300));
    std::map<std::string, std::vector<LoadOutcome>> units;  // queued outcomes per unit id
    ShowScript show;
    bool keepCanShowAfterShow = false;
    bool pauseAroundFullScreen = false;
    std::map<std::string, std::string> delivery;  // callback name -> "as-sdk", "main", "worker", "inline"
    bool startSucceeds = true;
    Delay startDelay = Delay::Millis(100);
    std::string consentStatusOnUpdate = "NotRequired";  // Unknown, NotRequired, Required, Obtained
    bool consentUpdateFails = false;
    std::string consentForm = "obtained";  // "obtained", "error"
    float deviceScale = 3.0f;
    // Native-ad plug-in.
    LoadOutcome pluginLoad = LoadOutcome::Fill(Delay::Millis(300));
    std::map<std::string, std::vector<LoadOutcome>> pluginUnits;
    std::map<std::string, ShowScript>
        pluginLayouts;  // layout name -> user; missing layouts use DefaultLayoutScript

    // The play profile.
    static SdkProfile Default();
    // The user of a plug-in layout in the default profile: the full-screen template closes after two seconds,
    // the banner and the opening rectangle stay until destroyed.
    static ShowScript DefaultLayoutScript(const std::string& layout);
    // The default with a JSON text laid over it; every key that could not be read is named in problems.
    static SdkProfile FromJson(const std::string& text, std::vector<std::string>* problems = nullptr);
    // The profile of the data folder's kFileName, or the default when there is none. A file that cannot be
    // read gives the default and a warning in the log.
    static SdkProfile LoadFromFolder(const std::string& dataFolder);
};

}  // namespace engine::sdk
