#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/base/CurrencyType.h"

// The game and advertising tunables with their defaults. A few properties repair an out-of-range stored
// value when read (and keep the repaired value) or refuse an out-of-range write; note that the repair
// values of rewardLevel, rewardByAd and reviceCountMax are not their defaults.
class GameConfigBase {
  public:
    // Tag of the record in save files.
    static constexpr std::string_view kSaveTypeName = "GameConfigBase";

    // Build number of this version.
    int bundleVersion = 999999999;
    // Oldest version still allowed to play.
    std::string forceVersion = "0.0.0";
    // Offer updates inside the game.
    bool inAppUpdate = true;
    // Check the package manifest at start.
    bool checkUPM = true;
    // Run the first-time experience.
    bool FTUE_Play = true;
    // Interstitials during the first-time experience.
    int adShowInterFTUE = 1;
    // Fall back to the backup ad units.
    bool adUseBackup = false;
    // A backup interstitial when a rewarded ad is missing.
    bool adUseBackupRewardInter = false;
    // A backup interstitial when a banner is missing.
    bool adUseBackupBannerInter = false;
    // A backup for the app-open ad.
    bool adUseOpenBackup = false;
    // Use native ads.
    bool adUseNative = false;
    // Reload a native ad after a click.
    bool adUseNativeClickReLoad = true;
    // Seconds before a native ad reloads.
    float adUseNativeTimeReLoad = 60;
    // Show ads during play.
    bool adUseInPlay = false;
    // Show a rewarded ad where an interstitial was asked for.
    bool forceInterToReward = false;

    // Character of the first-time experience.
    const std::string& FTUE_Character() const { return _FTUE_Character; }
    void SetFTUE_Character(std::string value) { _FTUE_Character = std::move(value); }
    // Whether the first-time experience lets the player choose the character.
    bool FTUE_CharacterSelect() const { return _FTUE_CharacterSelect; }
    void SetFTUE_CharacterSelect(bool value) { _FTUE_CharacterSelect = value; }
    // Level of the first-time experience.
    const std::string& FTUE_Level() const { return _FTUE_Level; }
    void SetFTUE_Level(std::string value) { _FTUE_Level = std::move(value); }
    // Variant of that level.
    const std::string& FTUE_LevelVariant() const { return _FTUE_LevelVariant; }
    void SetFTUE_LevelVariant(std::string value) { _FTUE_LevelVariant = std::move(value); }
    // Seconds of play between interstitials.
    float timePlayToShowAd() const { return _timePlayToShowAd; }
    void SetTimePlayToShowAd(float value) { _timePlayToShowAd = value; }
    // The shorter gap used after a reduction.
    float timePlayToShowAdReduce() const { return _timePlayToShowAdReduce; }
    void SetTimePlayToShowAdReduce(float value) { _timePlayToShowAdReduce = value; }
    // Seconds to wait for the app-open ad at start.
    float timeToWaitOpenAd() const { return _timeToWaitOpenAd; }
    void SetTimeToWaitOpenAd(float value) { _timeToWaitOpenAd = value; }
    // Seconds of play between app-open ads.
    float timePlayToShowOpenAd() const { return _timePlayToShowOpenAd; }
    void SetTimePlayToShowOpenAd(float value) { _timePlayToShowOpenAd = value; }
    // First level that shows ads (a negative value reads as 0).
    int adShowFromLevel();
    void SetAdShowFromLevel(int value) { _adShowFromLevel = value; }
    // An interstitial when a level starts.
    bool adInterOnStart() const { return _adInterOnStart; }
    void SetAdInterOnStart(bool value) { _adInterOnStart = value; }
    // An interstitial when a level ends.
    bool adInterOnComplete() const { return _adInterOnComplete; }
    void SetAdInterOnComplete(bool value) { _adInterOnComplete = value; }
    // Coins for a level (0 or less reads as 10; only values above 0 are stored).
    int rewardLevel();
    void SetRewardLevel(int value);
    // Coins for an ad (0 or less reads as 100; only values above 0 are stored).
    int rewardByAd();
    void SetRewardByAd(int value);
    // Growth of the level reward (0 or less reads as 0.05; only values above 0 are stored).
    float rewardLevelScale();
    void SetRewardLevelScale(float value);
    // Seconds of the revive offer (a negative value reads as 5).
    int reviceCountDown();
    void SetReviceCountDown(int value) { _reviceCountDown = value; }
    // Revives per level (a negative value reads as 0).
    int reviceCountMax();
    void SetReviceCountMax(int value) { _reviceCountMax = value; }
    // Seconds before the refuse button shows (a negative value reads as 2).
    int reviceNoThankCountDown();
    void SetReviceNoThankCountDown(int value) { _reviceNoThankCountDown = value; }
    // Free revives.
    int reviceFree() const { return _reviceFree; }
    void SetReviceFree(int value) { _reviceFree = value; }
    // How a revive is paid for.
    CurrencyType reviceType() const { return _reviceType; }
    void SetReviceType(CurrencyType value) { _reviceType = value; }

