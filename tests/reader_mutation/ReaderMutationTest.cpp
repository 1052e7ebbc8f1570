// Damaged and hostile inputs for every reader of content and SDK data-folder files. The bar: no crash and
// no sanitizer report (the asan preset runs this), nothing thrown but the reader's own error, every
// number that gets in within its field's range, and no more memory held at once than a fixed multiple of
// the input's size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationMeter.h"
#include "JsonMutator.h"
#include "game/data/CatalogueError.h"
#include "game/data/CatalogueLoader.h"
#include "platform/engine/CheckedNumber.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/analytics/AnalyticsRuntime.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "tests/support/TestWorld.h"

namespace {

using reader_mutation::AllocationMeter;
using reader_mutation::JsonMutator;

// The most a reader may hold at once per byte of input, beyond a fixed allowance. A JSON tree costs a few
// dozen bytes per byte of text at worst (deeply nested lists); anything that grows faster than the input
// breaks it.
constexpr std::size_t kBytesPerInputByte = 128;
constexpr std::size_t kAllowance = 256 * 1024;

// What a run saw, so a mutator that never gets past the parser (or never gets refused) shows.
struct Tally {
    int inputs = 0;
    int accepted = 0;
    std::size_t mostHeld = 0;
    std::size_t mostHeldInput = 0;  // the size of the input that held the most

    void Print(const char* reader) const {
        std::printf("%s: %d inputs, %d accepted; at most %zu bytes held at once, for an input of %zu bytes\n",
                    reader, inputs, accepted, mostHeld, mostHeldInput);
    }
};

// Runs read on input while metering memory; read returns whether the input was taken.
void Measure(const std::string& input, const std::function<bool(const std::string&)>& read, Tally& tally) {
    AllocationMeter::ResetPeak();
    const std::size_t before = AllocationMeter::Current();
    const bool accepted = read(input);
    const std::size_t held = AllocationMeter::Peak() - before;
    ++tally.inputs;
    if (accepted) ++tally.accepted;
    if (held > tally.mostHeld) {
        tally.mostHeld = held;
        tally.mostHeldInput = input.size();
    }
    EXPECT_LE(held, kBytesPerInputByte * input.size() + kAllowance)
        << "input of " << input.size() << " bytes: " << input.substr(0, 200);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses as the resources layer does: a text that is not JSON is refused before any reader sees it.
bool ParseThen(const std::string& text, const std::function<void(const nlohmann::json&)>& read) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    read(j);
    return true;
}

// A shipped catalogue with each of its lists cut to its first three entries: every kind of record stays
// in, and the mutations need not copy tens of kilobytes each time.
std::string ShortSeed(const std::string& shipped) {
    nlohmann::json j = nlohmann::json::parse(shipped, nullptr, false);
    if (!j.is_object()) return shipped;
    for (auto& [key, list] : j.items())
        if (list.is_array() && list.size() > 3) list.erase(list.begin() + 3, list.end());
    return j.dump(1);
}

TEST(ReaderMutation, CataloguesTakeAFileWholeOrThrowTheirOwnError) {
    using Reader = std::function<void(const nlohmann::json&, const std::string&)>;
    struct Catalogue {
        std::string_view resource;
        Reader read;
    };
    const Catalogue catalogues[] = {
        {CatalogueLoader::kCarGameData,
         [](const auto& j, const auto& r) {
             const CarGameData d = CatalogueLoader::ReadCarGameData(j, r);
             for (const auto& car : d.playerCar)
                 EXPECT_TRUE(std::isfinite(car.speed) && std::isfinite(car.nitro));
         }},
        {CatalogueLoader::kGaraCustomData,
         [](const auto& j, const auto& r) { CatalogueLoader::ReadGaraCustomData(j, r); }},
        {CatalogueLoader::kCharacterCustomData,
         [](const auto& j, const auto& r) { CatalogueLoader::ReadCharacterCustomData(j, r); }},
        {CatalogueLoader::kGameLevelData,
         [](const auto& j, const auto& r) { CatalogueLoader::ReadGameLevelData(j, r); }},
        {CatalogueLoader::kAchievementDatas,
         [](const auto& j, const auto& r) { CatalogueLoader::ReadAchievementDatas(j, r); }},
        {CatalogueLoader::kDailyAchievementData,
         [](const auto& j, const auto& r) {
             const DailyAchievementData d = CatalogueLoader::ReadDailyAchievementData(j, r);
             for (const auto& a : d.achievements) EXPECT_TRUE(std::isfinite(a.condition));
         }},
        {CatalogueLoader::kDailyGoalData,
         [](const auto& j, const auto& r) { CatalogueLoader::ReadDailyGoalData(j, r); }},
        {CatalogueLoader::kLetterData,
         [](const auto& j, const auto& r) { CatalogueLoader::ReadLetterData(j, r); }},
    };
    JsonMutator mutator(19);
    Tally tally;
    for (const Catalogue& c : catalogues) {
        const std::string resource(c.resource);
        const std::string seed =
            ShortSeed(ReadFile(engine::Resources::ContentFolder() / (resource + ".json")));
        ASSERT_FALSE(seed.empty()) << resource;
        for (int i = 0; i < 400; ++i) {
            Measure(
                mutator.Mutate(seed),
                [&](const std::string& text) {
                    try {
                        return ParseThen(text, [&](const nlohmann::json& j) { c.read(j, resource); });
                    } catch (const CatalogueError& e) {
                        EXPECT_EQ(e.resource(), resource);
                        return false;
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << resource << ": " << e.what();
                        return false;
                    }
                },
                tally);
        }
    }
    tally.Print("catalogues");
    EXPECT_GT(tally.accepted, 0);
    EXPECT_LT(tally.accepted, tally.inputs);
}

// Two profiles that between them name every key the reader knows.
const char* const kProfiles[] = {
    R"({"name": "slow-network", "load": {"result": "fill", "delayMs": 1500},
        "units": {"unit-id": [{"result": "fail", "code": 3, "message": "No fill."}, {"result": "never"}]},
        "show": {"closeAfterSeconds": 2, "click": false, "reward": "beforeClose", "paidMicros": 1500,
                 "currency": "USD", "precision": 1, "fail": false},
        "keepCanShowAfterShow": false, "pauseAroundFullScreen": false, "delivery": {"FullScreenLoad": "worker"},
        "start": {"succeeds": true, "delayMs": 100},
        "consent": {"statusOnUpdate": "NotRequired", "updateFails": false, "form": "obtained"},
        "deviceScale": 3.0,
        "plugin": {"load": {"result": "fill", "delayMs": 300},
                   "layouts": {"native_template": {"closeAfterSeconds": 2, "video": true}}}})",
    R"({"load": {"result": "neither", "delayFrames": 4},
        "units": {"a": [{"result": "fill", "noResponse": true, "delaySeconds": 0.5},
                        {"result": "fill", "responseId": "r", "adapter": "x.Adapter"}]},
        "show": {"closeAfterMs": 250, "delayFrames": 2, "closes": true, "impression": true, "paid": true,
                 "video": true, "fullScreenAfterClick": true, "reward": "afterClose"},
        "start": {"succeeds": false, "delayFrames": 3}, "deviceScale": 0.75,
        "plugin": {"units": {"p": [{"result": "fail", "code": 2, "domain": "d", "text": "t", "delayMs": 5}]},
                   "layouts": {"native_banner": {"closes": false}}}})",
};

