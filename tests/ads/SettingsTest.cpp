// The ads settings asset (the packaged one and a new one), its reader, and the base library's older
// settings record with its network flags and attribution key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdsWorld.h"
#include "ads/legacy/AdsSettings.h"
#include "framework/services/AppsFlyerSettings.h"
#include "platform/resources/Resources.h"

namespace ads_test {
namespace {

using LegacySettings = ::Base::Ads::AdsSettings;
using ::Base::Ads::AdMediation;

class Settings : public AdsWorld {};

// Checks the data that ships with the game, so editing the asset can fail this test with no change
// in code.
TEST_F(Settings, ThePackagedAssetHasWhatTheGameUses) {
    auto s = AdsSettings::Instance();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->AdsNetworks(), (std::vector<AdsNetworks>{AdsNetworks::Admob}));
    EXPECT_EQ(s->bannerPosition, BannerPos::Bottom);
    EXPECT_EQ(s->autoReLoadMax, 2);
    EXPECT_TRUE(s->isAdmobTest);
    EXPECT_EQ(s->appsFlyerDevKey, AdsSettings::kDevKeyPlaceholder);
    // The reader starts its complaints with this name when it is given no other source, so the
    // packaged asset must read without one.
    EXPECT_FALSE(log().ContainsFragment("AdsSettingsAsset:"));
    for (bool ios : {false, true})
        for (bool test : {false, true}) {
            // Covers the four pairs of platform and test mode, and the trace names the pair that
            // failed.
            const AdmobUnitID& r = s->AdmobUnitIDFor(ios, test);
            SCOPED_TRACE(std::string(ios ? "iOS" : "Android") + (test ? " test" : ""));
            for (const auto* list : {&r.interIds, &r.rewardIds, &r.appOpenIds, &r.bannerIds, &r.mrecIds,
                                     &r.mrecOpenIds, &r.interOpenIds, &r.nativeOverlayIds})
                EXPECT_FALSE(list->empty());
            // An exact count, and an ASSERT because index 1, which is order Two, is read after the
            // loop.
            ASSERT_EQ(r.nativePlatformIds.size(), 3u);
        }
    // In test mode on Android, plug-in native order Two loads the sample native unit.
    EXPECT_EQ(s->AdmobUnitIDFor(false, true).nativePlatformIds[1].stringIDs,
              (std::vector<std::string>{"ca-app-pub-3940256099942544/2247696110"}));
}

TEST_F(Settings, ANewAssetHasNoNetworkAndTheSampleTestIds) {
    // Built directly rather than read from JSON, so these are the defaults of the code itself.
    AdsSettings s;
    EXPECT_TRUE(s.AdsNetworks().empty());
    EXPECT_EQ(s.autoReLoadMax, 2);
    EXPECT_EQ(s.bannerPosition, BannerPos::Bottom);
    // The live ids start empty and only the test records are filled.
    EXPECT_TRUE(s.ADMOB_Android.interIds.empty());
    EXPECT_EQ(s.ADMOB_IOS_Test.rewardIds.at(0).stringIDs,
              (std::vector<std::string>{"ca-app-pub-3940256099942544/1712485313"}));
    // A new record has two native placements where the packaged asset has three.
    EXPECT_EQ(s.ADMOB_Android_Test.nativePlatformIds.size(), 2u);
}

TEST_F(Settings, ChoosingAdmobListsItFollowedByNone) {
    AdsSettings s;
    // None is stored as a real last entry, so the list holds two items although one network was
    // chosen.
    s.SetFlagNetWorks(AdsNetworks::Admob);
    EXPECT_EQ(s.AdsNetworks(), (std::vector<AdsNetworks>{AdsNetworks::Admob, AdsNetworks::None}));
    EXPECT_TRUE(s.showADMOB);
    EXPECT_FALSE(s.showIRON);
    EXPECT_FALSE(s.showMAX);
}

TEST_F(Settings, CreatePlacementMakesOnePlacementPerId) {
    // Two ids become two placements of one id each, not one placement that holds both.
    auto placements = AdsSettings::CreatePlacement({"a", "b"});
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[0].stringIDs, (std::vector<std::string>{"a"}));
    EXPECT_EQ(placements[1].stringIDs, (std::vector<std::string>{"b"}));
}

