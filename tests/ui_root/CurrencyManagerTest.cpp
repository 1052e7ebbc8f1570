// The coin, gem and distance counters: they count up on enable and follow the player's changes while
// enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/UserDataManager.h"
#include "game/ui/CurrencyManager.h"
#include "platform/engine/GameObject.h"
#include "tests/ui_root/RootFixture.h"

namespace {

class CurrencyManagerTest : public ui_root_test::RootFixture {
  protected:
    // Starts in the garage scene and records the coin label from then on. A failed ASSERT here
    // makes GoogleTest skip the test body, so the tests can use both pointers without checking
    // them.
    void SetUp() override {
        Start(GameScenes::kGarage);
        currency = world.engine().FindObjectOfType<CurrencyManager>();
        ASSERT_NE(currency, nullptr);
        data = UserDataManager::Instance.get();
        ASSERT_NE(data, nullptr);
        currency->txtCoins->AddLayoutDirtyCallback(
            [this] { coinTexts.push_back(currency->txtCoins->text()); });
    }
    // Every whole number the coin label showed since the last call.
    std::vector<int> CoinCounts() {
        // std::stoi throws on text that does not start with a number. Clearing the record also
        // lets a test call this just to discard earlier counts.
        std::vector<int> counts;
        for (const auto& t : coinTexts) counts.push_back(std::stoi(t));
        coinTexts.clear();
        return counts;
    }
    static void ExpectRun(const std::vector<int>& counts, int from, int to) {
        // Returning here on a short record also protects front() and back() from an empty vector.
        ASSERT_GT(counts.size(), 5u) << "the label counts rather than jumps";
        // The first recorded value may already be some way along, by up to a quarter of the
        // distance plus one: 501 for 0 to 2000, 126 for 2000 to 1500.
        EXPECT_NEAR(counts.front(), from, std::abs(to - from) / 4 + 1);
        EXPECT_EQ(counts.back(), to);
        for (std::size_t i = 1; i < counts.size(); ++i)
            EXPECT_TRUE(from <= to ? counts[i] >= counts[i - 1] : counts[i] <= counts[i - 1]);
    }

    // Belongs to the garage scene, so it must not be used once another scene has replaced it.
    CurrencyManager* currency = nullptr;
    UserDataManager* data = nullptr;
    std::vector<std::string> coinTexts;
};

TEST_F(CurrencyManagerTest, EnablingCountsFromZeroAndAChangeCountsFromTheOldAmount) {
    currency->gameObject().SetActive(false);
    // The setters add to the balance, so the difference brings it to exactly 2000 whatever the
    // player started with.
    data->SetUserCoin(2000 - data->GetUserCoin());
    data->SetUserGem(35 - data->GetUserGem());
    data->SetUserKm(12.34f - data->GetUserKm());
    world.RunFor(1.0);
    // Drops whatever was recorded so far, so the next call sees only the run started by enabling.
    CoinCounts();

    currency->gameObject().SetActive(true);
    world.RunFor(1.0);
    ExpectRun(CoinCounts(), 0, 2000);
    EXPECT_EQ(currency->txtGem->text(), "35");
    EXPECT_EQ(currency->txtKM->text(), "12.3Km");

    data->SetUserCoin(-500);
    world.RunFor(1.0);
    ExpectRun(CoinCounts(), 2000, 1500);
}

TEST_F(CurrencyManagerTest, ADisabledCounterNoLongerListens) {
    // Lets the count that began on enable finish, so the text saved next is final.
    world.RunFor(1.0);
    const std::string shown = currency->txtCoins->text();
    currency->gameObject().SetActive(false);
    data->SetUserCoin(250);
    world.RunFor(1.0);
    EXPECT_EQ(currency->txtCoins->text(), shown);
    EXPECT_FALSE(data->OnCoinChanged.HasSubscribers());
    EXPECT_FALSE(data->OnGemChanged.HasSubscribers());
}

TEST_F(CurrencyManagerTest, ACounterLeavingWithItsSceneStopsListening) {
    Loading().LoadScence(GameScenes::kBigCity);
    world.Frames(3);
    ASSERT_EQ(ActiveScene(), GameScenes::kBigCity);
    // Only the city's own counter listens now; a change reaches no freed counter.
    EXPECT_EQ(data->OnCoinChanged.Count(), 1u);
    // Nothing is expected afterwards: the change only has to run its course without calling into
    // the garage's counter.
    data->SetUserCoin(10);
    world.RunFor(1.0);
}

}  // namespace
