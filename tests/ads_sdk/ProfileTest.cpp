// The play profile: its default, and a profile file in the data folder for desktop runs.
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include "AdsTestSupport.h"
#include "platform/engine/Log.h"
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
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything reads it. A second call replaces the file's content.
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
    // The fill is bracketed: none after 17 frames, 283 ms, and one after 19 frames, 317 ms.
    Step(17);  // 283 ms
    EXPECT_FALSE(ad);
    Step(2);
    ASSERT_TRUE(ad);
    ad->OnAdFullScreenContentClosed.Add([&] { log.Note("closed"); });
    ad->Show([&](auto) { log.Note("reward"); });
    // The same bracket for the show: 119 frames are 1.98 s with nothing reported, and 121 frames
    // are 2.02 s with both callbacks in.
    Step(119);
    EXPECT_EQ(log.Size(), 0u);
    Step(2);
    // The order counts: the reward must arrive before the close.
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
    // The folder has to be set first, because ApplyDataFolderProfile takes no path of its own.
    sim->SetDataFolder(folder.path().string());
    sim->ApplyDataFolderProfile();
    EXPECT_EQ(sim->journal().Last("Simulator.ApplyProfile")->args, std::vector<std::string>{"stingy"});
    EXPECT_EQ(sim->outcomes().defaultOutcome().kind, LoadOutcome::Kind::Fail);
    EXPECT_EQ(sim->outcomes().defaultOutcome().delay.kind, Delay::Kind::Frames);
    // A list under "units" becomes the queue of that unit, one entry for each item.
    EXPECT_EQ(sim->outcomes().Queued("good"), 1u);
    EXPECT_EQ(sim->outcomes().defaultShow().reward, ShowScript::Reward::Never);
    EXPECT_DOUBLE_EQ(sim->outcomes().defaultShow().closeAfter.amount, 0.5);
    EXPECT_TRUE(sim->outcomes().defaultShow().paid);  // not named: kept
    EXPECT_TRUE(sim->keepCanShowAfterShow());
    EXPECT_TRUE(sim->pauseAroundFullScreen());
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    // Main-thread delivery was switched on just above, yet the load callback still resolves to the
    // worker: a delivery named in the profile wins over the general switch.
    EXPECT_EQ(sim->Resolve(AdsCallback::FullScreenLoad), Delivery::Worker);
    EXPECT_EQ(sim->consentScript().statusOnUpdate, ConsentStatus::Required);
    EXPECT_EQ(sim->consentScript().form, ConsentScript::Form::Error);
    EXPECT_FLOAT_EQ(MobileAds::GetDeviceScale(), 2.0f);

    SdkProfile p = SdkProfile::LoadFromFolder(folder.path().string());
    // Asked with count first, because the operator[] below would insert a default layout for a
    // missing name.
    ASSERT_EQ(p.pluginLayouts.count("native_banner"), 1u);
    EXPECT_TRUE(p.pluginLayouts["native_banner"].closes);
}

TEST_F(ProfileTest, AnUnreadableProfileFileFallsBackToTheDefaultWithAWarning) {
    WriteProfile("{ this is not json");
    SdkProfile p = SdkProfile::LoadFromFolder(folder.path().string());
    // Broken JSON does not throw; the caller gets the complete default profile and the log a
    // warning.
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
    // An unknown delivery is dropped, not stored under its callback with some fallback value.
    EXPECT_TRUE(p.delivery.empty());
    // The string "yes" is not converted to true.
    EXPECT_FALSE(p.keepCanShowAfterShow);
    // One problem for each bad value, so reading goes on after the first.
    EXPECT_EQ(problems.size(), 3u);
}