    // The saved fields, in declaration order.
    template <class V>
    void Fields(V& v) {
        v("bundleVersion", bundleVersion);
        v("forceVersion", forceVersion);
        v("inAppUpdate", inAppUpdate);
        v("checkUPM", checkUPM);
        v("FTUE_Play", FTUE_Play);
        v("_FTUE_Character", _FTUE_Character);
        v("_FTUE_CharacterSelect", _FTUE_CharacterSelect);
        v("_FTUE_Level", _FTUE_Level);
        v("_FTUE_LevelVariant", _FTUE_LevelVariant);
        v("_timePlayToShowAd", _timePlayToShowAd);
        v("_timePlayToShowAdReduce", _timePlayToShowAdReduce);
        v("_timeToWaitOpenAd", _timeToWaitOpenAd);
        v("_timePlayToShowOpenAd", _timePlayToShowOpenAd);
        v("_adShowFromLevel", _adShowFromLevel);
        v("_adInterOnStart", _adInterOnStart);
        v("_adInterOnComplete", _adInterOnComplete);
        v("adShowInterFTUE", adShowInterFTUE);
        v("adUseBackup", adUseBackup);
        v("adUseBackupRewardInter", adUseBackupRewardInter);
        v("adUseBackupBannerInter", adUseBackupBannerInter);
        v("adUseOpenBackup", adUseOpenBackup);
        v("adUseNative", adUseNative);
        v("adUseNativeClickReLoad", adUseNativeClickReLoad);
        v("adUseNativeTimeReLoad", adUseNativeTimeReLoad);
        v("adUseInPlay", adUseInPlay);
        v("forceInterToReward", forceInterToReward);
        v("_rewardLevel", _rewardLevel);
        v("_rewardByAd", _rewardByAd);
        v("_rewardLevelScale", _rewardLevelScale);
        v("_reviceCountDown", _reviceCountDown);
        v("_reviceCountMax", _reviceCountMax);
        v("_reviceNoThankCountDown", _reviceNoThankCountDown);
        v("_reviceFree", _reviceFree);
        v("_reviceType", _reviceType);
    }

  protected:
    std::string _FTUE_Character = "masarati";
    bool _FTUE_CharacterSelect = false;
    std::string _FTUE_Level;
    std::string _FTUE_LevelVariant;
    float _timePlayToShowAd = 15;
    float _timePlayToShowAdReduce = 15;
    float _timeToWaitOpenAd = 8.6f;
    float _timePlayToShowOpenAd = 15;
    int _adShowFromLevel = 0;
    bool _adInterOnStart = true;
    bool _adInterOnComplete = true;
    int _rewardLevel = 50;
    int _rewardByAd = 500;
    float _rewardLevelScale = 0.05f;
    int _reviceCountDown = 5;
    int _reviceCountMax = 3;
    int _reviceNoThankCountDown = 2;
    int _reviceFree = 1;
    CurrencyType _reviceType = CurrencyType::Level;
};
