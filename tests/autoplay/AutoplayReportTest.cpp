#include <gtest/gtest.h>

#include "autoplay/AutoplayReport.h"

namespace {

AutoplayReport::Stage Stage(const std::string& name, bool reached) {
    AutoplayReport::Stage s;
    s.name = name;
    s.reached = reached;
    s.outcome = reached ? "reached" : "NOT reached: stuck";
    s.frames = 60;
    s.simSeconds = 1;
    s.wallSeconds = 0.01;
    s.coinsBefore = 10, s.coinsAfter = 25;
    s.adsShown = {{"Interstitial", 2}};
    s.events = {{"Interstitial_ShowSuccess", 2}, {"x_screen_loading", 1}};
    s.warnings = {"a warning"};
    s.endsOn = "UIShop";
    return s;
}

// The session passes only when it has stages and every one reached its end.
TEST(AutoplayReport, PassesOnlyWhenEveryStageReachedItsEnd) {
    struct Case {
        std::vector<bool> reached;
        bool passes;
    };
    // The empty list is the case to watch: a plain "all of them reached" is true of no stages, yet
    // such a session must not pass.
    for (const Case& c :
         std::vector<Case>{{{}, false}, {{true}, true}, {{true, false}, false}, {{false}, false}}) {
        AutoplayReport report;
        for (bool r : c.reached) report.stages.push_back(Stage("s", r));
        EXPECT_EQ(report.AllReached(), c.passes) << c.reached.size();
        EXPECT_NE(report.Text().find(c.passes ? "result: every stage" : "result: FAILED"), std::string::npos);
    }
}

// A session whose last save did not reach the disk fails with every stage reached, and says why; it once
// reported "every stage reached" over a full disk.
TEST(AutoplayReport, ASessionWhoseSavesFailedFails) {
    AutoplayReport report;
    report.stages.push_back(Stage("free roam", true));
    report.savesNotStored = "the saved record \"user_data\" could not be stored in player.db";
    EXPECT_TRUE(report.AllReached());
    EXPECT_FALSE(report.Passed());
    const std::string text = report.Text();
    EXPECT_NE(text.find("saves: FAILED: the saved record \"user_data\" could not be stored in player.db\n"
                        "result: FAILED\n"),
              std::string::npos)
        << text;
}

// Wall-clock figures are on lines of their own, so reports of one seed compare without them; the rest is
// there.
TEST(AutoplayReport, TextWithoutWallTimesKeepsEveryOtherFigure) {
    AutoplayReport report;
    report.seed = 42;
    report.stages.push_back(Stage("free roam", true));
    report.notBuilt = {"pause"};
    const std::string with = report.Text(true), without = report.Text(false);
    EXPECT_NE(with.find("wall 0.010 s (100.0x real time)"), std::string::npos) << with;
    EXPECT_EQ(without.find("wall"), std::string::npos) << without;
    for (const char* part :
         {"seed 42", "stage free roam: reached", "frames 60, simulated 1.00 s", "coins 10 -> 25",
          "ads shown: Interstitial 2", "analytics events: Interstitial_ShowSuccess 2, x_screen_loading 1",
          "warnings 1, errors 0", "warning: a warning", "ends on: UIShop", "stage pause: not built"})
        EXPECT_NE(without.find(part), std::string::npos) << part << "\n" << without;
}

}  // namespace