// Numbers the profile's fields cannot hold are named and refused, never narrowed: 1e20 frames once became
// a negative count that delivered at once, 2^64-1 micros read as -1, 1e39 as an infinite scale.
TEST_F(ProfileTest, NumbersOutOfRangeAreNamedAndLeaveTheDefaultInPlace) {
    struct Case {
        const char* json;
        // Compared as a prefix, so a row may leave out the range at the end of the message.
        const char* problem;
    };
    // Several rows hold values that a narrowing cast would make look valid: 4294967297 is 2^32 + 1
    // and would become 1 in 32 bits. The upper limits of the delays agree on one hour: 3600 s,
    // 3600000 ms, or 216000 frames at 60 a second. In the last row 1e400 is too large even for a
    // double, so the parser rejects the whole text.
    const Case cases[] = {
        {R"({"load": {"delayFrames": 1e20}})", "load.delayFrames: expected a whole number"},
        {R"({"load": {"delayFrames": 4294967297}})", "load.delayFrames: number out of range"},
        {R"({"load": {"delayFrames": -3}})", "load.delayFrames: number out of range (0..216000)"},
        {R"({"load": {"delayMs": 1e300}})", "load.delayMs: number out of range (0..3600000)"},
        {R"({"start": {"delaySeconds": -1}})", "start.delaySeconds: number out of range (0..3600)"},
        {R"({"load": {"result": "fail", "code": 18446744073709551615}})", "load.code: number out of range"},
        {R"({"show": {"paidMicros": 18446744073709551615}})", "show.paidMicros: number out of range"},
        {R"({"show": {"paidMicros": 1.5}})", "show.paidMicros: expected a whole number"},
        {R"({"show": {"precision": 7}})", "show.precision: number out of range (0..3)"},
        {R"({"show": {"closeAfterSeconds": "2"}})", "show.closeAfterSeconds: expected a number"},
        {R"({"deviceScale": 1e39})", "deviceScale: number out of range"},
        {R"({"deviceScale": 0})", "deviceScale: number out of range (0.25..16)"},
        {R"({"deviceScale": -2})", "deviceScale: number out of range (0.25..16)"},
        {R"({"plugin": {"layouts": {"native_banner": {"closeAfterMs": -1}}}})",
         "plugin.layouts.native_banner.closeAfterMs: number out of range (0..3600000)"},
        {R"({"units": {"u": [{"delayMs": 1e400}]}})", "not JSON"},
    };
    const SdkProfile defaults = SdkProfile::Default();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        const SdkProfile p = SdkProfile::FromJson(c.json, &problems);
        // Exactly one, so a refused number must not cause further complaints. It is an ASSERT
        // because problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        // The kind is checked as well as the amount: a refused delayFrames must not leave the
        // delay counted in frames with the old number.
        EXPECT_EQ(p.load.delay.kind, defaults.load.delay.kind);
        EXPECT_EQ(p.load.delay.amount, defaults.load.delay.amount);
        EXPECT_EQ(p.startDelay.amount, defaults.startDelay.amount);
        EXPECT_EQ(p.show.paidMicros, defaults.show.paidMicros);
        EXPECT_EQ(p.show.precision, defaults.show.precision);
        EXPECT_EQ(p.deviceScale, defaults.deviceScale);
    }
    std::vector<std::string> problems;
    // The limits themselves are accepted. The amount 9223372036854775807 is 2^63 - 1, which a
    // double cannot hold exactly, so reading it through one would change the value.
    const SdkProfile edge = SdkProfile::FromJson(
        R"({"load": {"delayFrames": 216000}, "deviceScale": 0.75, "show": {"paidMicros": 9223372036854775807}})",
        &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(edge.load.delay.amount, 216000);
    EXPECT_FLOAT_EQ(edge.deviceScale, 0.75f);
    EXPECT_EQ(edge.show.paidMicros, std::numeric_limits<std::int64_t>::max());
}

// A profile file is small: one of 96 MB once took 343 MB to read. Up to 1 MiB is read; a byte more and the
// file is refused unread, with a warning, and the run keeps the default profile.
TEST_F(ProfileTest, AProfileFileOverOneMebibyteIsRefusedWithAWarning) {
    const std::string profile = R"({"deviceScale": 0.75})";
    // Trailing spaces are legal JSON, so both files have the same meaning and differ only in size.
    // The size must not be below the profile's own length, or the unsigned subtraction wraps.
    auto padded = [&](std::size_t size) { return profile + std::string(size - profile.size(), ' '); };
    engine::LogCapture log;
    // Exactly 1048576 bytes, the largest size that is read, and it must not log a thing.
    WriteProfile(padded(std::size_t{1} << 20));
    EXPECT_FLOAT_EQ(SdkProfile::LoadFromFolder(folder.path().string()).deviceScale, 0.75f);
    EXPECT_TRUE(log.AllLines().empty());

    // One byte more, 1048577, replaces the first file.
    WriteProfile(padded((std::size_t{1} << 20) + 1));
    EXPECT_FLOAT_EQ(SdkProfile::LoadFromFolder(folder.path().string()).deviceScale,
                    SdkProfile::Default().deviceScale);
    EXPECT_TRUE(log.Contains("[AdsSdk] ads_profile.json: larger than 1 MiB (default kept)"));
}

// The SDK divides the screen width by the scale: no scale that could divide by zero or overflow a
// whole-unit width gets in.
TEST_F(ProfileTest, DeviceMetricsWithoutARealScaleAreRefused) {
    // 1e-30 is positive but still refused: a width of 1000 divided by it is 1e33, far beyond an
    // integer. NaN needs care in any range check, because every ordered comparison with it is
    // false.
    for (float scale : {0.0f, -1.0f, 1e-30f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        DeviceMetrics m;
        m.deviceScale = scale;
        EXPECT_THROW(sim->SetDeviceMetrics(m), std::invalid_argument) << scale;
    }
    DeviceMetrics noScreen;
    // The scale keeps its default here, so the zero width alone causes the refusal.
    noScreen.screenWidthPx = 0;
    EXPECT_THROW(sim->SetDeviceMetrics(noScreen), std::invalid_argument);
    // The refused calls changed nothing: the scale is still the default.
    EXPECT_FLOAT_EQ(MobileAds::GetDeviceScale(), DeviceMetrics{}.deviceScale);
}

TEST_F(ProfileTest, NoProfileFileGivesTheDefault) {
    EXPECT_EQ(SdkProfile::LoadFromFolder(folder.path().string()).name, "default");
    // An empty folder name is treated like a folder without the file and gives the default, not an
    // exception.
    EXPECT_EQ(SdkProfile::LoadFromFolder("").name, "default");
}

}  // namespace