// Each bad field keeps its default and is named with the file it came from. A wait of 1e39 s was once
// taken (so ad waits never ended) and a misspelt field was ignored without a word.
TEST_F(Settings, AFieldOfTheWrongKindOrOutOfRangeIsReportedByTheFileAndKeepsItsDefault) {
    // Good and bad fields are mixed on purpose. The two misspelt names differ from real ones only
    // in letter case: waitAdLoadedTimeout for waitAdLoadedTimeOut and bannerIDs for bannerIds.
    auto doc = nlohmann::json::parse(R"({"$type": "Korvath.Base.Ads.AdsSettings", "autoReLoadMax": "three",
        "adsNetworks": ["Admob"], "bannerPosition": "Sideways", "waitAdLoadedTimeOut": 1e39,
        "waitAdLoadedTimeout": 3, "showIRON": true,
        "ADMOB_Android": {"interIds": [{"stringIDs": ["x", 4]}], "rewardIds": [{"stringIDs": ["r"]}],
                          "bannerIDs": []}})");
    auto s = AdsSettings::FromJson(doc);
    // Bad fields do not fail the read; a record still comes back.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->autoReLoadMax, 2);
    EXPECT_EQ(s->bannerPosition, BannerPos::Bottom);
    EXPECT_FLOAT_EQ(s->waitAdLoadedTimeOut, 5);
    // One bad element rejects its whole list: the number 4 costs the valid "x" beside it, while
    // the neighbouring rewardIds is still read.
    EXPECT_TRUE(s->ADMOB_Android.interIds.empty());
    EXPECT_EQ(s->ADMOB_Android.rewardIds.size(), 1u);
    for (const char* line : {
             "AdsSettingsAsset: autoReLoadMax must be a whole number from 0 to 100; the default is kept",
             "AdsSettingsAsset: waitAdLoadedTimeOut must be a number of seconds from 0 to 3600; the default "
             "is kept",
             "AdsSettingsAsset: ADMOB_Android.interIds must be a list of placements; the default is kept",
             "AdsSettingsAsset: unknown field \"waitAdLoadedTimeout\" is ignored",
             "AdsSettingsAsset: unknown field \"ADMOB_Android.bannerIDs\" is ignored",
         })
        EXPECT_TRUE(log().Contains(line)) << line;
    // A field of the editor's record that nothing reads is no misspelling.
    EXPECT_FALSE(log().ContainsFragment("showIRON"));
    EXPECT_FALSE(log().ContainsFragment("[AdsSettings]"));

    struct Case {
        const char* json;
        int retries;
        float wait;
    };
    // The first two rows lie just outside the limits and the third has the wrong kind of value, so
    // all three give the defaults 2 and 5. The last two rows are the limits themselves, which are
    // accepted: 0 is a real setting, not a sign for "unset".
    const Case ranges[] = {
        {R"({"autoReLoadMax": -1, "waitAdLoadedTimeOut": -0.5})", 2, 5},
        {R"({"autoReLoadMax": 101, "waitAdLoadedTimeOut": 3600.5})", 2, 5},
        {R"({"autoReLoadMax": 2.5, "waitAdLoadedTimeOut": "5"})", 2, 5},
        {R"({"autoReLoadMax": 0, "waitAdLoadedTimeOut": 0})", 0, 0},
        {R"({"autoReLoadMax": 100, "waitAdLoadedTimeOut": 3600})", 100, 3600},
    };
    for (const Case& c : ranges) {
        SCOPED_TRACE(c.json);
        nlohmann::json d = nlohmann::json::parse(c.json);
        // The reader wants the type name in every document, so it is added here instead of being
        // repeated in each row.
        d["$type"] = AdsSettings::kTypeName;
        auto read = AdsSettings::FromJson(d, "elsewhere.json");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->autoReLoadMax, c.retries);
        EXPECT_FLOAT_EQ(read->waitAdLoadedTimeOut, c.wait);
    }
    // The second argument of FromJson replaces the default source name at the head of each
    // message.
    EXPECT_TRUE(log().ContainsFragment("elsewhere.json: autoReLoadMax must be"));
    // The older library's type name is refused with a null result, not read as a record full of
    // defaults.
    EXPECT_FALSE(AdsSettings::FromJson(nlohmann::json::parse(R"({"$type": "Base.Ads.AdsSettings"})")));
}