bool DelayWithinBounds(const engine::sdk::Delay& d) {
    return std::isfinite(d.amount) && d.amount >= 0 && d.amount <= 3'600'000;
}

TEST(ReaderMutation, AdsProfileFilesNeverThrowAndWhatGetsInIsInRange) {
    testing_support::TestWorld world;
    engine::sdk::ads::AdsSimulator sim(world.engine());
    JsonMutator mutator(1904);
    Tally tally;
    for (const char* seed : kProfiles) {
        for (int i = 0; i < 1500; ++i) {
            engine::sdk::SdkProfile p;
            Measure(
                mutator.Mutate(seed),
                [&](const std::string& text) {
                    std::vector<std::string> problems;
                    try {
                        p = engine::sdk::SdkProfile::FromJson(text, &problems);
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << "FromJson threw: " << e.what();
                        return false;
                    }
                    return problems.empty();
                },
                tally);
            {
                EXPECT_TRUE(engine::CheckedNumber::Within(p.deviceScale,
                                                          engine::sdk::SdkProfile::kLowestDeviceScale,
                                                          engine::sdk::SdkProfile::kHighestDeviceScale));
                EXPECT_TRUE(DelayWithinBounds(p.load.delay) && DelayWithinBounds(p.startDelay) &&
                            DelayWithinBounds(p.show.openAfter) && DelayWithinBounds(p.show.closeAfter));
                for (const auto& [unit, outcomes] : p.units)
                    for (const auto& o : outcomes) EXPECT_TRUE(DelayWithinBounds(o.delay)) << unit;
                EXPECT_TRUE(p.show.precision >= 0 && p.show.precision <= 3);
                // Whatever was read applies without a refusal further down (the SDK's journal grows
                // here, so this stays outside the measurement).
                EXPECT_NO_THROW(sim->ApplyProfile(p));
            }
        }
    }
    tally.Print("ads profiles");
    EXPECT_GT(tally.accepted, 0);
    EXPECT_LT(tally.accepted, tally.inputs);
}

TEST(ReaderMutation, RemoteConfigAnswersNeverThrowAndAMalformedOneIsAFailure) {
    using engine::sdk::analytics::AnalyticsRuntime;
    using engine::sdk::analytics::FetchOutcome;
    const char* const seeds[] = {
        R"({"outcome": "success", "delay_ms": 200,
            "values": {"timeToShowCommercial": 90, "nativeVideo": false, "adLoadTimeOut": 6.5,
                       "label": "text", "big": 9007199254740993}})",
        R"({"outcome": "failure", "delay_ms": 0})",
    };
    JsonMutator mutator(5);
    Tally tally;
    for (const char* seed : seeds) {
        for (int i = 0; i < 1500; ++i) {
            Measure(
                mutator.Mutate(seed),
                [&](const std::string& text) {
                    std::string problem;
                    FetchOutcome o;
                    try {
                        o = AnalyticsRuntime::ReadServerAnswer(text, problem);
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << "ReadServerAnswer threw: " << e.what();
                        return false;
                    }
                    EXPECT_TRUE(std::isfinite(o.delay.amount) && o.delay.amount >= 0 &&
                                o.delay.amount <= AnalyticsRuntime::kLongestFetchDelayMs);
                    if (!problem.empty()) EXPECT_EQ(o.kind, FetchOutcome::Kind::Failure) << problem;
                    return problem.empty();
                },
                tally);
        }
    }
    tally.Print("remote config answers");
    EXPECT_GT(tally.accepted, 0);
    EXPECT_LT(tally.accepted, tally.inputs);
}

}  // namespace
