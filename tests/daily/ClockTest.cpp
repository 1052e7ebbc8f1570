// How the daily reward and the shop read their stored dates against the local clock: one table of
// (stored text, now) cases through the real screens, and the same through a daylight-saving change of a
// zone whose wall clock jumps.
#include <string>
#include <vector>

#include "platform/app/DateText.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/app/TimeZoneRule.h"
#include "platform/app/ZonedLocalTime.h"
#include "tests/daily/ScreensFixture.h"

namespace {

using daily_test::ScreensFixture;
using engine::DateTime;

class ClockTest : public ScreensFixture {};

struct StampCase {
    const char* name;
    std::string stored;  // the text under "LastDailyClaim" and "TimeClaimShop"
    DateTime now;
    bool dailyDue;          // the garage opens on the daily reward
    std::string countdown;  // the shop's label after opening; "" when the chain started again
};

TEST_F(ClockTest, StoredStampsAgainstTheClock) {
    const std::vector<StampCase> cases = {
        {"past midnight", "2026-12-25 23:59:00", DateTime::FromCivil(2026, 12, 26, 0, 1), true,
         "RESET IN 23H 58M"},
        {"later the same day", "2026-12-26 00:00:00", DateTime::FromCivil(2026, 12, 26, 23, 59, 30), false,
         "RESET IN 0H 0M"},
        {"exactly one day", "2026-12-25 10:00:00", DateTime::FromCivil(2026, 12, 26, 10, 0), true, ""},
        {"a minute short of a day", "2026-12-25 10:01:00", DateTime::FromCivil(2026, 12, 26, 10, 0), true,
         "RESET IN 0H 1M"},
        {"clock set back six hours", "2026-12-26 16:00:00", DateTime::FromCivil(2026, 12, 26, 10, 0), false,
         "RESET IN 30H 0M"},
        {"clock set back past midnight", "2026-12-27 08:30:00", DateTime::FromCivil(2026, 12, 26, 10, 0),
         false, "RESET IN 46H 30M"},
        {"clock set forward", "2026-12-26 10:00:00", DateTime::FromCivil(2027, 1, 5, 9, 0), true, ""},
        {"a regional month-first form", "12/25/2026 10:00:00", DateTime::FromCivil(2026, 12, 26, 10, 0), true,
         ""},
        {"a regional day-first form", "05.12.2026 10:00", DateTime::FromCivil(2026, 12, 26, 10, 0), true, ""},
        {"a date that does not exist", "2026-02-30 10:00:00", DateTime::FromCivil(2026, 12, 26, 10, 0), true,
         ""},
        {"no text", "", DateTime::FromCivil(2026, 12, 26, 10, 0), true, ""},
    };
    PlayerBeforeClaim();
    Open();
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.name);
        clock->Set(c.now);
        StoreText("LastDailyClaim", c.stored);
        PlayerPreb::SetShowDaily(0);
        EXPECT_EQ(Garage().DecideFirstScreen() == GaraManager::FirstScreen::DailyRewardFirstWeek, c.dailyDue);

        PlayerPreb::SetShopReward(1);
        StoreText("TimeClaimShop", c.stored);
        OpenShop();
        EXPECT_EQ(Countdown(), c.countdown);
        const bool reset = c.countdown.empty();
        EXPECT_EQ(PlayerPreb::ShopReward(), reset ? 0 : 1);
        EXPECT_EQ(StoredText("TimeClaimShop"), reset ? "" : c.stored);
        // The opening shows what it stored: the slot to claim next is the one ready.
        EXPECT_EQ(SlotState(0), reset ? "ready" : "done");
        EXPECT_EQ(SlotState(1), reset ? "locked" : "ready");
        CloseShop();
    }
}

TEST_F(ClockTest, TheClaimIsStoredInTheOneDateForm) {
    PlayerBeforeClaim();
    Open();
    clock->Set(DateTime::FromCivil(2026, 3, 4, 5, 6, 7));
    FirstWeek().ClickClaim();
    EXPECT_EQ(StoredText("LastDailyClaim"), "2026-03-04 05:06:07");
    PlayerPreb::SetRemoveAds(1);
    OpenShop();
    Slot(0).Click();
    EXPECT_EQ(StoredText("TimeClaimShop"), "2026-03-04 05:06:07");
}

// A device in central Europe: summer time from the last Sunday of March at 02:00 to the last Sunday of
// October at 03:00.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

struct ZoneCase {
    const char* name;
    DateTime claimUtc;    // when the shop's chain and the daily reward were claimed
    double hoursLater;    // real hours until the shop opens again
    std::string wallNow;  // what the device's clock then shows
    std::string countdown;
};

