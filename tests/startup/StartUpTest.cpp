// The whole start-up on the SDK stand-ins, launch after launch on one data folder: the splash with its
// services, remote configuration and start-up ads, the brand screen, the boot scene and the garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/PlayerPreb.h"
#include "platform/app/DateText.h"
#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "startup/BrandItemController.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/ScreenChecks.h"

namespace startup_test {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
// Events of one ad kind ("MrecOpen_LoadRequest", ...).
int KindEvents(Launch& launch, const std::string& kind) {
    int n = 0;
    for (const auto& name : launch.EventNames()) n += name.rfind(kind + "_", 0) == 0;
    return n;
}
std::vector<std::string> NoteNames(const Launch& launch) {
    std::vector<std::string> out;
    for (const auto& n : launch.notes) out.push_back(n.what);
    return out;
}
// How many times the splash-complete notice was raised.
long Completions(const Launch& launch) {
    const std::vector<std::string> names = NoteNames(launch);
    return std::count(names.begin(), names.end(), "Complete");
}
bool BrandScreenShown(Launch& launch) {
    return launch.splash->brandScreen && launch.splash->brandScreen->gameObject().activeSelf();
}
// The stored brand flag, or -1 while nothing wrote it.
int StoredBrandFlag(Launch& launch) {
    return launch.prefs->HasKey("canShowSelectBrand") ? launch.prefs->GetInt("canShowSelectBrand") : -1;
}

// First launch: the brand screen over the opening MREC, a pick and a confirmation; then a later launch that
// skips the opening MREC and the brand screen but still shows the opening interstitial.
TEST_F(StartupTest, FirstLaunchConfirmsTheBrandScreenAndALaterLaunchSkipsIt) {
    const std::string firstDay = engine::DateText::Write(localTime->Now());
    {
        Launch launch(data.path());
        launch.Open();
        ASSERT_TRUE(launch.RunUntil([&] { return BrandScreenShown(launch); })) << launch.Lines();
        EXPECT_EQ(NoteNames(launch), (std::vector<std::string>{"FirebaseDone", "AdsDone"}));
        EXPECT_FALSE(launch.OverlayShown());
        EXPECT_GT(launch.peakFill, 0.95f);
        EXPECT_EQ(launch.Positions("MrecOpen_ShowSuccess"), std::vector<std::string>{"Mrec Open"});
        EXPECT_EQ(launch.Count("splash_screen_show"), 1);
        EXPECT_EQ(launch.Count("splash_screen_show_first"), 1);

        BrandScreenController& brand = *launch.splash->brandScreen;
        brand.brandItems.at(1)->btn->onClick.Invoke();
        launch.RunFor(2.1);
        ASSERT_TRUE(brand.confirmBtn->gameObject().activeSelf());
        brand.confirmBtn->onClick.Invoke();
        EXPECT_EQ(NoteNames(launch), (std::vector<std::string>{"FirebaseDone", "AdsDone", "Complete"}));
        EXPECT_EQ(launch.Count("splash_screen_confirm"), 1);
        EXPECT_EQ(StoredBrandFlag(launch), 0);

        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled(); })) << launch.Lines();
        EXPECT_EQ(launch.ActiveScene(), "Garage");
        EXPECT_EQ(launch.prefs->GetString("TimeDailyGoal"), firstDay);
        EXPECT_EQ(PlayerPreb::StartCountTimeDailyGoal(), 1);
        EXPECT_EQ(launch.Positions("InterOpen_ShowSuccess"), std::vector<std::string>{"Inter Open"});
        EXPECT_TRUE(Has(launch.EventNames(), "MrecOpen_Close")) << "hidden with the screen";
    }
    localTime->Advance(24 * 3600.0);
    {
        Launch launch(data.path());
        launch.Open();
        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled(); })) << launch.Lines();
        EXPECT_EQ(launch.ActiveScene(), "Garage");
        EXPECT_EQ(KindEvents(launch, "MrecOpen"), 0);
        EXPECT_EQ(launch.Count("splash_screen_show"), 0);
        // The splash completes as soon as the boot scene is in, while the bar still runs to 1.
        ASSERT_EQ(NoteNames(launch), (std::vector<std::string>{"FirebaseDone", "Complete"}));
        EXPECT_LT(launch.notes.back().fill, 1.0f);
        ASSERT_TRUE(launch.RunUntil([&] { return launch.notes.size() == 3; }));
        EXPECT_EQ(launch.notes.back().what, "AdsDone");
        launch.RunFor(0.5);
        EXPECT_EQ(launch.Positions("InterOpen_ShowSuccess"), std::vector<std::string>{"Inter Open"});
        EXPECT_FALSE(launch.OverlayShown());
        EXPECT_EQ(launch.prefs->GetString("TimeDailyGoal"), firstDay) << "the daily-goal clock starts once";
    }
}