TEST_F(Settings, WithoutAnAssetTheManagerRaisesItsError) {
    // The data folder holds no settings asset, so the lookup finds nothing.
    engine::Resources::SetContentFolder(data.path());
    Build();
    try {
        manager->SettingsAds();
        // Without this, a call that returned normally would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // Compared character for character, so the text must match the manager's, spelling
        // included.
        EXPECT_STREQ(e.what(),
                     "[AdsManager] AdsSettings NULL --> Please creat from Ads Manager/Ads Settings");
    }
    // The content folder is static state, and later tests in the process would otherwise look in
    // this test's folder.
    engine::Resources::SetContentFolder({});
}

class LegacyRecord : public AdsWorld {
  protected:
    // The cached record and the lookup function are static and outlive a test. Clearing them in
    // the destructor works even when an ASSERT leaves the test body early.
    ~LegacyRecord() override {
        LegacySettings::ClearCache();
        Korvath::Base::AppsFlyer::AppsFlyerSettings::SetEnvironmentLookup(nullptr);
    }
};

TEST_F(LegacyRecord, ANewRecordReadsIronAndAdmobAndKeepsThatReading) {
    LegacySettings s;
    // The flags are bits, IRON 1, MAX 2 and ADMOB 4, so 5 is IRON with ADMOB.
    EXPECT_EQ(static_cast<int>(s.flagsNetWork()), 5);
    s.adsNetWork = {AdMediation::ADMOB};
    EXPECT_EQ(static_cast<int>(s.flagsNetWork()), 5);  // stored by the first read
}

TEST_F(LegacyRecord, WritingTheFlagsRebuildsTheList) {
    struct Case {
        int flags;
        std::vector<AdMediation> list;
        const char* line;
        // Differs from flags only for 3, IRON with MAX: that pair is not supported, so the list is
        // emptied and 0 is read back. Writing 0 also empties the list but expects no log line.
        int readBack;
    };
    for (const Case& c : {Case{1, {AdMediation::IRON}, "Use Mediation: IRON", 1},
                          Case{6, {AdMediation::MAX, AdMediation::ADMOB}, "Use Mediation: MAX + ADMOB", 6},
                          Case{3, {}, "NOT SUPPORT", 0}, Case{0, {}, nullptr, 0}}) {
        LegacySettings s;
        // This read stores 5, which none of the four rows writes.
        ASSERT_EQ(static_cast<int>(s.flagsNetWork()), 5);  // a write differs from what is stored
        s.SetFlagsNetWork(static_cast<AdMediation>(c.flags));
        EXPECT_EQ(s.adsNetWork, c.list) << c.flags;
        if (c.line) EXPECT_TRUE(log().Contains(c.line)) << c.flags;
        EXPECT_EQ(static_cast<int>(s.flagsNetWork()), c.readBack) << c.flags;
    }
}

TEST_F(LegacyRecord, TheSharedRecordIsTheDefaultsWhenThePackagedAssetIsOfTheOtherKind) {
    // An asset of the wrong type gives a usable default record and a log line, not null.
    auto shared = LegacySettings::Instance();
    ASSERT_TRUE(shared);
    EXPECT_TRUE(log().ContainsFragment("is not a record of this kind; using the defaults"));
    EXPECT_EQ(static_cast<int>(shared->flagsNetWork()), 5);
    EXPECT_FALSE(::Base::Ads::AdUnitId{}.bannerId());
}

TEST_F(LegacyRecord, TheAttributionKeyComesFromOutsideTheRepository) {
    LegacySettings s;
    EXPECT_EQ(s.AppsFlyerDevKey, LegacySettings::kDevKeyPlaceholder);
    // Replaces the real environment, so the result does not depend on the machine that runs the
    // test.
    Korvath::Base::AppsFlyer::AppsFlyerSettings::SetEnvironmentLookup(
        [](const char*) -> std::optional<std::string> { return std::nullopt; });
    // With no variable set the result is empty, and the placeholder is not passed on as if it were
    // a key.
    EXPECT_EQ(s.ResolveAppsFlyerDevKey(), "");
    Korvath::Base::AppsFlyer::AppsFlyerSettings::SetEnvironmentLookup(
        [](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "BIGCITY_ATTRIBUTION_DEV_KEY") return std::string("key-from-env");
            return std::nullopt;
        });
    // The same record now gives the key, so the earlier empty answer was not stored.
    EXPECT_EQ(s.ResolveAppsFlyerDevKey(), "key-from-env");
}

}  // namespace
}  // namespace ads_test
