// Materials: shared versus own copies, named inputs, property blocks, renderers holding them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// Each test gets a fresh world and a fresh paint, so inputs set on the shared material in one test
// cannot show up in another.
class MaterialTest : public ::testing::Test {
  protected:
    // Every renderer made here points at the same paint object, which is what lets the tests tell
    // a shared change from a private one.
    MeshRenderer* Body(const char* name) {
        auto* r = world.Create(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(paint);
        return r;
    }
    TestWorld world;
    std::shared_ptr<Material> paint = std::make_shared<Material>("CarPaint");
};

TEST_F(MaterialTest, SharedMaterialChangesReachEveryRendererHoldingIt) {
    auto* a = Body("car");
    auto* b = Body("showroom car");
    // Writes go through one renderer and are read through the other. Had sharedMaterial() made a
    // copy, b would still show the old inputs.
    a->sharedMaterial()->SetColor(Color::red());
    auto decal = std::make_shared<Texture>(4, 4);
    a->sharedMaterial()->SetTexture("_DecalText_01", decal);
    a->sharedMaterial()->SetFloat("_UseDecal", 1);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red());
    EXPECT_EQ(b->sharedMaterial()->GetTexture("_DecalText_01"), decal);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_UseDecal"), 1.0f);
}

TEST_F(MaterialTest, OwnCopyIsMadeOnceAndLeavesTheSharedOneAlone) {
    paint->SetFloat("_ColorMul", 1);
    auto* wrecked = Body("traffic car");
    auto* other = Body("other traffic car");
    // The first call to material() makes the copy and puts it in the renderer's slot; later calls
    // return that same object. Code that only wants to read should use sharedMaterial(), or the
    // renderer stops following the shared paint.
    auto own = wrecked->material();
    EXPECT_EQ(wrecked->material(), own);  // one copy, not one per call
    EXPECT_TRUE(wrecked->HasInstanceMaterial());
    EXPECT_EQ(own->name(), "CarPaint (Instance)");
    EXPECT_FLOAT_EQ(own->GetFloat("_ColorMul"), 1.0f);  // the copy starts with the shared inputs

    own->SetFloat("_ColorMul", 0);
    own->SetFloat("_UseDecal", 1);
    EXPECT_FLOAT_EQ(paint->GetFloat("_ColorMul"), 1.0f);
    // This asks whether the input exists, because GetFloat would answer 0 for an unset input as
    // well as for one set to 0.
    EXPECT_FALSE(paint->HasProperty("_UseDecal"));
    EXPECT_EQ(other->sharedMaterial(), paint);
    // From then on the renderer's material slot holds its copy.
    EXPECT_EQ(wrecked->sharedMaterial(), own);

    // A swap to another shared material (the switched-off lights) drops the copy.
    auto offLight = std::make_shared<Material>("OffLight");
    wrecked->SetSharedMaterial(offLight);
    EXPECT_FALSE(wrecked->HasInstanceMaterial());
    EXPECT_EQ(wrecked->sharedMaterial(), offLight);
}

TEST_F(MaterialTest, UnsetInputsReadAsDefaultsAndMainColourIsWhite) {
    Material m;
    EXPECT_EQ(m.color(), Color::white());
    // Reading an input that was never set is allowed and gives 0, or null for a texture.
    EXPECT_FLOAT_EQ(m.GetFloat("_UseDecal"), 0.0f);
    EXPECT_EQ(m.GetTexture("_BaseMap"), nullptr);
    m.SetMainTexture(std::make_shared<Texture>(2, 2));
    // The main texture is stored as the ordinary input _BaseMap, so setting either one changes the
    // other's reading.
    EXPECT_TRUE(m.HasProperty("_BaseMap"));
    m.SetInt("_Mode", 3);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
}

TEST_F(MaterialTest, PropertyBlockOverridesWithoutCopyingTheMaterial) {
    auto* r = Body("tile");
    MaterialPropertyBlock block;
    // The call fills the caller's block with the renderer's overrides; with none set, the block
    // comes back empty.
    r->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", Color::green());
    // The edited block takes effect only once it is handed back to the renderer. The second block
    // then reads the override from the renderer, not from the local one.
    r->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::green());
    EXPECT_FALSE(r->HasInstanceMaterial());
    EXPECT_FALSE(paint->HasProperty("_Color"));
    // Setting an empty block is how overrides are removed: the renderer then reports having no
    // block at all.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(MaterialTest, SkinnedPiecesShareTheirMaterialAndMeshesSwap) {
    auto skin = std::make_shared<Material>("Shirt");
    auto* shirt = world.Create("shirt")->AddComponent<SkinnedMeshRenderer>();
    auto* spare = world.Create("spare shirt")->AddComponent<SkinnedMeshRenderer>();
    shirt->SetSharedMaterial(skin);
    spare->SetSharedMaterial(skin);
    auto print = std::make_shared<Texture>(8, 8);
    shirt->sharedMaterial()->SetTexture("_BaseMap", print);
    EXPECT_EQ(spare->sharedMaterial()->mainTexture(), print);

    auto rim = std::make_shared<Mesh>("Rim07");
    rim->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // With three vertices the valid indices are 0 to 2. Index 3 is out of range and a list of two
    // is not a whole triangle, so both later calls are refused.
    EXPECT_TRUE(rim->SetTriangles({0, 1, 2}));
    EXPECT_FALSE(rim->SetTriangles({0, 1, 3}));
    EXPECT_FALSE(rim->SetTriangles({0, 1}));
    auto* filter = world.Create("rim")->AddComponent<MeshFilter>();
    filter->SetSharedMesh(rim);
    // The refused lists left the earlier triangles in place, so the count is still three indices.
    EXPECT_EQ(filter->sharedMesh()->triangles().size(), 3u);
}

