// The first-run try-out: the first option of each row picked on opening and worn by the garage driver,
// picks moving within their own row, and Race granting exactly the three picks on the way to the city.
#include "game/screens/TryChild.h"
#include "game/screens/UITryCharacter.h"
#include "game/ui/UILoading.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/WardrobeScreens.h"
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using wardrobe_test::WardrobeFixture;

// Exercises the try-out screen that a first launch opens in the garage. Opening it picks the first
// option of each row, and a click moves the outline in that row and changes the figure. Picks are
// written to the stored wardrobe as worn ids without becoming owned; Race turns the current three
// into owned pieces and starts loading the city. SetUp leaves out ReturningPlayer, because a
// returning player would not get this screen.
class TryOutTest : public WardrobeFixture {
  protected:
    void SetUp() override { Open(); }  // a first launch
    UITryCharacter& TryOut() { return *UIInstance::Instance->uITryCharacter; }
    // The ids whose outline shows in a row.
    static std::vector<int> Picked(const std::vector<engine::Handle<TryChild>>& row) {
        // Collects every outlined option, so a row with two outlines fails the comparison with a
        // single id.
        std::vector<int> ids;
        for (const auto& option : row)
            if (option->IsPicked()) ids.push_back(option->id);
        return ids;
    }
    const UserCharacterData& Wardrobe() { return Data().userData().character; }
};

TEST_F(TryOutTest, TheFirstOptionOfEachRowIsPickedAndWornButNotOwned) {
    EXPECT_TRUE(TryOut().gameObject().activeSelf());
    EXPECT_EQ(CameraView(), "FirstTimeCam");
    // The expected ids come from the scene's own option lists, so the test follows them if the
    // offered pieces change.
    const int hair = WardrobeScreens::kTryHair[0], shirt = WardrobeScreens::kTryShirt[0],
              pants = WardrobeScreens::kTryPants[0];
    EXPECT_EQ(Picked(TryOut().hair), std::vector<int>{hair});
    EXPECT_EQ(Picked(TryOut().shirt), std::vector<int>{shirt});
    EXPECT_EQ(Picked(TryOut().pant), std::vector<int>{pants});
    // The worn id is stored although the piece is not owned. The wardrobe store behaves
    // differently: there, trying on a locked piece leaves the stored id alone.
    EXPECT_EQ(Wardrobe().hairID, hair);
    EXPECT_EQ(Wardrobe().shirtID, shirt);
    EXPECT_EQ(Wardrobe().pantID, pants);
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Hair, hair));
    EXPECT_EQ(ShownIds(ItemType::Hair), std::vector<int>{hair});
    EXPECT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{shirt});
    EXPECT_EQ(ShownIds(ItemType::Pants), std::vector<int>{pants});
}

TEST_F(TryOutTest, TheMessageFadesInAfterItsDelay) {
    // Open() ran a second since the screen came up.
    world.RunFor(UITryCharacter::kMessDelaySeconds - 1.1);
    // About 0.1 s of the delay is left: one second passed in Open, and the run above was 1.1 s
    // short of the full delay.
    EXPECT_FLOAT_EQ(TryOut().mess->alpha(), 0);
    // The extra 0.1 s uses up the rest of the delay and half the fade follows, so the alpha should
    // be near 0.5. The wide band allows for the opening second being approximate.
    world.RunFor(UITryCharacter::kMessFadeSeconds / 2 + 0.1);
    EXPECT_GT(TryOut().mess->alpha(), 0.3f);
    EXPECT_LT(TryOut().mess->alpha(), 0.7f);
    // A whole fade from the halfway point overshoots the end by half a fade, and the alpha has to
    // stay at 1.
    world.RunFor(UITryCharacter::kMessFadeSeconds);
    EXPECT_FLOAT_EQ(TryOut().mess->alpha(), 1);
}

TEST_F(TryOutTest, APickMovesTheOutlineWithinItsOwnRow) {
    // The buttons of a row stand in the order of its id list, so index 2 here matches index 2
    // there.
    TryOut().hair[2]->Click();
    EXPECT_EQ(Picked(TryOut().hair), std::vector<int>{WardrobeScreens::kTryHair[2]});
    EXPECT_EQ(Picked(TryOut().shirt), std::vector<int>{WardrobeScreens::kTryShirt[0]});
    EXPECT_EQ(Picked(TryOut().pant), std::vector<int>{WardrobeScreens::kTryPants[0]});
    EXPECT_EQ(ShownIds(ItemType::Hair), std::vector<int>{WardrobeScreens::kTryHair[2]});
    TryOut().pant[1]->Click();
    EXPECT_EQ(Picked(TryOut().pant), std::vector<int>{WardrobeScreens::kTryPants[1]});
    EXPECT_EQ(Picked(TryOut().hair), std::vector<int>{WardrobeScreens::kTryHair[2]});
}

TEST_F(TryOutTest, RaceGrantsExactlyThePicksOnceAndDrivesToTheCity) {
    TryOut().hair[1]->Click();
    TryOut().shirt[2]->Click();
    // Counted after the picks, so the increase below measures Race alone.
    const std::size_t hairOwned = Wardrobe().hair.size(), shirtOwned = Wardrobe().shirt.size(),
                      pantOwned = Wardrobe().pant.size();
    Press("UITryCharacter/BtnRace");
    // Calls the handler directly, without relying on the button. The lists must still grow by one
    // and not by two.
    TryOut().ClickRace();  // a second tap before the screen has gone
    EXPECT_TRUE(Loading().isLoading());
    EXPECT_EQ(Wardrobe().hair.size(), hairOwned + 1);
    EXPECT_EQ(Wardrobe().shirt.size(), shirtOwned + 1);
    EXPECT_EQ(Wardrobe().pant.size(), pantOwned + 1);
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Hair, WardrobeScreens::kTryHair[1]));
    // This hair was picked on opening and then replaced by option 1, so it must not be granted.
    // The trousers row was not touched, so its opening pick is.
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Hair, WardrobeScreens::kTryHair[0]));
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Shirt, WardrobeScreens::kTryShirt[2]));
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Pants, WardrobeScreens::kTryPants[0]));
    EXPECT_EQ(Wardrobe().hairID, WardrobeScreens::kTryHair[1]);
    // Gives the try-out time to close before the wait for the city scene.
    world.RunFor(0.5);
    EXPECT_FALSE(TryOut().gameObject().activeSelf());
    ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == GameScenes::kBigCity; }, 60 * 20));
}

}  // namespace
