// Events through the analytics service: the readiness gate, the name and key rules (invariant lower
// case), typed parameters, the parameter log line, the event file, and the SDK's standard currency events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesWorld.h"
#include "framework/services/FirebaseManager.h"
#include "platform/sdk/analytics/Analytics.h"

namespace {

using engine::LogLevel;
using engine::sdk::Delay;
using engine::sdk::analytics::Analytics;
using engine::sdk::analytics::Parameter;
using engine::sdk::analytics::RecordedEvent;
using Korvath::Base::BoxedValue;
using Korvath::Base::Firebase::FirebaseManager;
using Korvath::Base::Firebase::FirebaseStatus;
using Korvath::Base::Firebase::ValueMap;

// The value 2 and the text "Rain" are different on purpose: the log line has to print the text
// handed to BoxedValue::Enum, not the number behind it.
enum class Weather { Rain = 2 };

// Events go in through the manager's LogEvent and are read back from the analytics runtime that
// stands behind it, so a test sees what was really sent as well as what was logged. Tests that
// need a running service go through Started() first, while those about the time before the start
// talk to the manager directly.
class FirebaseEvents : public services_test::ServicesWorld {
  protected:
    // Runs DoInit without defaults, frame by frame, until its routine ends. The log is cleared
    // last, so a test can compare whole lists of log lines without the start's own lines among
    // them. The checks are EXPECT because a gtest ASSERT cannot be used in a function that returns
    // a value.
    FirebaseManager* Started() {
        FirebaseManager* fm = FirebaseManager::Instance();
        engine::Coroutine run = fm->StartCoroutine(fm->DoInit());
        EXPECT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
        EXPECT_EQ(fm->Status(), FirebaseStatus::Initialized);
        log().Clear();
        return fm;
    }
    // Gives the events recorded up to this call, in the order they were sent; call it after the
    // last LogEvent of interest.
    std::vector<RecordedEvent> Events() { return analytics->runtime().Events(); }
};

TEST_F(FirebaseEvents, EventsBeforeTheStartHasFinishedAreDropped) {
    FirebaseManager* fm = FirebaseManager::Instance();
    fm->LogEvent("x_screen_loading");  // status None
    // The delay must be in place before DoInit runs. It holds back the defaults answer for half a
    // second, which keeps the status at Fetching long enough to log an event there.
    analytics->runtime().SetDefaultsDelay(Delay::Millis(500));
    // A non-empty map is needed here, since a start without defaults never passes through
    // Fetching.
    engine::Coroutine run = fm->StartCoroutine(fm->DoInit({{"a", 1}}));
    ASSERT_TRUE(RunUntil([&] { return fm->Status() == FirebaseStatus::Fetching; }));
    fm->LogEvent("x_screen_loading", {{"level", 1}});
    ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }));

    EXPECT_TRUE(Events().empty());
    // One line for the call in status None and one for the call in Fetching: any status before
    // Initialized closes the gate.
    EXPECT_EQ(log().Count("Firebase not initialized"), 2);
    // Dropped, not queued: nothing arrives once the service is up.
    Frames(3);
    EXPECT_TRUE(Events().empty());
}

TEST_F(FirebaseEvents, AnEmptyNameIsRefused) {
    Started()->LogEvent("");
    EXPECT_TRUE(Events().empty());
    // Comparing the whole list also proves that the refusal gives just one warning.
    EXPECT_EQ(log().Lines(LogLevel::Warning), std::vector<std::string>{"eventName IsNullOrEmpty"});
}

TEST_F(FirebaseEvents, LongNamesAreCutTo32CharactersAndLowerCasedShortOnesKeepTheirCapitals) {
    struct Case {
        std::string given;
        std::string sent;
    };
    // Length decides both steps together. The first name has 37 characters, so it is cut after
    // "RED_INF" and lower-cased; the 31-character one is under the limit and goes out untouched,
    // capitals included.
    const Case cases[] = {
        {"Unlock_CAR_SPORT_EDITION_RED_INFINITY", "unlock_car_sport_edition_red_inf"},  // 37
        {std::string(40, 'A'), std::string(32, 'a')},
        {std::string(32, 'B'), std::string(32, 'b')},  // exactly 32 counts as long
        {"CHOOSE_CAR_" + std::string(20, 'X'), "CHOOSE_CAR_" + std::string(20, 'X')},  // 31
        {"Unlock_Car", "Unlock_Car"},
    };
    FirebaseManager* fm = Started();
    for (const Case& c : cases) fm->LogEvent(c.given);
    const auto events = Events();
    // Must stop the test on a mismatch, because the loop below pairs events and cases by index.
    ASSERT_EQ(events.size(), std::size(cases));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, cases[i].sent) << cases[i].given;
        // The log line carries the name as sent, after the cut, not the one the caller gave.
        EXPECT_TRUE(log().Contains("Firebase Log Event " + cases[i].sent));
    }
}

TEST_F(FirebaseEvents, NamesAndKeysLowerCaseTheSameOnATurkishDevice) {
    services_test::DeviceLanguage turkish("tr_TR.UTF-8");
    if (!turkish.active()) GTEST_SKIP() << "no Turkish locale on this machine";
    FirebaseManager* fm = Started();
    fm->LogEvent("POPUP_TRAFFIC_FINE_VIDEO_LEVEL_FIVE_IN_CITY", {{"LEVEL_ID", 3}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    // The first 32 characters end at the "F" of "FIVE", after the 31 of
    // "POPUP_TRAFFIC_FINE_VIDEO_LEVEL_".
    EXPECT_EQ(events[0].name, "popup_traffic_fine_video_level_f");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].name, "level_id");
}

