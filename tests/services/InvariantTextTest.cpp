// The invariant number reading of remote values: what the "en-US" float style takes and refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/services/InvariantText.h"

namespace {

using Korvath::Base::InvariantText;

TEST(InvariantText, ReadsFloatsAsTheEnUsFloatStyleDoes) {
    struct Case {
        const char* text;
        bool reads;
        float value;
    };
    const Case cases[] = {
        {"0.5", true, 0.5f},
        {"  +3.25\t", true, 3.25f},
        {"-1.5e2", true, -150.0f},
        {"2E-1", true, 0.2f},
        {".5", true, 0.5f},
        {"7.", true, 7.0f},
        {"Infinity", true, INFINITY},
        {"-infinity", true, -INFINITY},
        {"1e60", true, INFINITY},   // beyond the float range
        {"1e400", true, INFINITY},  // beyond even the double range
        {"-1e400", true, -INFINITY},
        {"1e-400", true, 0.0f},
        {"1,5", false, 0},    // a decimal comma is not a point
        {"1,000", false, 0},  // no thousands separators
        {"1 000", false, 0},
        {"0x10", false, 0},
        {"1e", false, 0},
        {"--1", false, 0},
        {".", false, 0},
        {"", false, 0},
        {"inf", false, 0},
        {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        float out = -99.0f;
        EXPECT_EQ(InvariantText::TryParseFloat(c.text, out), c.reads) << c.text;
        if (c.reads) {
            EXPECT_FLOAT_EQ(out, c.value) << c.text;
        } else {
            EXPECT_EQ(out, -99.0f) << c.text;  // left alone on failure
        }
    }
    float nan = 0;
    EXPECT_TRUE(InvariantText::TryParseFloat("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(InvariantText, WritesNumbersInTheirShortestFormWithAPoint) {
    EXPECT_EQ(InvariantText::Number(2.5f), "2.5");
    EXPECT_EQ(InvariantText::Number(15.0f), "15");
    EXPECT_EQ(InvariantText::Number(0.1f), "0.1");
    EXPECT_EQ(InvariantText::Number(0.1), "0.1");
    EXPECT_EQ(InvariantText::Bool(true), "True");
}

}  // namespace
