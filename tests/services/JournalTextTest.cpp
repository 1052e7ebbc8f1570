// The data-folder journals of the analytics and attribution stand-ins take whatever text the game hands
// them: a record holding bytes that are not UTF-8 is still written, with those bytes replaced, and a
// warning says so; nothing throws out of the SDK call.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesWorld.h"
#include "platform/sdk/analytics/AnalyticsRuntime.h"
#include "platform/sdk/attribution/AttributionRuntime.h"

namespace {

using engine::LogLevel;

class JournalText : public services_test::ServicesWorld {};

// "\xff" never appears in UTF-8; "\xc3" starts a two-byte sequence that is cut off here.
const std::string kBadName = "coin\xff";
const std::string kBadValue = "caf\xc3";
const std::string kReplaced = "\xef\xbf\xbd";  // U+FFFD

TEST_F(JournalText, AnalyticsEventWithBrokenTextIsWrittenWithTheBytesReplaced) {
    auto& rt = analytics->runtime();
    ASSERT_NO_THROW(rt.LogEvent(kBadName, {{"where", kBadValue}, {"n", std::int64_t{3}}}));
    ASSERT_NO_THROW(rt.LogEvent("fine", {}));
    const auto lines = services_test::ReadLines(data.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "coin" + kReplaced);
    EXPECT_EQ(first["params"]["where"], "caf" + kReplaced);
    EXPECT_EQ(first["params"]["n"], 3);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "fine");
    EXPECT_EQ(log().Lines(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log().ContainsFragment("analytics.jsonl holds text that is not valid UTF-8"));
    EXPECT_EQ(rt.Events().at(0).name, kBadName);  // what the SDK received is kept as it came
}

TEST_F(JournalText, AttributionRecordsWithBrokenTextAreWrittenWithTheBytesReplaced) {
    auto& rt = attribution->runtime();
    ASSERT_NO_THROW(rt.SendEvent(kBadName, {{"key", kBadValue}}));
    engine::sdk::attribution::AdRevenueData revenue;
    revenue.monetizationNetwork = kBadValue;
    revenue.currencyIso4217Code = "USD";
    revenue.eventRevenue = 0.5;
    ASSERT_NO_THROW(rt.LogAdRevenue(revenue, {{kBadName, "x"}}));
    const auto lines = services_test::ReadLines(data.path() / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const auto event = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(event["event"], "coin" + kReplaced);
    EXPECT_EQ(event["values"]["key"], "caf" + kReplaced);
    const auto paid = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(paid["ad_revenue"]["monetization_network"], "caf" + kReplaced);
    EXPECT_EQ(paid["additional"]["coin" + kReplaced], "x");
    EXPECT_EQ(log().Count("Attribution stand-in: a record for attribution.jsonl holds text that is not valid "
                          "UTF-8; the bad bytes are written as U+FFFD"),
              2);
}

}  // namespace
