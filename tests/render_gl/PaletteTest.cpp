/*
 * Checks that palette colours can be told apart and their materials are reused, and that lane
 * marking meshes hold the right number of dashes, centred on z = 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshShapes.h"
#include "platform/render/Palette.h"

using engine::Palette;

TEST(Palette, NeighbouringColoursDifferAndMaterialsAreSharedPerColour) {
    for (int i = 0; i < 24; ++i) {
        engine::Color a = Palette::Distinct(i), b = Palette::Distinct(i + 1);
        // The distance is the sum of the three channel differences, so a clear change in one
        // channel is enough.
        float d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        EXPECT_GT(d, 0.3f) << i;
        EXPECT_GT(std::max({a.r, a.g, a.b}), 0.7f) << "bright enough on asphalt: " << i;
    }
    EXPECT_EQ(Palette::MaterialFor(Palette::Distinct(3)), Palette::MaterialFor(Palette::Distinct(3)));
    EXPECT_NE(Palette::MaterialFor(Palette::Distinct(3)), Palette::MaterialFor(Palette::Distinct(4)));
    EXPECT_NE(Palette::MaterialFor(Palette::Grass()), Palette::UnlitFor(Palette::Grass()));
    EXPECT_EQ(Palette::UnlitFor(Palette::Grass())->shader(), "Unlit");
}

TEST(MeshShapes, LaneMarkingsAreDashesCentredOnTheirLength) {
    struct Case {
        float length, dash, gap;
        int dashes;
    };
    // Four dashes of 3 with three gaps of 3 make exactly 21. A zero gap yields one dash, and a
    // length shorter than a dash yields none.
    for (Case c : {Case{21, 3, 3, 4}, Case{10, 3, 0, 1}, Case{2, 3, 3, 0}}) {
        auto mesh = engine::MeshShapes::LaneMarking(c.length, 0.2f, c.dash, c.gap);
        // A dash is a flat quad: two triangles, six indices.
        EXPECT_EQ(mesh->triangles().size(), static_cast<std::size_t>(c.dashes) * 6) << c.length;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : mesh->vertices()) lo = std::min(lo, p.z), hi = std::max(hi, p.z);
        if (c.dashes > 0) {
            EXPECT_NEAR(lo, -hi, 1e-4f) << "centred";
            EXPECT_LE(hi - lo, c.length + 1e-4f) << "inside the length";
        }
    }
}
