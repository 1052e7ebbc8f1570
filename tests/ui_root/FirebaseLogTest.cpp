// The currency events: straight to the analytics SDK's standard events, with the per-start event over the
// first mission starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "platform/sdk/analytics/Analytics.h"
#include "tests/ui_root/RootFixture.h"

namespace {

using engine::sdk::analytics::Analytics;
using engine::sdk::analytics::Parameter;
using engine::sdk::analytics::RecordedEvent;

// Each test sets the player's session number, calls FirebaseLog's static functions, and reads back
// through Events() what the analytics runtime recorded, in order. With a session below ten, one
// call records two events: the per-start event named after the session, then the SDK's standard
// event with the same amount and source. From session ten on only the standard event remains. The
// order of events and of their parameters is part of what is checked, so a change that swaps them
// fails here.
class FirebaseLogTest : public ui_root_test::RootFixture {
  protected:
    std::vector<RecordedEvent> Events() { return analytics->runtime().Events(); }
    // Position matters here: the amount comes first as a 64-bit integer and the source second as a
    // string. std::get throws when the variant holds another type, so an amount sent as a string
    // or a double fails the test too.
    static void ExpectParameters(const RecordedEvent& e, const std::string& amountKey, std::int64_t amount,
                                 const std::string& sourceKey, const std::string& source) {
        // Stops this helper before the indexing below could run past a shorter list.
        ASSERT_EQ(e.parameters.size(), 2u);
        EXPECT_EQ(e.parameters[0].name, amountKey);
        EXPECT_EQ(std::get<std::int64_t>(e.parameters[0].value), amount);
        EXPECT_EQ(e.parameters[1].name, sourceKey);
        EXPECT_EQ(std::get<std::string>(e.parameters[1].value), source);
    }
};

TEST_F(FirebaseLogTest, EarlyInTheGameAnEarningIsPrecededByThePerStartEvent) {
    PlayerPreb::SetPlayerSession(3);
    FirebaseLog::LogEarnVirtualCurrency(500, FirebaseEvent::VALUE_COIN_WIN);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "x_play_start_count_3");
    ExpectParameters(events[0], "earn_money", 500, "earn_money_possition", "win_coin");
    EXPECT_EQ(events[1].name, Analytics::kEventEarnVirtualCurrency);
    ExpectParameters(events[1], Analytics::kParameterValue, 500, Analytics::kParameterVirtualCurrencyName,
                     "win_coin");
}

TEST_F(FirebaseLogTest, ASpendingHasItsOwnKeys) {
    PlayerPreb::SetPlayerSession(0);  // before the first mission start
    FirebaseLog::LogSpendVirtualCurrency(120, FirebaseEvent::VALUE_UNLOCK_CAR_DIAMON);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // Session 0 already counts as an early start, and the name's suffix is the session number
    // itself, with no offset.
    EXPECT_EQ(events[0].name, "x_play_start_count_0");
    ExpectParameters(events[0], "spend_money", 120, "spend_money_possition", "unlock_car_diamon");
    EXPECT_EQ(events[1].name, Analytics::kEventSpendVirtualCurrency);
    ExpectParameters(events[1], Analytics::kParameterValue, 120, Analytics::kParameterVirtualCurrencyName,
                     "unlock_car_diamon");
}

TEST_F(FirebaseLogTest, ThePerStartEventStopsAtTheTenthStart) {
    struct Case {
        int session;
        std::size_t events;
    };
    // At session 9 the two calls record two events each, which makes 4; at 10 and at 25 they
    // record one each, which makes 2. So 9 is the last session with the per-start event.
    for (Case c : {Case{9, 4u}, Case{10, 2u}, Case{25, 2u}}) {
        SCOPED_TRACE(c.session);
        // A fresh analytics object for each case, so that Events() counts this case's two calls
        // and nothing from the case before.
        analytics.reset();
        analytics.emplace(world.engine());
        PlayerPreb::SetPlayerSession(c.session);
        FirebaseLog::LogEarnVirtualCurrency(10, FirebaseEvent::VALUE_GIFT_COIN);
        FirebaseLog::LogSpendVirtualCurrency(10, FirebaseEvent::VALUE_FIX_CAR);
        EXPECT_EQ(Events().size(), c.events);
    }
}

TEST_F(FirebaseLogTest, SentEvenBeforeTheServiceHasStartedAndNeverLowerCased) {
    PlayerPreb::SetPlayerSession(1);
    // No service is running, so a service event would be dropped; these go out all the same.
    FirebaseLog::LogEarnVirtualCurrency(3000, FirebaseEvent::VALUE_WANTED_5_STARS);
    FirebaseLog::LogSpendVirtualCurrency(50, "IAP_Source");
    const auto events = Events();
    // Session 1 is early, so both calls send a pair: 0 and 1 belong to the earning, 2 and 3 to the
    // spending.
    ASSERT_EQ(events.size(), 4u);
    // Index 3 is the spending's standard event and index 2 its per-start event; both must keep the
    // capitals of the source as passed.
    EXPECT_EQ(std::get<std::string>(events[3].parameters[1].value), "IAP_Source");
    EXPECT_EQ(std::get<std::string>(events[2].parameters[1].value), "IAP_Source");
}

}  // namespace