TEST_F(FirebaseEvents, ACutNeverSplitsACharacterApart) {
    // 31 ASCII letters and then a two-byte letter: the 32nd character is kept whole.
    const std::string name = std::string(31, 'Q') + "\xC3\x9C" + "BER";
    // The name is joined from pieces because a B directly after \x9C in one literal would be read
    // as another hex digit.
    Started()->LogEvent(name);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    // The result is 32 characters but 33 bytes, so the limit counts characters. The last letter
    // also keeps its capital form: lower-casing changed the ASCII letters and left this one alone.
    EXPECT_EQ(events[0].name, std::string(31, 'q') + "\xC3\x9C");
}

TEST_F(FirebaseEvents, ParametersAreTypedLowerCasedAndTheUnsentOnesStillShowInTheLogLine) {
    // The order of the entries matters: both the sent parameters and the log line are checked in
    // the order written here.
    ValueMap parameters = {
        {"Level", 5},                                      // 32-bit integer
        {"Time", 2.5f},                                    // 32-bit float
        {"Won", true},                                     // bool: not sent
        {"Coins", static_cast<long long>(1) << 40},        // 64-bit integer
        {"Ratio", 0.25},                                   // double
        {"Mission", "ship_mission"},                       // text
        {"Gear", static_cast<short>(3)},                   // another integer width: not sent
        {"Sky", BoxedValue::Enum(Weather::Rain, "Rain")},  // enumeration: not sent
        {"Empty", BoxedValue()},                           // missing value: not sent
    };
    Started()->LogEvent("x_level_ship_win", parameters);

    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    const auto& sent = events[0].parameters;
    // Nine entries go in and five come out. Won, Gear, Sky and Empty leave no gap, so Coins, the
    // fourth entry, is found at index 2.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, "level");
    EXPECT_EQ(std::get<std::int64_t>(sent[0].value), 5);
    EXPECT_EQ(sent[1].name, "time");
    // The float arrives widened to double. 2.5 and 0.25 have exact binary forms, so plain equality
    // works here.
    EXPECT_EQ(std::get<double>(sent[1].value), 2.5);
    EXPECT_EQ(sent[2].name, "coins");
    // 2^40 does not fit in 32 bits, so any narrowing on the way would show.
    EXPECT_EQ(std::get<std::int64_t>(sent[2].value), std::int64_t{1} << 40);
    EXPECT_EQ(sent[3].name, "ratio");
    EXPECT_EQ(std::get<double>(sent[3].value), 0.25);
    EXPECT_EQ(sent[4].name, "mission");
    EXPECT_EQ(std::get<std::string>(sent[4].value), "ship_mission");

    EXPECT_TRUE(log().Contains("Firebase Log Event x_level_ship_win"));
    // Unlike the sent parameters, this line lists all nine entries and keeps the capitals of their
    // keys. Each entry ends with " | ", the last one too, and a missing value prints as nothing,
    // which leaves two spaces after Empty.
    EXPECT_TRUE(
        log().Contains("Firebase Param Level 5 | Time 2.5 | Won True | Coins 1099511627776 | Ratio 0.25 | "
                       "Mission ship_mission | Gear 3 | Sky Rain | Empty  | "));
}

TEST_F(FirebaseEvents, AnEventWithoutAMapSendsNoParametersAndNoParamLine) {
    Started()->LogEvent("x_passkm_5");
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_FALSE(log().ContainsFragment("Param"));
}

TEST_F(FirebaseEvents, EveryEventIsAppendedToTheEventFileOfTheDataFolder) {
    FirebaseManager* fm = Started();
    fm->LogEvent("x_screen_mission", {{"mission", "rada_mission"}, {"level", 2}});
    fm->LogEvent("x_passkm_10");
    // Each event is one JSON object on its own line, so every line is parsed by itself. Exactly
    // two lines also shows that the start writes none.
    const auto lines = services_test::ReadLines(data.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "x_screen_mission");
    EXPECT_EQ(first["params"]["mission"], "rada_mission");
    EXPECT_EQ(first["params"]["level"], 2);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "x_passkm_10");
}

TEST_F(FirebaseEvents, StandardCurrencyEventsGoStraightToTheSdkEvenBeforeTheStart) {
    // Status None would make the manager's LogEvent drop an event; the static calls below do not
    // pass that gate.
    ASSERT_EQ(FirebaseManager::Instance()->Status(), FirebaseStatus::None);
    Analytics::LogEarnVirtualCurrency(500, "win_coin");
    Analytics::LogSpendVirtualCurrency(120, "Unlock_Car_Coin");
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, Analytics::kEventEarnVirtualCurrency);
    EXPECT_EQ(events[1].name, Analytics::kEventSpendVirtualCurrency);
    // The amount comes first and the currency name second, and both are read by position below.
    ASSERT_EQ(events[1].parameters.size(), 2u);
    EXPECT_EQ(events[1].parameters[0].name, Analytics::kParameterValue);
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters[0].value), 120);
    EXPECT_EQ(events[1].parameters[1].name, Analytics::kParameterVirtualCurrencyName);
    EXPECT_EQ(std::get<std::string>(events[1].parameters[1].value), "Unlock_Car_Coin");  // not lower-cased
}

}  // namespace
