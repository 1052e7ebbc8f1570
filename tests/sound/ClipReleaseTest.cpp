// Releasing unused clips on a scene change: clips the loader supplied go when nothing holds them and load
// again when asked for; clips registered by hand and clips still held stay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioClipRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ClipReleaseTest, OnlyLoadedClipsNothingHoldsAreReleased) {
    testing_support::TestWorld world;  // keeps the registry's warnings off standard error
    engine::AudioClipRegistry registry;
    int loads = 0;
    registry.SetLoader([&](const std::string& name) {
        ++loads;
        return engine::AudioClip::Create(name, 1.0f);
    });
    auto handMade = engine::AudioClip::Create("Sounds/Gara", 1.0f);
    registry.Register("Sounds/Gara", handMade);
    handMade.reset();

    std::shared_ptr<engine::AudioClip> held = registry.Load("Sounds/Police");
    registry.Load("Sounds/GamePlay");  // nobody keeps it
    ASSERT_EQ(loads, 2);

    EXPECT_EQ(registry.ReleaseUnused(), 1u);
    EXPECT_FALSE(registry.Contains("Sounds/GamePlay"));
    EXPECT_TRUE(registry.Contains("Sounds/Police"));
    EXPECT_TRUE(registry.Contains("Sounds/Gara"));  // nothing could load it again
    EXPECT_EQ(registry.Load("Sounds/Police"), held);

    EXPECT_NE(registry.Load("Sounds/GamePlay"), nullptr);
    EXPECT_EQ(loads, 3);

    // A clip registered over a loaded one is the caller's to keep.
    registry.Register("Sounds/Police", engine::AudioClip::Create("Sounds/Police", 2.0f));
    held.reset();
    registry.ReleaseUnused();
    EXPECT_TRUE(registry.Contains("Sounds/Police"));
}

}  // namespace
