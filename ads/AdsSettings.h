#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdmobUnitID.h"
#include "ads/AdsEnums.h"
#include "ads/MaxUnitID.h"
#include "ads/Placement.h"

namespace Korvath::Base::Ads {

// The ads framework's settings asset, packaged as the resource "AdsSettingsAsset" (a JSON file of the
// content folder, fields by name): the networks in use (the first is the default), the banner's anchor and
// size, the retry limit, the test switch and the unit ids per platform. The running game only reads it.
class AdsSettings {
  public:
    // Where the editor creates the asset; unused at run time.
    static constexpr const char* ResDir = "Assets/Holmvard/AdsManager/Resources";
    // The asset's name, which is the resource name.
    static constexpr const char* FileName = "AdsSettingsAsset";
    // The asset's extension in the editor.
    static constexpr const char* FileExtension = ".asset";
    // The value of the asset's "$type" key that marks it as this kind of settings.
    static constexpr const char* kTypeName = "Korvath.Base.Ads.AdsSettings";
    // What the committed asset holds in place of the attribution key.
    static constexpr const char* kDevKeyPlaceholder = "SET_OUTSIDE_THE_REPOSITORY";

    // A new asset: no network, the test records filled with the network's sample unit ids.
    AdsSettings();

    // The attribution developer key (a secret kept outside the repository; nothing here reads it).
    std::string appsFlyerDevKey = kDevKeyPlaceholder;
    // The application's id on the Apple store; nothing reads it.
    std::string appleAppId;
    // Banner anchor: Top at the top, anything else at the bottom.
    BannerPos bannerPosition = BannerPos::Bottom;
    // True: the fixed small banner; false: an adaptive banner as wide as the screen.
    bool fixBannerSmallSize = false;
    // How many times a failed load is retried before the placement gives up.
    int autoReLoadMax = 2;
    // The most retries an asset may ask for.
    static constexpr int kMostLoadRetries = 100;
    // Longest real-time wait of the manager's WaitAdLoaded, in seconds.
    float waitAdLoadedTimeOut = 5;
    // The longest wait an asset may ask for: an hour, as for the other delays read from files.
    static constexpr float kLongestAdWaitSeconds = 3600;
    // Editor flags and keys of networks that have no component here; nothing reads them.
    bool showIRON = false;
    bool isIronTest = false;
    std::string ironAndroidAppKey, ironIOSAppKey;
    bool ironEnableAdmob = false;
    std::string ironAdmobAndroidAppID, ironAdmobIOSAppID;
    bool showMAX = false;
    bool isMaxTest = false;
    std::string maxSdkKey;
    bool maxEnableAdmob = false;
    std::string maxAdmobAndroidAppID, maxAdmobIOSAppID;
    MaxUnitID MAX_Android, MAX_iOS;
    // Editor flag of the AdMob network, kept in step with FlagNetWorks.
    bool showADMOB = false;
    // True: the unit ids come from the two test records.
    bool isAdmobTest = false;
    // Nothing reads it.
    bool isShowAdmobNativeValidator = false;
    // The game's own unit ids per platform.
    AdmobUnitID ADMOB_Android, ADMOB_IOS;
    // The network's published sample unit ids, used when isAdmobTest is on.
    AdmobUnitID ADMOB_Android_Test, ADMOB_IOS_Test;

    // The networks in use; the first is the default network.
    const std::vector<Ads::AdsNetworks>& AdsNetworks() const { return _adsNetworks; }
    // Replaces the list (content and tests; the editor goes through SetFlagNetWorks).
    void SetAdsNetworks(std::vector<Ads::AdsNetworks> networks) { _adsNetworks = std::move(networks); }
    // The networks chosen in the editor, as flags.
    Ads::AdsNetworks FlagNetWorks() const { return _flagNetWorks; }
    // Stores new flags and rebuilds the network list and the show flags from them.
    void SetFlagNetWorks(Ads::AdsNetworks flags);

    // The unit-id record of a platform: iOS or Android, test or not.
    const AdmobUnitID& AdmobUnitIDFor(bool isIOS, bool isTest) const;

    // One placement per id, in order, each holding that one id.
    static std::vector<Placement> CreatePlacement(const std::vector<std::string>& adUnitIds);

    // The packaged asset, loaded once and cached; nullptr when it is missing or not this kind of settings.
    static std::shared_ptr<AdsSettings> Instance();
    // Forgets the cached asset (tests, content reloads).
    static void ClearCache();
    // Reads an asset from its JSON form over the defaults; a field of the wrong kind or out of its range is
    // logged and keeps its default, a field the settings do not have is warned about; source names the file
    // in those lines. Nullptr when the document is not an object of this kind.
    static std::shared_ptr<AdsSettings> FromJson(const nlohmann::json& document,
                                                 const std::string& source = FileName);

  private:
    std::vector<Ads::AdsNetworks> _adsNetworks;
    Ads::AdsNetworks _flagNetWorks = static_cast<Ads::AdsNetworks>(0);
};

}  // namespace Korvath::Base::Ads