// What a new player first sees reads on a landscape phone: the loading overlay's line fits its box, the
// brand screen's items say what they are over no blank white box, and a tap on an item shows it picked
// (its own face and its tick) before the confirm button comes; nothing of it lies over another button.
TEST_F(StartupTest, TheFirstLaunchsScreensReadAndAPickIsSeen) {
    Launch launch(data.path());
    engine::Screen::SetResolution(1920, 1080);
    launch.Open();
    const auto reads = [&](const engine::GameObject& screen) {
        EXPECT_EQ(screen_checks::Misplaced(screen), std::vector<std::string>{});
        EXPECT_EQ(screen_checks::ScreenFaults(launch.world.engine()), std::vector<std::string>{});
    };
    ASSERT_TRUE(launch.RunUntil([&] { return launch.OverlayShown(); }));
    {
        SCOPED_TRACE("loading overlay");
        reads(*UILoadingController::instance->container);
    }
    // The opening interstitial shows over the brand screen first, and the brand screen reads once it has
    // gone, beside the MREC.
    ASSERT_TRUE(launch.RunUntil([&] {
        return BrandScreenShown(launch) && launch.Count("InterOpen_Close") > 0;
    })) << launch.Lines();
    for (const auto& view : engine::sdk::AdViewBoard::Shared().Shown())
        EXPECT_FALSE(view.fullScreen) << view.kind;
    launch.Frame();  // the ad views are drawn at the frame's end
    BrandScreenController& brand = *launch.splash->brandScreen;
    {
        SCOPED_TRACE("brand screen");
        reads(brand.gameObject());
    }
    BrandItemController& picked = *brand.brandItems.at(1);
    launch.RunFor(0.5);  // a finger comes some frames after the screen
    ASSERT_TRUE(engine::EventSystem::current()->Press(picked.gameObject()));
    launch.RunFor(2.1);
    {
        SCOPED_TRACE("brand screen with a pick");
        reads(brand.gameObject());
        for (const auto& item : brand.brandItems) {
            const bool chosen = item.get() == &picked;
            EXPECT_EQ(item->tickGO->activeInHierarchy(), chosen) << item->gameObject().name();
            EXPECT_EQ(item->itemBG->sprite() == brand.brandItems.at(0)->itemBG->sprite() ||
                          item.get() == brand.brandItems.at(0).get(),
                      !chosen)
                << item->gameObject().name() << "'s face says whether it is picked";
        }
        EXPECT_TRUE(brand.confirmBtn->gameObject().activeInHierarchy());
    }
}

// Without the brand option no start-up ad is loaded, the bar stops at 0.9, and the overlay goes when the
// splash completes instead of staying over the game.
TEST_F(StartupTest, WithoutTheBrandOptionTheBarEndsAtNineTenthsAndTheOverlayGoes) {
    Launch launch(data.path());
    launch.Open([](AdsSplashController& splash, AdsManager&) { splash.isUseSelectBrand = false; });
    ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled(); })) << launch.Lines();
    EXPECT_EQ(launch.ActiveScene(), "Garage");
    ASSERT_EQ(NoteNames(launch), (std::vector<std::string>{"FirebaseDone", "AdsDone", "Complete"}));
    // A frame or two short of its goal: 0.9, not the 1 of the brand option.
    EXPECT_GT(launch.peakFill, 0.85f);
    EXPECT_LE(launch.peakFill, 0.9f + 1e-5f);
    EXPECT_FALSE(launch.OverlayShown());
    EXPECT_EQ(KindEvents(launch, "MrecOpen") + KindEvents(launch, "InterOpen"), 0);
    EXPECT_EQ(StoredBrandFlag(launch), -1);
}

