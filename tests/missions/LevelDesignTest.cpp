// The 70 level designs on the built city: the catalogue names every one, each template carries the points
// its manager needs, the clocks grow with the level, and every drivable line keeps to open ground.
#include <gtest/gtest.h>

#include <string>

#include "game/data/CatalogueLoader.h"
#include "game/data/GameLevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/levels/LevelDesigns.h"
#include "scenes/levels/LevelTemplates.h"
#include "tests/support/TestWorld.h"

namespace {

// The catalogue test pairs this array with its own list of level vectors by index, so the order of
// the kinds must stay the same in both.
constexpr LevelKind kKinds[] = {LevelKind::RopeBank, LevelKind::Shipper, LevelKind::Rada, LevelKind::MegaRamp,
                                LevelKind::ZigZag};

// Each catalogue name must parse back to the kind of its list and to its own position in it, so
// two swapped entries fail even though the counts still agree.
TEST(LevelDesignTest, TheCatalogueNamesEveryLevelInOrder) {
    const GameLevelData data = CatalogueLoader::LoadGameLevelData();
    const std::vector<Level>* lists[] = {&data.ropeBankLevel, &data.shipperLevel, &data.radaLevel,
                                         &data.megaRampLevel, &data.zigzagLevel};
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        // An ASSERT, because the loop below indexes the list up to Count and would read past the
        // end of a shorter one.
        ASSERT_EQ(static_cast<int>(lists[k]->size()), LevelDesigns::Count(kKinds[k]));
        for (int i = 0; i < LevelDesigns::Count(kKinds[k]); ++i) {
            const std::string& name = (*lists[k])[i].level;
            LevelKind kind;
            // Starts at a value that no position has, so a Parse that succeeded without setting
            // the index would fail the comparison.
            int index = -1;
            ASSERT_TRUE(LevelDesigns::Parse(name, kind, index)) << name;
            EXPECT_EQ(kind, kKinds[k]);
            EXPECT_EQ(index, i);
            ++total;
        }
    }
    // The checks above only hold the catalogue against Count, so both could lose a level together;
    // the fixed total catches that.
    EXPECT_EQ(total, 70);
    EXPECT_FALSE(LevelTemplates::ByResourceName("Levels/Rada/Rada_Level_10"));
    EXPECT_FALSE(LevelTemplates::ByResourceName("../Rada_Level_00"));
}

// Within a kind the clock may stay equal from one level to the next but not drop. The last clock
// starts again at 0 for each kind, so kinds are not compared with each other.
TEST(LevelDesignTest, ClocksGrowWithTheLevelAndTheRampCourseHasNone) {
    for (LevelKind kind : kKinds) {
        int last = 0;
        const float firstLength = LevelDesigns::Design(kind, 0).length;
        for (int i = 0; i < LevelDesigns::Count(kind); ++i) {
            const LevelDesign d = LevelDesigns::Design(kind, i);
            SCOPED_TRACE(LevelDesigns::ResourceName(kind, i));
            if (kind == LevelKind::MegaRamp) {
                EXPECT_EQ(d.time, 0);
                // A ramp design has time 0, which the checks for a positive clock below would
                // reject.
                continue;
            }
            EXPECT_GE(d.time, last);
            EXPECT_GT(d.time, 0);
            // The bank chase is won when its clock runs out, so its clock is not measured against
            // a route length.
            if (kind != LevelKind::RopeBank) {
                // Only the last level is held to this growth: if level 0 is 1000 m long, the last
                // must be over 1500 m, while the levels between are free.
                if (i == LevelDesigns::Count(kind) - 1) {
                    EXPECT_GT(d.length, 1.5f * firstLength);
                }
                // At least 8 m/s of route for every second of the clock: there is time to spare.
                EXPECT_GT(d.time * 8.0f, d.length);
            }
            last = d.time;
        }
    }
}

