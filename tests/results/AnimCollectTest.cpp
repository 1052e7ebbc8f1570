// The reward card plays on unscaled time, so it turns over a paused game, and goes away on its tap.
#include <gtest/gtest.h>

#include "game/screens/AnimCollect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/ResultScreens.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds the real reward card on a bare canvas, without the rest of the result screens.
class AnimCollectTest : public ::testing::Test {
  protected:
    AnimCollectTest() {
        engine::GameObject* canvas = world.Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        card = ResultScreens::BuildAnimCollect(world.engine(), *canvas);
        world.Frame();
    }
    // The time scale is global, so a test that pauses the game must not leave the next one paused.
    ~AnimCollectTest() override { engine::Time::SetTimeScale(1); }

    testing_support::TestWorld world;
    AnimCollect* card = nullptr;
};

TEST_F(AnimCollectTest, TheCardTurnsFaceUpOverAPausedGameWithTheKindsPictures) {
    struct Case {
        RewardType type;
        int value;
        bool coinPictures;
    };
    // Coins have their own pictures; gems and cars share the gem ones.
    for (const Case c : {Case{RewardType::Coin, 500, true}, Case{RewardType::Gem, 25, false},
                         Case{RewardType::Car, 7, false}}) {
        // With the scale at 0, scaled time stands still, so the card can reach its end state below
        // only on unscaled time.
        engine::Time::SetTimeScale(0);
        // The same card serves all three cases, so Init also has to bring back the object that the
        // previous case's tap switched off.
        card->Init(c.type, c.value);
        EXPECT_TRUE(card->gameObject().activeSelf());
        EXPECT_TRUE(card->backCard->activeSelf()) << "the back shows first";
        EXPECT_FLOAT_EQ(card->card->transform().localScale().x, 0);
        EXPECT_EQ(card->txtPrice->text(), std::to_string(c.value));
        EXPECT_EQ(card->imgCard->sprite(), c.coinPictures ? card->coin : card->gem);
        EXPECT_EQ(card->iconSmall->sprite(), c.coinPictures ? card->smallCoin : card->smallGem);
        world.RunFor(2.0);
        // Two seconds are enough for the whole turn: the card is at full width, faces the viewer
        // with no rotation left, and the background is dimmed.
        EXPECT_NEAR(card->card->transform().localScale().x, 1, 1e-4);
        EXPECT_NEAR(card->card->transform().localEulerAngles().y, 0, 0.01);
        EXPECT_FALSE(card->backCard->activeSelf());
        EXPECT_NEAR(card->bg->color().a, AnimCollect::kDimAlpha, 1e-4);

        card->Click();
        world.RunFor(0.5);
        EXPECT_FALSE(card->gameObject().activeSelf()) << "the card goes away 0.3 s after its tap";
        EXPECT_NEAR(card->bg->color().a, 0, 1e-4);
    }
}

TEST_F(AnimCollectTest, ACardPlayedAgainBeforeItEndedStartsFromItsBack) {
    card->Init(RewardType::Coin, 100);
    // Long enough for the first card to be under way, too short for it to have ended.
    world.RunFor(0.6);
    card->Init(RewardType::Gem, 30);
    EXPECT_TRUE(card->backCard->activeSelf());
    world.RunFor(0.25);
    // The first card's pending turn must not hide the second card's back early.
    EXPECT_TRUE(card->backCard->activeSelf());
    // By now 0.85 s have passed since the first Init but only 0.25 s since the second. A turn
    // still timed from the first one would show up in that window.
    world.RunFor(2.0);
    EXPECT_FALSE(card->backCard->activeSelf());
    // The second card's value has to survive to the end, with nothing left over from the first
    // card's 100.
    EXPECT_EQ(card->txtPrice->text(), "30");
}

}  // namespace