// Start-up ads that fill, fail or never answer: the launch always reaches the garage with the splash
// completed once; the brand screen comes only over a loaded opening MREC, and its countdown closes it
// without storing a confirmation.
TEST_F(StartupTest, StartUpAdsThatFillFailOrNeverAnswerAllEndInTheGarage) {
    struct Case {
        const char* name;
        const char* profile;  // ads_profile.json, or nullptr for the default play profile
        bool brandScreen;
    };
    const Case cases[] = {
        {"fill", nullptr, true},
        {"fail", R"({"load": {"result": "fail", "code": 3, "message": "No fill."}})", false},
        {"never", R"({"load": {"result": "never"}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.profile) std::ofstream(folder.path() / "ads_profile.json") << c.profile;
        Launch launch(folder.path());
        launch.Open();
        bool brandSeen = false;
        ASSERT_TRUE(launch.RunUntil([&] {
            brandSeen = brandSeen || BrandScreenShown(launch);
            return launch.Settled() && !BrandScreenShown(launch);
        })) << launch.Lines();
        EXPECT_EQ(launch.ActiveScene(), "Garage");
        EXPECT_EQ(brandSeen, c.brandScreen);
        EXPECT_EQ(Completions(launch), 1);
        EXPECT_EQ(launch.Count("InterOpen_ShowSuccess"), c.brandScreen ? 1 : 0);
        EXPECT_EQ(launch.Count("splash_screen_confirm"), 0);
        EXPECT_EQ(StoredBrandFlag(launch), -1) << "the next launch offers the screen again";
        EXPECT_FALSE(launch.OverlayShown());
    }
}

// The remote configuration overwrites the ads configuration by field name and the game's ad pacing when it
// answers; a failed or silent server leaves both as they were, and the start-up does not wait for it.
TEST_F(StartupTest, RemoteConfigurationThatSucceedsFailsOrNeverAnswers) {
    struct Case {
        const char* name;
        const char* remote;
        bool applied;
        bool interOpenSkipped;  // the remote switch came before the opening interstitial's load
    };
    const Case cases[] = {
        {"success",
         R"({"outcome": "success", "delay_ms": 100, "values": {"timePlayToShowAds": 33, "adLoadTimeOut": "7.5",
             "isUseAdNative": false, "nativeBannerTimeReload": 21, "timeBreakUiOff": 42, "nativeVideo": false,
             "timeToShowCommercial": 90, "isUseAdInterOpen": false}})",
         true, true},
        // Arriving after the splash is over, the values still land; the opening interstitial was shown.
        {"late success",
         R"({"outcome": "success", "delay_ms": 45000, "values": {"timePlayToShowAds": 33, "adLoadTimeOut": 7.5,
             "isUseAdNative": "false", "nativeBannerTimeReload": 21, "timeBreakUiOff": 42, "nativeVideo": false,
             "timeToShowCommercial": 90, "isUseAdInterOpen": false}})",
         true, false},
        {"failure", R"({"outcome": "failure", "delay_ms": 100})", false, false},
        {"never", R"({"outcome": "never"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::ofstream(folder.path() / "remote_config.json") << c.remote;
        Launch launch(folder.path());
        launch.Open();
        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled() && !BrandScreenShown(launch); }))
            << launch.Lines();
        EXPECT_EQ(launch.ActiveScene(), "Garage");
        if (c.applied && !c.interOpenSkipped)
            EXPECT_FLOAT_EQ(AdsManager::Instance()->adsConfigs.timePlayToShowAds,
                            AdsConfigs().timePlayToShowAds)
                << "not in yet when the splash completed";
        launch.RunFor(50);  // past the slowest answer
        const AdsConfigs& configs = AdsManager::Instance()->adsConfigs;
        const AdsConfigs defaults;
        EXPECT_FLOAT_EQ(configs.timePlayToShowAds, c.applied ? 33 : defaults.timePlayToShowAds);
        EXPECT_FLOAT_EQ(configs.adLoadTimeOut, c.applied ? 7.5f : defaults.adLoadTimeOut);
        EXPECT_EQ(configs.isUseAdNative, c.applied ? false : defaults.isUseAdNative);
        EXPECT_FLOAT_EQ(configs.nativeBannerTimeReload, c.applied ? 21 : defaults.nativeBannerTimeReload);
        EXPECT_FLOAT_EQ(configs.adNativeTimeReload, defaults.adNativeTimeReload);
        EXPECT_EQ(PlayerPreb::TimeBreakUiOff(), c.applied ? 42 : 10);
        EXPECT_EQ(PlayerPreb::NativeVideo(), !c.applied);
        EXPECT_EQ(PlayerPreb::TimeShowInterCity(), c.applied ? 90 : 120);
        EXPECT_EQ(PlayerPreb::TimeBreakInterShow(), 3);
        // A remote switch that arrived while the opening MREC was loading: no opening interstitial at all.
        EXPECT_EQ(KindEvents(launch, "InterOpen") == 0, c.interOpenSkipped);
    }
}