TEST_F(ClockTest, ADaylightSavingChangeCountsTheWallClock) {
    const std::vector<ZoneCase> cases = {
        // Spring: 23 real hours bring the wall clock to 10:00 the next day, a day after the claim.
        {"spring forward", DateTime::FromCivil(2026, 3, 28, 9, 0), 23, "2026-03-29 10:00:00", ""},
        {"spring forward, an hour earlier", DateTime::FromCivil(2026, 3, 28, 9, 0), 22, "2026-03-29 09:00:00",
         "RESET IN 1H 0M"},
        // Autumn: after 24 real hours the wall clock shows 09:00; the day is over an hour later.
        {"fall back", DateTime::FromCivil(2026, 10, 24, 8, 0), 24, "2026-10-25 09:00:00", "RESET IN 1H 0M"},
        {"fall back, an hour on", DateTime::FromCivil(2026, 10, 24, 8, 0), 25, "2026-10-25 10:00:00", ""},
    };
    std::optional<engine::TimeZoneRule> zone = engine::TimeZoneRule::Parse(kZone);
    ASSERT_TRUE(zone);
    PlayerBeforeClaim();
    PlayerPreb::SetRemoveAds(1);
    Open();
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = std::make_shared<engine::ZonedLocalTime>(*zone, c.claimUtc);
        engine::ScopedLocalTime onDevice(device);
        PlayerPreb::SetShopReward(0);
        OpenShop();
        Slot(0).Click();
        EXPECT_EQ(Countdown(), "RESET IN 24H 0M");
        PlayerPreb::SetLastDailyClaim(engine::LocalClock::Now());
        CloseShop();

        device->Advance(c.hoursLater * 3600);
        EXPECT_EQ(engine::DateText::Write(engine::LocalClock::Now()), c.wallNow);
        // Always a later calendar day: the reward of the day is due whatever the change did to the hours.
        EXPECT_TRUE(UIDailyReward::IsDue());
        OpenShop();
        EXPECT_EQ(Countdown(), c.countdown);
        EXPECT_EQ(PlayerPreb::ShopReward(), c.countdown.empty() ? 0 : 1);
        CloseShop();
    }
}

TEST(TimeZoneRuleTest, ZonesTurnUniversalTimeIntoTheirWallClock) {
    const struct {
        const char* rule;
        DateTime utc;
        int offsetHours;
    } cases[] = {
        {kZone, DateTime::FromCivil(2026, 3, 29, 0, 59, 59), 1},  // just before the spring change
        {kZone, DateTime::FromCivil(2026, 3, 29, 1, 0, 0), 2},    // 02:00 local becomes 03:00
        {kZone, DateTime::FromCivil(2026, 10, 25, 0, 59, 59), 2},
        {kZone, DateTime::FromCivil(2026, 10, 25, 1, 0, 0), 1},  // 03:00 summer time becomes 02:00
        {kZone, DateTime::FromCivil(2026, 7, 1), 2},
        {kZone, DateTime::FromCivil(2026, 1, 1), 1},
        // New York: second Sunday of March to the first Sunday of November, five hours behind.
        {"EST5EDT,M3.2.0,M11.1.0", DateTime::FromCivil(2026, 3, 8, 6, 59), -5},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime::FromCivil(2026, 3, 8, 7, 0), -4},
        // A southern zone has its summer across the new year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", DateTime::FromCivil(2026, 1, 15), 11},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", DateTime::FromCivil(2026, 6, 15), 10},
        {"<+0530>-5:30", DateTime::FromCivil(2026, 6, 15), 0},  // checked in minutes below
        {"UTC0", DateTime::FromCivil(2026, 6, 15), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " at " + engine::DateText::Write(c.utc));
        std::optional<engine::TimeZoneRule> zone = engine::TimeZoneRule::Parse(c.rule);
        ASSERT_TRUE(zone);
        if (std::string(c.rule) == "<+0530>-5:30")
            EXPECT_EQ(zone->OffsetSeconds(c.utc), 5 * 3600 + 30 * 60);
        else
            EXPECT_EQ(zone->OffsetSeconds(c.utc), c.offsetHours * 3600);
    }
    for (const char* bad : {"", "CET", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,J60,J300",
                            "CET-1CEST,M3.5.0,M10.5.0/3x", "C-1"})
        EXPECT_FALSE(engine::TimeZoneRule::Parse(bad)) << bad;
}

}  // namespace
