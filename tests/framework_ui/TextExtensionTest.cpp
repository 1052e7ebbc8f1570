/*
 * Counts a number label up and checks the texts on the way, the scale punch that follows and the
 * completion that comes after the punch. The label's layout-dirty callback records the text at
 * each change, so a test can look at the whole count and not just its end. DONumber runs on
 * unscaled time, DONumberOnGameTime on game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/TextExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr double kStep = 0.01;

class TextExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* go = world.Create("Coins");
        go->AddComponent<engine::RectTransform>();
        label = go->AddComponent<engine::RichTextLabel>();
        changes = label->AddLayoutDirtyCallback([this] { texts.push_back(label->text()); });
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }
    void Run(double seconds) { world.RunFor(seconds, kStep); }
    float Scale() const { return label->transform().localScale().x; }

    testing_support::TestWorld world;
    engine::RichTextLabel* label = nullptr;
    engine::EventToken changes = 0;
    std::vector<std::string> texts;
};

TEST_F(TextExtensionTest, CountsUpInWholeNumbersThenPunches) {
    bool done = false;
    TextExtension::DONumber(label, 100, 250, "#0", [&] { done = true; });
    Run(0.52);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(label->text(), "250");
    // One below the start, so the first text may be 100 and later ones may repeat but not fall.
    int last = 99;
    for (const auto& t : texts) {
        ASSERT_EQ(t.find('.'), std::string::npos) << t;
        int n = std::stoi(t);
        EXPECT_GE(n, last);
        last = n;
    }
    EXPECT_GT(texts.size(), 10u);  // it counted, rather than jumping

    // The punch is under way at 0.64 s and over by 0.94 s; the completion waits for it.
    Run(0.12);
    EXPECT_GT(Scale(), 1.05f);
    EXPECT_FALSE(done);
    Run(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TextExtensionTest, ANewCountFinishesTheEarlierOneFirst) {
    int done = 0;
    TextExtension::DONumber(label, 100, 200, "#0", [&] { ++done; });
    Run(0.1);
    // Cleared so that front() is the first text written by the second call, before another frame
    // has run.
    texts.clear();
    TextExtension::DONumber(label, 200, 300, "#0", [&] { ++done; });
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "200");
    Run(1.0);
    EXPECT_EQ(label->text(), "300");
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TextExtensionTest, ADestroyedLabelIsLeftAlone) {
    bool done = false;
    TextExtension::DONumber(label, 0, 1000, 1.0f, "#0", [&] { done = true; });
    Run(0.3);
    // The callback reads label, so it is removed before the label is destroyed.
    label->RemoveLayoutDirtyCallback(changes);
    world.engine().Destroy(&label->gameObject());
    Run(1.5);
    EXPECT_FALSE(done);
    TextExtension::DONumber(nullptr, 0, 1);  // nothing to count on
}

TEST_F(TextExtensionTest, UnscaledCountsGoOnWhileTheGameIsStopped) {
    engine::Time::SetTimeScale(0);
    TextExtension::DONumber(label, 0, 50);
    Run(0.6);
    EXPECT_EQ(label->text(), "50");

    TextExtension::DONumberOnGameTime(label, 0, 80);
    Run(1.0);
    EXPECT_NE(label->text(), "80");
    engine::Time::SetTimeScale(1);
    Run(0.6);
    EXPECT_EQ(label->text(), "80");
}

struct RoundCase {
    float end;
    const char* text;
};

TEST_F(TextExtensionTest, WholeNumbersRoundHalvesAwayFromZero) {
    // 2.5 tells the rounding rule apart, since rounding halves to even would give "2". 1234567
    // also shows that large values carry no separator or exponent.
    const RoundCase cases[] = {
        {2.5f, "3"}, {-2.5f, "-3"}, {3.5f, "4"}, {0.4f, "0"}, {1234.6f, "1235"}, {1234567.0f, "1234567"},
    };
    for (const auto& c : cases) {
        TextExtension::DONumber(label, 0, c.end, 0.05f);
        Run(0.1);
        EXPECT_EQ(label->text(), c.text) << c.end;
    }
}

}  // namespace
