#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoplayPayments.h"

namespace {

// A claim counts as paid once only when the stage's coins changed once, by what the screen showed: a
// second payment of the same amount, a doubled amount, nothing paid or coins from elsewhere all fail it.
TEST(AutoplayPayments, AClaimPassesOnlyWhenPaidOnceWhatTheScreenShowed) {
    struct Case {
        const char* name;
        int shown;
        std::vector<int> payments;
        bool passes;
        const char* why;
    };
    const Case cases[] = {
        {"paid once", 3850, {3850}, true, ""},
        {"paid twice", 3850, {3850, 3850}, false, "the coins changed by 3850, 3850 and the gems by nothing"},
        {"paid double", 3850, {7700}, false, "the coins changed by 7700"},
        {"nothing paid", 3850, {}, false, "the coins changed by nothing"},
        {"a pick-up too", 3850, {500, 3850}, false, "the coins changed by 500, 3850"},
        {"no claim shown", -1, {3850}, false, "no claim was shown"},
    };
    for (const Case& c : cases) {
        AutoplayPayments payments;
        payments.BeginStage();
        payments.ClaimShown(c.shown);
        int coins = 1000;
        for (int p : c.payments) {
            payments.CoinsChanged(coins, coins + p);
            coins += p;
        }
        std::string why;
        EXPECT_EQ(payments.PaidOnce(why), c.passes) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        if (!c.passes && c.shown > 0) {
            EXPECT_NE(why.find("the screens showed coins 3850 and gems nothing"), std::string::npos) << why;
        }
    }
}

// A screen that pays several times (the shop's chain of coin and gem slots, a charge for an upgrade) passes
// only with each of its payments made once, in its order, in its currency.
TEST(AutoplayPayments, SeveralPaymentsPassOnlyEachOnceInTheirCurrency) {
    struct Case {
        const char* name;
        std::vector<int> coins, gems;
        bool passes;
    };
    const Case cases[] = {
        {"each once", {500, 1000}, {5}, true},
        {"a slot twice", {500, 500, 1000}, {5}, false},
        {"a gem slot twice", {500, 1000}, {5, 5}, false},
        {"the gems paid as coins", {500, 1000, 5}, {}, false},
        {"one missing", {500}, {5}, false},
    };
    for (const Case& c : cases) {
        AutoplayPayments payments;
        payments.BeginStage();
        int coins = 0, gems = 0;
        for (int p : c.coins) {
            payments.CoinsChanged(coins, coins + p);
            coins += p;
        }
        for (int p : c.gems) {
            payments.GemsChanged(gems, gems + p);
            gems += p;
        }
        std::string why;
        EXPECT_EQ(payments.PaidExactly({500, 1000}, {5}, why), c.passes) << c.name << ": " << why;
    }
    AutoplayPayments charged;
    charged.BeginStage();
    charged.CoinsChanged(2000, 1500);
    std::string why;
    EXPECT_TRUE(charged.PaidExactly({-500}, {}, why)) << why;
    charged.CoinsChanged(1500, 1000);
    EXPECT_FALSE(charged.PaidExactly({-500}, {}, why)) << "charged twice";
}

// A second payment that arrives after the check held (a late reward) fails the check made at the stage's
// end; a new stage starts with nothing paid and no claim shown.
TEST(AutoplayPayments, ALatePaymentFailsTheCheckAndANewStageStartsClean) {
    AutoplayPayments payments;
    payments.BeginStage();
    payments.ClaimShown(250);
    payments.CoinsChanged(100, 350);
    std::string why;
    EXPECT_TRUE(payments.PaidOnce(why));
    payments.CoinsChanged(350, 600);
    EXPECT_FALSE(payments.PaidOnce(why));
    EXPECT_EQ(payments.Gained(), 500);

    payments.BeginStage();
    EXPECT_EQ(payments.Gained(), 0);
    EXPECT_EQ(payments.claimShown(), -1);
    payments.CoinsChanged(600, 600);  // a write that changed nothing is no payment
    payments.CoinsChanged(600, 400);
    EXPECT_EQ(payments.Gained(), -200);
}

}  // namespace
