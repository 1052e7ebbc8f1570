/*
 * Checks rich text in two stages: the parser that cuts tagged text into styled runs, and the label
 * that formats, measures and displays it. Parser tests need no world and call static functions;
 * label tests build a canvas, because the label is a component. The label's plain text and
 * preferred size depend on what the parser makes of the tags.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichTextLabel.h"
#include "platform/ui/RichTextParser.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

TEST(RichTextParser, SplitsStyledRuns) {
    auto runs = RichTextParser::Parse("DESTROY OBSTACLE<b><size=32> X3</size></b>");
    // Only stretches with text become runs: nothing stands between the bold and size tags, so they
    // add no empty run. The space before X3 is kept.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"DESTROY OBSTACLE", false, std::nullopt, std::nullopt}));
    EXPECT_EQ(runs[1], (TextRun{" X3", true, std::nullopt, 32.0f}));
}

TEST(RichTextParser, ColoursByNameAndByHexNestAndUnwind) {
    // Colours nest like a stack: closing the inner one returns d to yellow, closing the outer one
    // leaves e without a colour. The last hex pair is alpha, 80 hex being 128 of 255.
    auto runs = RichTextParser::Parse("a<color=yellow>b<color=#FF000080>c</color>d</color>e");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].color, Color(1, 1, 0, 1));
    ASSERT_TRUE(runs[2].color);
    EXPECT_FLOAT_EQ(runs[2].color->r, 1);
    EXPECT_NEAR(runs[2].color->a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(runs[3].color, Color(1, 1, 0, 1));
    EXPECT_FALSE(runs[4].color);
    EXPECT_EQ(RichTextParser::StripTags("UNLOCK STATUS: <color=green>60.0% </color>"),
              "UNLOCK STATUS: 60.0% ");
}

// A closing tag without an opener, an unknown colour name, a lone < and a size that is not a
// number all stay literal. With the bad size tag its closing tag stays too.
TEST(RichTextParser, TagsItDoesNotKnowStayInTheText) {
    EXPECT_EQ(RichTextParser::StripTags("<i>x</i> </b> <color=nope>y 1 < 2"),
              "<i>x</i> </b> <color=nope>y 1 < 2");
    EXPECT_EQ(RichTextParser::StripTags("<size=abc>z</size>"), "<size=abc>z</size>");
}

class RichTextLabelTest : public ui_test::UiFixture {};

TEST_F(RichTextLabelTest, LayoutDirtyCallbacksRunOnChangesThatAlterTheSize) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* label = world.Create("Label", &canvas->transform())->AddComponent<RichTextLabel>();
    int calls = 0;
    EventToken token = label->AddLayoutDirtyCallback([&] { ++calls; });
    label->SetText("12.3Km");
    EXPECT_EQ(calls, 1);
    label->SetText("12.3Km");  // same text: nothing to lay out again
    EXPECT_EQ(calls, 1);
    label->SetFontSize(48);
    EXPECT_EQ(calls, 2);
    label->SetColor(Color::red());  // colour does not change the size
    EXPECT_EQ(calls, 2);
    label->RemoveLayoutDirtyCallback(token);
    label->SetText("other");
    EXPECT_EQ(calls, 2);
}

TEST_F(RichTextLabelTest, FormattedSetTextUsesTheLabelConventions) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* label = world.Create("Label", &canvas->transform())->AddComponent<RichTextLabel>();
    // The digit after the colon is the number of decimals, so 1.5 becomes 1.50. Placeholders are
    // filled in even when rich text is off.
    label->SetText("AIR TIME: {0:2} s", 1.5f);
    EXPECT_EQ(label->text(), "AIR TIME: 1.50 s");
    label->SetText("DESTROY OBSTACLE<b><size=32> X{0}</size></b>", 2);
    EXPECT_EQ(label->plainText(), "DESTROY OBSTACLE X2");
    label->SetRichText(false);
    EXPECT_EQ(label->plainText(), "DESTROY OBSTACLE<b><size=32> X2</size></b>");
}

TEST_F(RichTextLabelTest, PreferredSizeGrowsWithTextAndTagSizes) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* label = world.Create("Label", &canvas->transform())->AddComponent<RichTextLabel>();
    label->SetFontSize(20);
    label->SetText("abcd");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 24);
    label->SetText("ab<size=40>cd</size>");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 60);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 48);
    label->SetText("ab\ncd");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 20);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 48);
}

}  // namespace