// The ad pacing is seconds and counts of breaks: a remote value out of 0..86400 keeps the stored one and
// says so. A pacing of -100000 was once stored, and being the next launch's default it stayed.
TEST_F(StartupTest, RemotePacingOutOfRangeIsNotStored) {
    WriteFile("remote_config.json", R"({"outcome": "success", "values": {"timeBreakUiOff": -100000,
        "timeToShowCommercial": 86401, "timetoshowpopupmission": 2147483647, "timeBreakInterShow": -1,
        "timeToShowCommercialNext": 86400}})");
    Launch launch(data.path());
    launch.Open();
    ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled() && !BrandScreenShown(launch); }))
        << launch.Lines();
    EXPECT_EQ(PlayerPreb::TimeBreakUiOff(), 10);
    EXPECT_EQ(PlayerPreb::TimeShowInterCity(), 120);
    EXPECT_EQ(PlayerPreb::TimeToShowPopUpMission(), 60);
    EXPECT_EQ(PlayerPreb::TimeBreakInterShow(), 3);
    EXPECT_EQ(PlayerPreb::TimeShowInterCityNext(), 86400);
    EXPECT_NE(launch.Lines().find("Remote configuration: timeBreakUiOff -100000 is out of range (0..86400); "
                                  "the stored 10 is kept"),
              std::string::npos)
        << launch.Lines();
}

// The remote defaults are every key at its target's value when the start-up builds them: the ad pacing as
// the last launch stored it. The ads framework's own splash installs and reads only its twelve keys.
TEST_F(StartupTest, TheRemoteDefaultsHoldEachTargetsCurrentValueAndTheTwinLeavesTheGamesKeysAlone) {
    const std::vector<std::string> frameworkKeys = {"adInterOnComplete",
                                                    "adInterOnStart",
                                                    "timePlayToShowAds",
                                                    "adNativeBannerHeight",
                                                    "adNativeTimeReload",
                                                    "adLoadTimeOut",
                                                    "isUseAdNative",
                                                    "nativeVideoCountdownTimerDuration",
                                                    "nativeVideoDelayBeforeCountdown",
                                                    "nativeVideoCloseClickableDelay",
                                                    "nativeBannerTimeReload",
                                                    "isUseAdInterOpen"};
    const std::vector<std::string> gameKeys = {
        "timetoshowpopupmission", "showInterUiWin",           "timeBreakInterShow", "timeBreakUiOff",
        "timeToShowCommercial",   "timeToShowCommercialNext", "nativeVideo"};
    const auto keys = [](Launch& launch) {
        std::vector<std::string> out = launch.sdks->analytics().Keys();
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    WriteFile("remote_config.json",
              R"({"outcome": "success", "values": {"timeBreakUiOff": 42, "adLoadTimeOut": 9}})");
    {
        Launch launch(data.path());
        launch.Open();
        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled() && !BrandScreenShown(launch); }));
        EXPECT_EQ(PlayerPreb::TimeBreakUiOff(), 42);
    }
    WriteFile("remote_config.json", R"({"outcome": "failure"})");
    {
        Launch launch(data.path());
        launch.Open();
        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled() && !BrandScreenShown(launch); }));
        std::vector<std::string> all = frameworkKeys;
        all.insert(all.end(), gameKeys.begin(), gameKeys.end());
        EXPECT_EQ(keys(launch), sorted(all));
        EXPECT_EQ(launch.sdks->analytics().Value("timeBreakUiOff")->LongValue(), 42);
        EXPECT_DOUBLE_EQ(launch.sdks->analytics().Value("adLoadTimeOut")->DoubleValue(), 5)
            << "the ads configuration starts from the scene's values on every launch";
        EXPECT_EQ(PlayerPreb::TimeBreakUiOff(), 42);
    }
    WriteFile("remote_config.json",
              R"({"outcome": "success", "values": {"timeBreakUiOff": 7, "adLoadTimeOut": 9}})");
    {
        Launch launch(data.path());
        launch.Open({}, true);
        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled() && !BrandScreenShown(launch); }))
            << launch.Lines();
        EXPECT_EQ(launch.ActiveScene(), "Garage");
        // The SDK lists the server's keys too; of the game's keys only the one the server sent is there.
        std::vector<std::string> expected = frameworkKeys;
        expected.push_back("timeBreakUiOff");
        EXPECT_EQ(keys(launch), sorted(expected));
        EXPECT_FLOAT_EQ(AdsManager::Instance()->adsConfigs.adLoadTimeOut, 9);
        EXPECT_EQ(PlayerPreb::TimeBreakUiOff(), 42) << "the game's keys are the game splash's alone";
    }
}

