// The play profile: its default, and a profile file in the data folder for desktop runs.
#include <fstream>
#include <optional>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/harness/SdkProfile.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;
using ads_test::ThreadLog;

class ProfileTest : public ads_test::AdsTest {
  protected:
    void WriteProfile(const std::string& text) {
        std::ofstream(folder.path().string() + "/" + SdkProfile::kFileName) << text;
    }

    TempFolder folder;
};

TEST_F(ProfileTest, TheDefaultFillsShortlyRunsTwoSecondsOfGameTimeAndGrantsTheReward) {
    sim->ApplyProfile(SdkProfile::Default());
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    ThreadLog log;
    std::shared_ptr<FullScreenAd> ad;
    FullScreenAd::Load(FullScreenAd::Format::Rewarded, "any-unit", {}, [&](auto a, auto) { ad = a; });
    Step(17);  // 283 ms
    EXPECT_FALSE(ad);
    Step(2);
    ASSERT_TRUE(ad);
    ad->OnAdFullScreenContentClosed.Add([&] { log.Note("closed"); });
    ad->Show([&](auto) { log.Note("reward"); });
    Step(119);
    EXPECT_EQ(log.Size(), 0u);
    Step(2);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"reward", "closed"}));
    ad->Destroy();
}

TEST_F(ProfileTest, AProfileFileInTheDataFolderOverridesWhatItNamesAndKeepsTheRest) {
    WriteProfile(R"({
        "name": "stingy",
        "load": {"result": "fail", "code": 3, "message": "No fill.", "delayFrames": 2},
        "units": {"good": [{"result": "fill", "responseId": "r-1"}]},
        "show": {"closeAfterSeconds": 0.5, "reward": "never"},
        "keepCanShowAfterShow": true,
        "pauseAroundFullScreen": true,
        "delivery": {"FullScreenLoad": "worker"},
        "consent": {"statusOnUpdate": "Required", "form": "error"},
        "deviceScale": 2.0,
        "plugin": {"layouts": {"native_banner": {"closes": true, "closeAfterSeconds": 1}}}
    })");
    sim->SetDataFolder(folder.path().string());
    sim->ApplyDataFolderProfile();
    EXPECT_EQ(sim->journal().Last("Simulator.ApplyProfile")->args, std::vector<std::string>{"stingy"});
    EXPECT_EQ(sim->outcomes().defaultOutcome().kind, LoadOutcome::Kind::Fail);
    EXPECT_EQ(sim->outcomes().defaultOutcome().delay.kind, Delay::Kind::Frames);
    EXPECT_EQ(sim->outcomes().Queued("good"), 1u);
    EXPECT_EQ(sim->outcomes().defaultShow().reward, ShowScript::Reward::Never);
    EXPECT_DOUBLE_EQ(sim->outcomes().defaultShow().closeAfter.amount, 0.5);
    EXPECT_TRUE(sim->outcomes().defaultShow().paid);  // not named: kept
    EXPECT_TRUE(sim->keepCanShowAfterShow());
    EXPECT_TRUE(sim->pauseAroundFullScreen());
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    EXPECT_EQ(sim->Resolve(AdsCallback::FullScreenLoad), Delivery::Worker);
    EXPECT_EQ(sim->consentScript().statusOnUpdate, ConsentStatus::Required);
    EXPECT_EQ(sim->consentScript().form, ConsentScript::Form::Error);
    EXPECT_FLOAT_EQ(MobileAds::GetDeviceScale(), 2.0f);

    SdkProfile p = SdkProfile::LoadFromFolder(folder.path().string());
    ASSERT_EQ(p.pluginLayouts.count("native_banner"), 1u);
    EXPECT_TRUE(p.pluginLayouts["native_banner"].closes);
}

TEST_F(ProfileTest, AnUnreadableProfileFileFallsBackToTheDefaultWithAWarning) {
    WriteProfile("{ this is not json");
    SdkProfile p = SdkProfile::LoadFromFolder(folder.path().string());
    EXPECT_EQ(p.name, "default");
    EXPECT_EQ(p.load.kind, LoadOutcome::Kind::Fill);
    EXPECT_TRUE(world.log().ContainsFragment("[AdsSdk] ads_profile.json: not JSON"));
}

TEST_F(ProfileTest, UnknownValuesAreNamedAndLeaveTheDefaultInPlace) {
    std::vector<std::string> problems;
    SdkProfile p = SdkProfile::FromJson(
        R"({"load": {"result": "maybe"}, "delivery": {"Start": "sideways"}, "keepCanShowAfterShow": "yes"})",
        &problems);
    EXPECT_EQ(p.load.kind, LoadOutcome::Kind::Fill);
    EXPECT_TRUE(p.delivery.empty());
    EXPECT_FALSE(p.keepCanShowAfterShow);
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(ProfileTest, NoProfileFileGivesTheDefault) {
    EXPECT_EQ(SdkProfile::LoadFromFolder(folder.path().string()).name, "default");
    EXPECT_EQ(SdkProfile::LoadFromFolder("").name, "default");
}

}  // namespace