// Builds every level on the city and checks its parts and that its line runs over open ground.
TEST(LevelDesignTest, EveryTemplateHasItsPointsAndEveryLineKeepsToOpenGround) {
    testing_support::TestWorld world;
    CityBuilder::Build(world.engine(), {});
    world.Frame(0.02);
    for (LevelKind kind : kKinds) {
        for (int i = 0; i < LevelDesigns::Count(kind); ++i) {
            SCOPED_TRACE(LevelDesigns::ResourceName(kind, i));
            // Filled by the callback given to Template below. The checks use its object pointers
            // only while the copy exists.
            LevelParts seen;
            engine::GameObject* copy = world.engine().Instantiate(LevelTemplates::Template(
                kind, i, [&](engine::GameObject&, const LevelParts& p) { seen = p; }));
            ASSERT_NE(copy, nullptr);
            const LevelDesign& d = seen.design;
            ASSERT_NE(seen.startPos, nullptr);
            // The bank chase has no finish to reach, so it is the one kind without an end object.
            EXPECT_EQ(seen.end != nullptr, kind != LevelKind::RopeBank);
            EXPECT_EQ(seen.timeline != nullptr, kind == LevelKind::MegaRamp || kind == LevelKind::ZigZag);
            switch (kind) {
                case LevelKind::RopeBank:
                    // Integer division adds a police car every third level: levels 0 to 2 have
                    // one, 3 to 5 have two, and 6 starts with three.
                    EXPECT_EQ(seen.police.size(), static_cast<std::size_t>(1 + i / 3));
                    break;
                case LevelKind::Rada:
                    EXPECT_GE(seen.checkpoints.size(), 2u);
                    // Starts at 1 because the later checkpoints, like the finish, must begin
                    // switched off; the first is not checked here.
                    for (std::size_t k = 1; k < seen.checkpoints.size(); ++k)
                        EXPECT_FALSE(seen.checkpoints[k]->activeSelf());
                    EXPECT_FALSE(seen.end->activeSelf());
                    break;
                case LevelKind::ZigZag:
                    EXPECT_GE(seen.gates.size(), 4u);
                    break;
                default:
                    break;
            }
            // The line, sampled every 2 m: the ground (or a ramp) below, no building.
            for (std::size_t k = 1; k < d.route.size(); ++k) {
                const engine::Vector3 a = d.route[k - 1], b = d.route[k];
                const float len = engine::Vector3::Distance(a, b);
                for (float s = 0; s <= len; s += 2) {
                    // Two equal route points give a length of 0 and one sample at that point; the
                    // guard avoids dividing by that zero.
                    const engine::Vector3 p = a + (b - a) * (len > 0 ? s / len : 0);
                    engine::RaycastHit hit;
                    // The ray starts 60 above the line and reaches 100 down, so for a point at
                    // height 0 it covers 60 to -40 and meets the highest surface first. Triggers
                    // are ignored so that a trigger zone cannot pass for ground. It must hit,
                    // since the hit point is read next.
                    ASSERT_TRUE(engine::Physics::Raycast(p + engine::Vector3(0, 60, 0), {0, -1, 0}, hit, 100,
                                                         engine::Physics::kAllLayers,
                                                         engine::QueryTriggerInteraction::Ignore))
                        << p.x << ", " << p.z;
                    // The limit leaves room for ramps on the ramp course. The other kinds get the
                    // tighter 0.5 below, which also catches low obstacles.
                    EXPECT_LT(hit.point.y, 9.5f) << "a building at " << p.x << ", " << p.z;
                    if (kind != LevelKind::MegaRamp) {
                        EXPECT_LT(hit.point.y, 0.5f) << p.x << ", " << p.z;
                    }
                }
            }
            // The level is taken down and a frame run before the next is built, so that its
            // objects do not stand in the way of the next level's rays.
            world.engine().Destroy(copy);
            world.Frame(0.02);
        }
    }
}

}  // namespace