// A settings record with every unit id of the packaged test set, which a case then spoils.
std::shared_ptr<AdsSettings> Settings(const std::function<void(AdsSettings&)>& spoil) {
    auto s = std::make_shared<AdsSettings>();
    s->SetAdsNetworks({AdsNetworks::Admob});
    s->isAdmobTest = false;
    const auto one = [](const char* id) { return std::vector<Placement>{Placement{{id}}}; };
    s->ADMOB_Android.bannerIds = one("ca-app-pub-3940256099942544/6300978111");
    s->ADMOB_Android.interIds = one("ca-app-pub-3940256099942544/1033173712");
    s->ADMOB_Android.rewardIds = one("ca-app-pub-3940256099942544/5224354917");
    s->ADMOB_Android.mrecIds = one("ca-app-pub-3940256099942544/6300978111");
    s->ADMOB_Android.appOpenIds = one("ca-app-pub-3940256099942544/9257395921");
    s->ADMOB_Android.interOpenIds = one("ca-app-pub-3940256099942544/1033173712");
    s->ADMOB_Android.mrecOpenIds = one("ca-app-pub-3940256099942544/6300978111");
    s->ADMOB_Android.nativeOverlayIds = one("ca-app-pub-3940256099942544/2247696110");
    spoil(*s);
    return s;
}

// These once held the start-up for good before the boot scene: every wait for a start-up ad is bounded by
// the ads manager, and the start-up goes on without that ad.
TEST_F(StartupTest, AStartUpAdThatCanNeverLoadDoesNotHoldTheStartUp) {
    struct Case {
        const char* name;
        std::function<void(AdsSettings&)> spoil;
        bool nativeOpen;
    };
    const Case cases[] = {
        {"ads manager failed", [](AdsSettings& s) { s.SetAdsNetworks({}); }, false},
        {"no placement of the kind", [](AdsSettings& s) { s.ADMOB_Android.nativePlatformIds.clear(); }, true},
        {"empty unit id", [](AdsSettings& s) { s.ADMOB_Android.mrecOpenIds = {Placement{{""}}}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Launch launch(folder.path());
        launch.Open([&](AdsSplashController& splash, AdsManager& ads) {
            ads.SetSettingsAds(Settings(c.spoil));
            if (c.nativeOpen) {
                splash.isUseNormalMrecOpen = false;
                splash.isUseNativeMrecOpen = true;
            }
        });
        ASSERT_TRUE(launch.RunUntil([&] { return launch.Settled(); })) << launch.Lines();
        EXPECT_EQ(launch.ActiveScene(), "Garage");
        EXPECT_FALSE(BrandScreenShown(launch));
        EXPECT_EQ(Completions(launch), 1);
        EXPECT_FALSE(launch.OverlayShown());
    }
}

}  // namespace
}  // namespace startup_test
