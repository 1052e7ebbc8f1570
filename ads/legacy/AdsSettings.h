#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/legacy/AdUnitId.h"
#include "ads/legacy/AdUnitIdBase.h"
#include "ads/legacy/AdsLegacyEnums.h"

namespace Base::Ads {

// The base library's older ads settings record (three mediation networks, an attribution key, privacy
// addresses, unit ids per platform). Nothing in the game reads it: the ads framework has its own settings
// under the same resource name. Its network flags are read and written on the record itself.
class AdsSettings {
  public:
    // Where an editor would create the asset.
    static constexpr const char* resDir = "Assets/Resources";
    static constexpr const char* fileName = "AdsSettingsAsset";
    static constexpr const char* fileExtension = ".asset";
    // The value of the asset's "$type" key that marks this kind of record.
    static constexpr const char* kTypeName = "Base.Ads.AdsSettings";
    // What the record holds in place of the attribution key, which is a secret kept outside the repository.
    static constexpr const char* kDevKeyPlaceholder = "SET_OUTSIDE_THE_REPOSITORY";

    std::vector<AdMediation> adsNetWork{AdMediation::IRON, AdMediation::ADMOB};
    // The attribution developer key as the record holds it; see ResolveAppsFlyerDevKey.
    std::string AppsFlyerDevKey = kDevKeyPlaceholder;
    std::string AppleAppId;
    std::string urlPrivacyPolicyANDROID;
    std::string urlPrivacyPolicyIOS;
    AdMediation useBanner = AdMediation::IRON;
    BannerPos bannerPosition = BannerPos::BottomCenter;
    bool fixBannerSmallSize = false;
    int customSafeBannerArea = 50;
    AdMediation useMRec = AdMediation::ADMOB;
    // Load retry limit.
    int autoReLoadMax = 3;
    float ratioInterPerReward = 5;
    bool showIRON = false;
    std::string ironAndroidAppKey, ironIOSAppKey;
    bool showMAX = false;
    std::string maxSdkKey;
    AdUnitIdBase MAX_Android, MAX_iOS;
    bool showADMOB = false;
    bool useAdmobTestAdUnitId = false;
    AdUnitId ADMOB_Android, ADMOB_iOS;

    // The networks as flags: the stored value, else derived from adsNetWork (5, 6 or 4) and stored.
    AdMediation flagsNetWork();
    // Stores new flags and rebuilds adsNetWork from them (logged); an unsupported value clears both.
    void SetFlagsNetWork(AdMediation value);
    // The attribution key to use: the environment or the data folder, as the attribution service reads it,
    // else the record's own value unless it is the placeholder; empty when there is none.
    std::string ResolveAppsFlyerDevKey() const;

    // The cached packaged record. When the resource is not this kind of record, a record with the defaults
    // (a warning says so), so callers never act on nothing.
    static std::shared_ptr<AdsSettings> Instance();
    // Forgets the cached record (tests).
    static void ClearCache();

  private:
    AdMediation _flagsNetWork = AdMediation::NONE;
};

}  // namespace Base::Ads
