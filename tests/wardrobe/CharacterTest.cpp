// The garage driver dressed by its figure component: the starting wardrobe, a full set against shirt and
// trousers, glasses against a mask, the hair colour following the hair, and the walk to the car.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/render/Texture.h"
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using wardrobe_test::WardrobeFixture;

// Dresses the garage figure through Init and CustomCharacter and reads the result back as
// catalogue ids. The fixture's ShownIds follows each entry's idPos to a figure piece and keeps the
// ids whose piece is active, so an expected list of one id also proves that no second piece of
// that kind shows. Looks are read from the shared material of a piece's renderer. The walk test
// differs: it starts one animation and samples the figure while the world clock runs.
class CharacterTest : public WardrobeFixture {
  protected:
    void SetUp() override {
        // Has to come before Open: without it the garage opens as a first launch, with the try-out
        // picks on the figure instead of the starting wardrobe.
        ReturningPlayer();
        Open();
    }
    // Exactly one head shows: the bare body's own, or the separate one above a set.
    void ExpectOneHead() {
        // Comparing the two flags for inequality fails both when the two heads overlap and when
        // the figure has none.
        EXPECT_NE(Figure().body->activeSelf(), Figure().head->activeSelf())
            << "body " << Figure().body->activeSelf() << ", head " << Figure().head->activeSelf();
    }
};

TEST_F(CharacterTest, ANewDriverWearsTheStartingWardrobeWithItsHairColoured) {
    EXPECT_EQ(ShownIds(ItemType::Hair), std::vector<int>{0});
    EXPECT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{0});
    EXPECT_EQ(ShownIds(ItemType::Pants), std::vector<int>{0});
    // The starting shoes have id 15, so a default of 0 for every kind would be wrong here.
    EXPECT_EQ(ShownIds(ItemType::Shoes), std::vector<int>{15});
    EXPECT_TRUE(ShownIds(ItemType::Set).empty());
    EXPECT_TRUE(ShownIds(ItemType::Glasses).empty()) << "glasses 0 stands for none";
    EXPECT_TRUE(ShownIds(ItemType::Mask).empty());
    EXPECT_TRUE(Figure().body->activeSelf());
    ExpectOneHead();
    // The tint is read from the hair's material and the expected value from the hair colour
    // catalogue, because colour 0 is an entry of its own and not a property of the hair.
    EXPECT_EQ(ColourOf(*Piece(ItemType::Hair, 0)), Item(ItemType::HairColor, 0).color);
}

TEST_F(CharacterTest, AWornSetReplacesShirtTrousersShoesAndBodyUntilAShirtIsChosen) {
    // Unlocking also equips the piece, which is why the UsingSet flag is expected right after it
    // without a separate call.
    Data().UnlockItem(ItemType::Set, 2);
    ASSERT_EQ(PlayerPreb::UsingSet(), 1);
    // The set was changed in the stored data, so the figure is dressed again from that data before
    // its pieces are read.
    Figure().Init();
    EXPECT_EQ(ShownIds(ItemType::Set), std::vector<int>{2});
    EXPECT_TRUE(ShownIds(ItemType::Shirt).empty());
    EXPECT_TRUE(ShownIds(ItemType::Pants).empty());
    EXPECT_TRUE(ShownIds(ItemType::Shoes).empty());
    // A set covers shirt, trousers and shoes but leaves the hair alone.
    EXPECT_EQ(ShownIds(ItemType::Hair), std::vector<int>{0});
    EXPECT_FALSE(Figure().body->activeSelf());
    ExpectOneHead();

    Figure().CustomCharacter(ItemType::Shirt, 6);
    EXPECT_TRUE(ShownIds(ItemType::Set).empty());
    EXPECT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{6});
    EXPECT_EQ(ShownIds(ItemType::Pants), std::vector<int>{0}) << "the trousers worn before come back";
    EXPECT_EQ(ShownIds(ItemType::Shoes), std::vector<int>{15});
    ExpectOneHead();

    // The second round starts from shirt 6, which was only put on the figure and never unlocked.
    // Set 4 hides it, and trousers 3 must bring back shirt 6 and not the stored shirt 0, so the
    // figure itself has to remember what was under the set.
    Figure().CustomCharacter(ItemType::Set, 4);
    Figure().CustomCharacter(ItemType::Pants, 3);
    EXPECT_TRUE(ShownIds(ItemType::Set).empty());
    EXPECT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{6});
    EXPECT_EQ(ShownIds(ItemType::Pants), std::vector<int>{3});
    EXPECT_EQ(ShownIds(ItemType::Shoes), std::vector<int>{15});
    ExpectOneHead();
}

