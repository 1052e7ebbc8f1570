// The letter hunt: the letters placed, taken one by one, the word paid once and the next word.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/city/ChildLetter.h"
#include "game/city/ItemLetter.h"
#include "game/city/UIGroupWord.h"
#include "game/data/GameDataManager.h"
#include "game/screens/AnimCollect.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/pickups/PickupCity.h"

namespace {

using pickups_test::PickupCity;

// Words of the test's own: B A C A (a letter twice) paying 300 coins, then G O paying 7 gems.
class LetterHuntTest : public PickupCity {
  protected:
    static constexpr int kGift = 300;
    void Words() {
        AddCatalogues();
        GameDataManager::Instance->letterData.words = {
            {{LetterType::B, LetterType::A, LetterType::C, LetterType::A}, {RewardType::Coin, kGift}},
            {{LetterType::G, LetterType::O}, {RewardType::Gem, 7}}};
    }
    // The letters standing in the city, by the word position they stand for.
    std::vector<ItemLetter*> Letters() {
        std::vector<ItemLetter*> out;
        for (ItemLetter* l : world.engine().FindObjectsOfType<ItemLetter>())
            if (l->gameObject().activeInHierarchy()) out.push_back(l);
        std::sort(out.begin(), out.end(), [](ItemLetter* a, ItemLetter* b) { return a->pos < b->pos; });
        return out;
    }
    std::vector<int> Positions() {
        std::vector<int> out;
        for (ItemLetter* l : Letters()) out.push_back(l->pos);
        return out;
    }
    // The car drives through a letter.
    void Take(ItemLetter& letter) {
        UIGroupWord& panel = *Hud().uIGroupWord;
        panel.GetLetter(letter.letterType, letter.pos);
        letter.gameObject().SetActive(false);
    }
    std::vector<float> Stored(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) out.push_back(PlayerPreb::GetLetterPos(i));
        return out;
    }
};

TEST_F(LetterHuntTest, OnlyUntakenLettersArePlacedAndThePanelShowsTheTakenOnesLit) {
    Words();
    PlayerPreb::SetLetterPos(0, 1);
    PlayerPreb::SetLetterPos(2, 1);
    Visit();
    EXPECT_EQ(Positions(), (std::vector<int>{1, 3}));
    for (ItemLetter* l : Letters()) {
        EXPECT_EQ(l->letterType, LetterType::A);
        EXPECT_TRUE(l->model[static_cast<int>(LetterType::A)]->activeSelf());
        EXPECT_FALSE(l->model[static_cast<int>(LetterType::B)]->activeSelf());
    }
    UIGroupWord& panel = *Hud().uIGroupWord;
    EXPECT_EQ(panel.wordLength(), 4);
    const bool lit[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.letters[i]->unlock, lit[i]) << i;
}

TEST_F(LetterHuntTest, ARepeatedLetterUnlocksThePlaceTakenSoAReloadDoesNotBringItBack) {
    Words();
    Visit();
    std::vector<ItemLetter*> letters = Letters();
    ASSERT_EQ(letters.size(), 4u);
    Take(*letters[3]);  // the second A first
    EXPECT_EQ(Stored(4), (std::vector<float>{0, 0, 0, 1}));
    world.RunFor(3);

    Visit();  // leave and come back
    EXPECT_EQ(Positions(), (std::vector<int>{0, 1, 2})) << "the A taken stays taken";
}

TEST_F(LetterHuntTest, TheLastLetterPaysTheWordOnceAtOnceEvenWhenTheCityIsLeftDuringTheAnimation) {
    Words();
    PlayerPreb::SetLetterPos(0, 1);
    PlayerPreb::SetLetterPos(2, 1);
    Visit();
    StartAnalytics();
    const int coins = Data().GetUserCoin();
    std::vector<ItemLetter*> letters = Letters();
    ASSERT_EQ(letters.size(), 2u);
    Take(*letters[0]);
    EXPECT_EQ(Data().GetUserCoin(), coins);
    world.RunFor(3);
    Take(*letters[1]);
    // Recorded at once: paid, the next word, every position free.
    EXPECT_EQ(Data().GetUserCoin(), coins + kGift);
    EXPECT_EQ(PlayerPreb::WordNumber(), 1);
    EXPECT_EQ(Stored(4), (std::vector<float>(4, 0)));
    const std::vector<std::string> events = EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "x_complete_alphabet"), 1);
    world.RunFor(0.5);

    // Leaving in the middle of the animation loses nothing and pays nothing twice.
    Visit();
    EXPECT_EQ(Data().GetUserCoin(), coins + kGift);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 1})) << "the next word's letters";
    EXPECT_FALSE(Hud().animCollect->gameObject().activeSelf())
        << "the card plays at the end of the animation only";
}

TEST_F(LetterHuntTest, TheRewardCardFollowsThePanelsAnimation) {
    Words();
    PlayerPreb::SetWordNumber(1);
    PlayerPreb::SetLetterPos(0, 1);
    Visit();
    const int gems = Data().GetUserGem();
    ASSERT_EQ(Letters().size(), 1u);
    Take(*Letters()[0]);
    EXPECT_EQ(Data().GetUserGem(), gems + 7);
    world.RunFor(3);
    // The HUD's reward card plays the word's gift.
    const AnimCollect& card = *Hud().animCollect;
    EXPECT_TRUE(card.gameObject().activeSelf());
    EXPECT_EQ(card.txtPrice->text(), "7");
    EXPECT_EQ(card.imgCard->sprite(), card.gem);
    for (const auto& slot : Hud().uIGroupWord->letters) EXPECT_FALSE(slot->gameObject().activeSelf());
}

TEST_F(LetterHuntTest, WithEveryWordDoneNothingIsPlacedAndThePanelStaysEmpty) {
    Words();
    PlayerPreb::SetWordNumber(2);
    Visit();
    EXPECT_TRUE(Letters().empty());
    EXPECT_EQ(Hud().uIGroupWord->wordLength(), 0);
}

}  // namespace
