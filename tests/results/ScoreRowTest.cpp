// The score row of the result screens: its texts by kind, the count's end value, and the best-score badge,
// which needs a best row with a score above 0 and then shows half the time.
#include <gtest/gtest.h>

#include "game/screens/ChildWin.h"
#include "platform/app/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds a bare score row in a test world, starts its count with Init and lets game time run
// before reading the label and the badge. The count is still going after 0.5 s and over by 1.1 s,
// so both tests read the row around those moments. The badge is left to chance, so the second test
// judges it over many repeats.
class ScoreRowTest : public ::testing::Test {
  protected:
    ChildWin* Row(ScoreTitleType kind) {
        engine::GameObject* go = world.Create("Row");
        go->AddComponent<engine::RectTransform>();
        ChildWin* row = go->AddComponent<ChildWin>();
        row->scoreTitle = kind;
        row->txtDes = world.Create("TxtDes", &go->transform())->AddComponent<engine::RichTextLabel>();
        row->txtBest = world.Create("TxtBest", &go->transform());
        // The row starts inactive, so the active check after Init shows that Init itself turns it
        // on.
        go->SetActive(false);
        return row;
    }
    testing_support::TestWorld world;
};

TEST_F(ScoreRowTest, EachKindWritesItsOwnTextAtTheEndOfTheCount) {
    struct Case {
        ScoreTitleType kind;
        float value;
        const char* text;
    };
    // 2.345f is stored slightly above 2.345, so two decimals give 2.35. 3725.9 s is 1 h, 2 min and
    // 5.9 s; the fraction is dropped, not rounded, which gives 01:02:05.
    for (const Case c : {Case{ScoreTitleType::DestroyObstacle, 7, "Obstacle(s) Break: 7"},
                         Case{ScoreTitleType::AirTime, 2.345f, "Air Time: 2.35"},
                         Case{ScoreTitleType::NitroTime, 65, "TIME: 00:01:05"},
                         Case{ScoreTitleType::Drift, 3725.9f, "TIME: 01:02:05"}}) {
        ChildWin* row = Row(c.kind);
        row->Init(c.value, false);
        EXPECT_TRUE(row->gameObject().activeSelf());
        world.RunFor(0.5);
        EXPECT_NE(row->txtDes->text(), c.text) << "still counting";
        world.RunFor(0.6);
        EXPECT_EQ(row->txtDes->text(), c.text);
    }
}

TEST_F(ScoreRowTest, TheBadgeNeedsABestRowAboveZeroAndThenShowsHalfTheTime) {
    engine::Random::SeedShared(7);
    struct Case {
        float value;
        bool isBest;
        bool ever;
    };
    for (const Case c : {Case{0, true, false}, Case{12, false, false}, Case{12, true, true}}) {
        ChildWin* row = Row(ScoreTitleType::DestroyObstacle);
        int shown = 0;
        // One row serves all 40 counts, so each Init must also hide a badge left showing by the
        // count before.
        for (int i = 0; i < 40; ++i) {
            row->Init(c.value, c.isBest);
            EXPECT_FALSE(row->txtBest->activeSelf()) << "hidden while counting";
            world.RunFor(1.1);
            if (row->txtBest->activeSelf()) ++shown;
        }
        if (c.ever) {
            // Half of 40 is 20; accepting 9 to 31 leaves room for chance.
            EXPECT_GT(shown, 8);
            EXPECT_LT(shown, 32);
        } else {
            EXPECT_EQ(shown, 0) << c.value;
        }
    }
}

}  // namespace