TEST_F(CharacterTest, GlassesAndAMaskExcludeEachOtherAndNoneTakesOnlyItsOwnKindOff) {
    // Each row puts on one piece, then a second, and lists the ids expected to show for both kinds
    // afterwards.
    struct Case {
        const char* name;
        ItemType firstType;
        int firstId;
        ItemType thenType;
        int thenId;
        std::vector<int> glasses, mask;
    };
    // In the first row mask 3 goes on, then glasses 2: glasses {2} remain and the mask list is
    // empty. In the fourth, mask 3 is followed by glasses 0, which removes only glasses, so the
    // mask list stays {3}.
    const Case cases[] = {
        {"glasses over a mask", ItemType::Mask, 3, ItemType::Glasses, 2, {2}, {}},
        {"a mask over glasses", ItemType::Glasses, 2, ItemType::Mask, 3, {}, {3}},
        {"no glasses after glasses", ItemType::Glasses, 2, ItemType::Glasses, 0, {}, {}},
        {"no glasses keeps the mask", ItemType::Mask, 3, ItemType::Glasses, 0, {}, {3}},
        {"no mask keeps the glasses", ItemType::Glasses, 5, ItemType::Mask, 0, {5}, {}},
        {"glasses for glasses", ItemType::Glasses, 2, ItemType::Glasses, 7, {7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one figure, so both kinds are cleared first. It takes two calls because
        // id 0 clears only its own kind.
        Figure().CustomCharacter(ItemType::Glasses, 0);
        Figure().CustomCharacter(ItemType::Mask, 0);
        Figure().CustomCharacter(c.firstType, c.firstId);
        Figure().CustomCharacter(c.thenType, c.thenId);
        EXPECT_EQ(ShownIds(ItemType::Glasses), c.glasses);
        EXPECT_EQ(ShownIds(ItemType::Mask), c.mask);
    }
}

TEST_F(CharacterTest, ANewHairStyleTakesTheEquippedColourAndAColourTintsOnlyTheShownHair) {
    // Only the stored colour changes here. The figure picks it up with the next hair style, so
    // hair 4 must come out in colour 5 although no colour was applied to it directly.
    Data().UnlockItem(ItemType::HairColor, 5);
    Figure().CustomCharacter(ItemType::Hair, 4);
    EXPECT_EQ(ShownIds(ItemType::Hair), std::vector<int>{4});
    EXPECT_EQ(ColourOf(*Piece(ItemType::Hair, 4)), Item(ItemType::HairColor, 5).color);

    Figure().CustomCharacter(ItemType::HairColor, 9);
    EXPECT_EQ(ColourOf(*Piece(ItemType::Hair, 4)), Item(ItemType::HairColor, 9).color);
    // Hair 0 is hidden by now and still carries the colour it got at the start; neither colour 5
    // nor colour 9 may have reached it.
    EXPECT_EQ(ColourOf(*Piece(ItemType::Hair, 0)), Item(ItemType::HairColor, 0).color)
        << "each hair piece has its own material";
}

TEST_F(CharacterTest, EveryCataloguePieceHasItsPieceOnTheFigureAndEveryPieceIsSold) {
    // HairColor is left out because it has no pieces on the figure; PiecesOf would fall through to
    // the shoes for it.
    for (ItemType type : {ItemType::Glasses, ItemType::Hair, ItemType::Set, ItemType::Shirt, ItemType::Mask,
                          ItemType::Pants, ItemType::Shoes}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        // One counter per figure piece, raised by each catalogue entry that points at it.
        std::vector<int> uses(PiecesOf(type).size(), 0);
        for (const CharacterItem& item : *GameDataManager::Instance->GetCharItemArray(type)) {
            // Only glasses and masks may have an entry without a piece, the one for wearing none.
            // For another kind an idPos of -1 goes on to the range check and fails there.
            if (item.idPos == -1 && (type == ItemType::Glasses || type == ItemType::Mask)) continue;
            // The range checks are fatal because the value indexes the counters next.
            ASSERT_GE(item.idPos, 0) << item.id;
            ASSERT_LT(item.idPos, static_cast<int>(uses.size())) << item.id;
            ++uses[static_cast<std::size_t>(item.idPos)];
        }
        // Counting the ones catches gaps and duplicates together: counters of 1, 2 and 0 give one
        // match for three pieces and fail.
        EXPECT_EQ(std::count(uses.begin(), uses.end(), 1), static_cast<std::ptrdiff_t>(uses.size()))
            << "one catalogue piece per figure piece";
    }
}

TEST_F(CharacterTest, APieceIsRestyledByItsKindOnTheMaterialItShares) {
    engine::GameObject& shirt = *Piece(ItemType::Shirt, 3);
    // Holding on to the shared material shows whether the restyling edits it in place; a
    // replacement material on the renderer would leave this one unchanged.
    auto material = shirt.GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial();
    const engine::Color own = material->color();
    const engine::Color otherShirt = ColourOf(*Piece(ItemType::Shirt, 4));
    // A copy, so the edits below do not reach the catalogue.
    CharacterItem item = Item(ItemType::Shirt, 3);
    // Colour and texture are both filled in before the kind is varied, so each call shows which of
    // the two fields that kind applies.
    item.color = {0.1f, 0.2f, 0.3f, 1};
    item.texture = "Textures/Wardrobe/Stripes";

    item.cusItemType = CusItemType::None;
    Character::ChangeTexColor(shirt, item);
    EXPECT_EQ(material->color(), own);
    EXPECT_EQ(material->mainTexture(), nullptr);

    item.cusItemType = CusItemType::Texture;
    Character::ChangeTexColor(shirt, item);
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->name(), "Textures/Wardrobe/Stripes");
    EXPECT_EQ(material->color(), own);

    item.cusItemType = CusItemType::Color;
    Character::ChangeTexColor(shirt, item);
    EXPECT_EQ(material->color(), item.color);
    EXPECT_EQ(ColourOf(*Piece(ItemType::Shirt, 4)), otherShirt) << "another shirt keeps its own look";

    // The skin is one material for the bare body and the head above a set.
    auto skin = std::make_shared<engine::Texture>(1, 1);
    // The head is hidden while the bare body shows, yet it must take the new skin too, or a set
    // put on later would appear with the old one.
    Figure().ChangeCharacterSkin(skin);
    EXPECT_EQ(Figure().body->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial()->mainTexture(),
              skin);
    EXPECT_EQ(Figure().head->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial()->mainTexture(),
              skin);
}

TEST_F(CharacterTest, TheWalkToTheCarTurnsStepsForwardAndThenWaves) {
    auto* animator = Figure().gameObject().GetComponent<engine::Animator>();
    // The walk is checked as a distance from this starting point, so it is read before the
    // animation begins.
    const float z = Figure().transform().position().z;
    Figure().AnimOpenCar();
    EXPECT_EQ(animator->currentStateName(), "Walk3");
    world.RunFor(0.55);
    // The angle may be reported as -50 or as 310. Adding 360 and taking the remainder maps both to
    // 310, since 670 also leaves 310.
    EXPECT_NEAR(std::fmod(Figure().transform().eulerAngles().y + 360, 360.0f), 310, 0.5);  // -50 degrees
    EXPECT_FALSE(animator->IsInTransition());
    // About 1.05 s after the start the step forward is complete; by 1.55 s the wave has taken over
    // from the walk.
    world.RunFor(0.5);
    EXPECT_NEAR(Figure().transform().position().z, z + Character::kWalkDistance, 1e-3);
    world.RunFor(0.5);
    EXPECT_EQ(animator->currentStateName(), "Idle1ShakeHand");
}

}  // namespace
