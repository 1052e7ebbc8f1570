#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Palette.h"

using engine::Palette;

TEST(Palette, NeighbouringColoursDifferAndMaterialsAreSharedPerColour) {
    for (int i = 0; i < 24; ++i) {
        engine::Color a = Palette::Distinct(i), b = Palette::Distinct(i + 1);
        float d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        EXPECT_GT(d, 0.3f) << i;
        EXPECT_GT(std::max({a.r, a.g, a.b}), 0.7f) << "bright enough on asphalt: " << i;
    }
    EXPECT_EQ(Palette::MaterialFor(Palette::Distinct(3)), Palette::MaterialFor(Palette::Distinct(3)));
    EXPECT_NE(Palette::MaterialFor(Palette::Distinct(3)), Palette::MaterialFor(Palette::Distinct(4)));
    EXPECT_NE(Palette::MaterialFor(Palette::Grass()), Palette::UnlitFor(Palette::Grass()));
    EXPECT_EQ(Palette::UnlitFor(Palette::Grass())->shader(), "Unlit");
}