TEST_F(MaterialTest, SkinnedBonesWhoseObjectsAreDestroyedReadAsGone) {
    auto* body = world.Create("driver")->AddComponent<SkinnedMeshRenderer>();
    GameObject* hips = world.Create("hips");
    GameObject* arm = world.Create("arm", &hips->transform());
    GameObject* hat = world.Create("hat");
    body->SetBones({&hips->transform(), &arm->transform(), &hat->transform()});
    body->SetRootBone(&hips->transform());
    world.engine().Destroy(hips);  // takes the arm with it, at the end of the frame
    // Destroy only marks the object; until the frame ends the bone still reads as its live
    // transform.
    EXPECT_EQ(body->bones()[0], &hips->transform());
    world.Frame();
    const std::vector<Transform*> bones = body->bones();
    ASSERT_EQ(bones.size(), 3u);  // the mesh's bone order holds
    // Destroyed bones become null in place instead of being removed. Closing the gap would move
    // hat from index 2 to 0 and break the match with the mesh's bone order.
    EXPECT_EQ(bones[0], nullptr);
    EXPECT_EQ(bones[1], nullptr);
    EXPECT_EQ(bones[2], &hat->transform());
    EXPECT_EQ(body->rootBone(), nullptr);
}

TEST_F(MaterialTest, MultipleSlotsEachGetTheirOwnCopy) {
    auto glass = std::make_shared<Material>("Glass");
    auto* r = world.Create("car")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({paint, glass});
    // One call copies the material of every slot, not just the first.
    auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], paint);
    EXPECT_NE(own[1], glass);
    EXPECT_TRUE(r->HasInstanceMaterial(1));
    // Slot 2 lies past the two that exist, and asking about it gives false.
    EXPECT_FALSE(r->HasInstanceMaterial(2));
}

TEST(SpriteRendererTest, DrawModesDecideTheDrawnSize) {
    TestWorld world;
    auto texture = std::make_shared<Texture>(200, 100);
    // At 100 pixels per unit the 200 x 100 picture measures 2 x 1 units, and each 20 pixel border
    // 0.2 units.
    auto sprite = Sprite::Create(texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 100, {20, 20, 20, 20});
    auto* r = world.Create("banner")->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    EXPECT_EQ(r->size(), (Vector2{2, 1}));

    r->SetSize({5, 3});  // kept, but a simple sprite draws at its own size
    EXPECT_EQ(r->size(), (Vector2{2, 1}));

    r->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size(), (Vector2{2, 1}));  // switching starts at the sprite's size
    r->SetSize({5, 3});
    EXPECT_EQ(r->size(), (Vector2{5, 3}));

    r->SetDrawMode(SpriteDrawMode::Tiled);
    // Going from Sliced to Tiled keeps the set size, whereas leaving Simple mode started again
    // from the sprite's own size.
    EXPECT_EQ(r->size(), (Vector2{5, 3}));
    // Centre tile 1.6 x 0.6 units; the inner area 4.6 x 2.6 needs 3 x 5 tiles.
    EXPECT_EQ(r->TileCount(), (Vector2{3, 5}));
}

TEST(SpriteTest, WholeTextureSpriteAndBadDensity) {
    auto texture = std::make_shared<Texture>(64, 32);
    texture->SetName("icon");
    auto whole = Sprite::Create(texture);
    EXPECT_EQ(whole->rect(), (RectInt{0, 0, 64, 32}));
    EXPECT_EQ(whole->name(), "icon");
    // A density of 0 would mean dividing by zero when pixels are turned into units, so the sprite
    // falls back to 100.
    auto bad = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 0);
    EXPECT_FLOAT_EQ(bad->pixelsPerUnit(), 100.0f);
}

TEST(LineRendererTest, PointsAreSetByIndexWithinTheCount) {
    TestWorld world;
    auto* line = world.Create("route")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(2, {3, 0, 0});
    line->SetPosition(3, {9, 9, 9});  // outside: ignored
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), (Vector3{3, 0, 0}));
    // Reading outside the count gives the zero vector, so a caller cannot tell it from a point
    // really set at the origin.
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
    // A negative count is taken as 0.
    line->SetPositionCount(-1);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
