#include <gtest/gtest.h>

#include <locale>

#include "platform/ui/LabelFormat.h"

using engine::FormatArg;
using engine::LabelFormat;

namespace {

struct Case {
    const char* pattern;
    FormatArg value;
    const char* expected;
};

class SingleValueFormat : public ::testing::TestWithParam<Case> {};

TEST_P(SingleValueFormat, MatchesTable) {
    const Case& c = GetParam();
    EXPECT_EQ(LabelFormat::Format(c.pattern, {c.value}), c.expected) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SingleValueFormat,
    ::testing::Values(
        // "{0}": whole numbers as they are, reals in their shortest exact form.
        Case{"{0}", 64, "64"}, Case{"{0}", -3, "-3"}, Case{"{0}", 64.0f, "64"}, Case{"{0}", 63.5f, "63.5"},
        Case{"{0}", 0.1f, "0.1"}, Case{"{0}", 0.1, "0.1"}, Case{"{0}", 1234567.0, "1234567"},
        Case{"{0}", 1e15, "1E+15"}, Case{"{0}", 0.00001, "1E-05"}, Case{"{0}", 0.0001, "0.0001"},
        Case{"{0}", "text", "text"},
        // "{0:0}": nearest whole number, halves away from zero.
        Case{"{0:0}", 119.5f, "120"}, Case{"{0:0}", 0.4, "0"}, Case{"{0:0}", 2.5, "3"},
        Case{"{0:0}", -2.5, "-3"},
        // "#0": the same, no grouping, the sign of a small negative kept.
        Case{"{0:#0}", 1234.6, "1235"}, Case{"{0:#0}", 0.4, "0"}, Case{"{0:#0}", 0.5, "1"},
        Case{"{0:#0}", 1234567.0, "1234567"}, Case{"{0:#0}", -0.4, "-0"}, Case{"{0:#0}", -0.5, "-1"},
        Case{"{0:#0}", 250, "250"},
        // "{0:00}" and "{0:D2}": at least two digits.
        Case{"{0:00}", 5, "05"}, Case{"{0:00}", 7.6, "08"}, Case{"{0:00}", 123, "123"},
        Case{"{0:D2}", 5, "05"}, Case{"{0:D2}", -5, "-05"}, Case{"{0:D2}", 12, "12"},
        // "{0:0.00}": two decimals, rounded on 15 significant digits (2.675 is not 2.67499...).
        Case{"{0:0.00}", 2.675, "2.68"}, Case{"{0:0.00}", 12.0, "12.00"}, Case{"{0:0.00}", 0.005, "0.01"},
        Case{"{0:0.00}", 9.999, "10.00"}, Case{"{0:0.00}", 3, "3.00"},
        // The labels' own "{0:1}" and "{0:2}": one and two decimals.
        Case{"{0:1}", 60.0, "60.0"}, Case{"{0:1}", 2.0f, "2.0"}, Case{"{0:1}", 0.25, "0.3"},
        Case{"{0:2}", 1.5f, "1.50"}, Case{"{0:2}", 0.125f, "0.13"}, Case{"{0:1}", -0.04, "-0.0"},
        // Literal text around the placeholder.
        Case{"0{0}", 3, "03"}, Case{"+{0:1}", 8.0f, "+8.0"}, Case{"+{0:0}KM", 119.6f, "+120KM"},
        Case{"{0}%", 40, "40%"}, Case{"{0:1}Km", 12.34f, "12.3Km"},
        Case{"DESTROY OBSTACLE<b><size=32> X{0}</size></b>", 3, "DESTROY OBSTACLE<b><size=32> X3</size></b>"},
        Case{"UNLOCK STATUS: <color=green>{0:1}% </color>", 60.0f,
             "UNLOCK STATUS: <color=green>60.0% </color>"},
        // Malformed or missing placeholders stay as typed; doubled braces are literal.
        Case{"{1}", 5, "{1}"}, Case{"{x}", 5, "{x}"}, Case{"{0", 5, "{0"}, Case{"{{{0}}}", 5, "{5}"}));

TEST(LabelFormat, CompositeTextsTakeSeveralValues) {
    EXPECT_EQ(LabelFormat::Format("{0:0.00}/{1}KM", {12.345, 20}), "12.35/20KM");
    EXPECT_EQ(LabelFormat::Format("{0}H {1}M", {15, 59}), "15H 59M");
    EXPECT_EQ(LabelFormat::Format("{0}/{1}", {3, 5}), "3/5");
    EXPECT_EQ(LabelFormat::Format("{1} before {0}", {"a", "b"}), "b before a");
}

// A locale that writes numbers the continental way: decimal comma, dot grouping.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(LabelFormat, LocaleNeverChangesTheDecimalPoint) {
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::string one = LabelFormat::Format("{0:1}", {1234.5});
    std::string shortest = LabelFormat::Format("{0}", {0.5f});
    std::string whole = LabelFormat::Format("{0:#0}", {1234567.0});
    std::locale::global(previous);
    EXPECT_EQ(one, "1234.5");
    EXPECT_EQ(shortest, "0.5");
    EXPECT_EQ(whole, "1234567");
}

}  // namespace
