/*
 * Checks that a colour tween on a renderer writes to that renderer's own property block, not to
 * the material it shares with others. The tests start a tween, advance the world in small steps
 * and read the block back. They also cover a target that is destroyed midway or null from the
 * start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/MaterialPropertyBlockExtend.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(DOColorBlock, TweensThroughTheBlockAndLeavesTheSharedMaterialAlone) {
    testing_support::TestWorld world;
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor("_EmissionColor", engine::Color::white());
    auto* glowing = world.Create("Glowing")->AddComponent<engine::MeshRenderer>();
    auto* other = world.Create("Other")->AddComponent<engine::MeshRenderer>();
    glowing->SetSharedMaterial(shared);
    other->SetSharedMaterial(shared);

    const engine::Color blue{0, 0, 1, 1};
    MaterialPropertyBlockExtend::DOColorBlock(glowing, "_EmissionColor", engine::Color::red(), blue, 1.0f);
    world.RunFor(0.5, 0.01);
    engine::MaterialPropertyBlock block;
    glowing->GetPropertyBlock(block);
    engine::Color mid = block.GetColor("_EmissionColor");
    EXPECT_GT(mid.r, 0.0f);
    EXPECT_LT(mid.r, 1.0f);
    EXPECT_GT(mid.b, 0.0f);
    // At progress t the colour is (1 - t, 0, t), so red and blue add up to 1 whatever the easing;
    // t = 0.3 gives 0.7 + 0.3.
    EXPECT_NEAR(mid.r + mid.b, 1.0f, 1e-4f);  // on the line from red to blue

    // Brings the total to 1.1 against a duration of 1.0, so the tween has ended and the exact end
    // colour can be expected.
    world.RunFor(0.6, 0.01);
    glowing->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_EmissionColor"), blue);
    EXPECT_EQ(shared->GetColor("_EmissionColor"), engine::Color::white());
    EXPECT_FALSE(other->HasPropertyBlock());
}

TEST(DOColorBlock, ARendererDestroyedMidwayIsLeftAlone) {
    testing_support::TestWorld world;
    auto* renderer = world.Create("Sign")->AddComponent<engine::MeshRenderer>();
    MaterialPropertyBlockExtend::DOColorBlock(renderer, "_BaseColor", engine::Color::red(),
                                              engine::Color::green(), 1.0f);
    world.RunFor(0.3, 0.01);
    world.engine().Destroy(&renderer->gameObject());
    // Runs past the tween's end, so its remaining steps all fall after the renderer is gone.
    // Passing means getting through without a crash.
    world.RunFor(1.0, 0.01);
    MaterialPropertyBlockExtend::DOColorBlock(nullptr, "_BaseColor", engine::Color::red(),
                                              engine::Color::green(), 1.0f);
}

}  // namespace
