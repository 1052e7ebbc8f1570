// The chase: police-flagged traffic cars turn into chasers, one per star, through the traffic's pooled
// reuse; a wreck gives its slot up at once.
#include <gtest/gtest.h>

#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "tests/police/WantedCity.h"

namespace {

using police_test::WantedCity;

class PoliceChaseTest : public WantedCity {
  protected:
    // Every chaser shows the police look, is driven by its AI and is no longer traffic.
    void ExpectChasing(PoliceCarAI& p) {
        EXPECT_TRUE(p.carController->enabled());
        EXPECT_TRUE(p.aiCarController->enabled());
        EXPECT_TRUE(p.policeModel->activeSelf());
        EXPECT_FALSE(p.normalModel->activeSelf());
        EXPECT_TRUE(p.wheelDriven->activeSelf());
        EXPECT_EQ(p.gameObject().tag(), "Police");
        EXPECT_TRUE(p.carAiHp->policeOn);
        EXPECT_FALSE(p.trafficCar()->isDriving());
    }
};

TEST_F(PoliceChaseTest, StoredStarsSetOnePoliceCarPerStarAfterTheStartDelay) {
    Visit(3);
    world.RunFor(WantedStars::kStartDelay - 1);
    EXPECT_TRUE(Chasers().empty()) << "no police in the first seconds";
    ASSERT_GE(PoliceInTraffic().size(), 3u) << "the traffic holds police cars";
    world.RunFor(1.2);
    EXPECT_EQ(City().numberPoliceOn, 3);
    ASSERT_EQ(Chasers().size(), 3u);
    for (PoliceCarAI* p : Chasers()) ExpectChasing(*p);
    // Their AI drives them on from where the traffic let go of them (the way driven, not the distance from
    // there: a chaser facing away from the player turns round first).
    std::vector<engine::Vector3> last;
    std::vector<float> driven(3, 0);
    for (PoliceCarAI* p : Chasers()) last.push_back(p->transform().position());
    for (int i = 0; i < 40; ++i) {
        world.RunFor(0.1);
        for (std::size_t c = 0; c < last.size(); ++c) {
            driven[c] += engine::Vector3::Distance(Chasers()[c]->transform().position(), last[c]);
            last[c] = Chasers()[c]->transform().position();
        }
    }
    int moved = 0;
    for (float metres : driven) moved += metres > 6;
    EXPECT_EQ(moved, 3);
}

TEST_F(PoliceChaseTest, AChaserTheTrafficSwitchesOffFreesItsSlotForTheNextPoliceCarItEnables) {
    Visit(2);
    PastGrace();
    ASSERT_EQ(Chasers().size(), 2u);
    PoliceCarAI* gone = Chasers()[0];
    gone->gameObject().SetActive(false);  // the traffic takes the car back to its pool
    EXPECT_EQ(City().numberPoliceOn, 1);
    EXPECT_FALSE(gone->policeOn);
    EXPECT_TRUE(gone->normalModel->activeSelf());
    EXPECT_EQ(gone->gameObject().tag(), "Traffic");

    // The traffic reuses a police car: it joins 1.5 s after it is enabled.
    std::vector<PoliceCarAI*> traffic = PoliceInTraffic();
    ASSERT_FALSE(traffic.empty());
    PoliceCarAI* next = traffic[0];
    next->gameObject().SetActive(false);
    next->gameObject().SetActive(true);
    world.RunFor(PoliceCarAI::kJoinDelay - 0.2);
    EXPECT_FALSE(next->policeOn);
    world.RunFor(0.4);
    EXPECT_TRUE(next->policeOn);
    ExpectChasing(*next);
    EXPECT_EQ(City().numberPoliceOn, 2);

    // With every slot taken, a reused police car stays ordinary traffic.
    std::vector<PoliceCarAI*> more = PoliceInTraffic();
    ASSERT_FALSE(more.empty());
    more[0]->gameObject().SetActive(false);
    more[0]->gameObject().SetActive(true);
    world.RunFor(2);
    EXPECT_FALSE(more[0]->policeOn);
    EXPECT_EQ(City().numberPoliceOn, 2);
}

TEST_F(PoliceChaseTest, AWreckedChaserGivesItsSlotUpAtOnce) {
    Visit(1);
    PastGrace();
    ASSERT_EQ(Chasers().size(), 1u);
    PoliceCarAI* wreck = Chasers()[0];
    for (int i = 0; i < CarAiHp::kStages; ++i) wreck->carAiHp->TakeHit(1);
    EXPECT_TRUE(wreck->wrecked());
    EXPECT_FALSE(wreck->policeOn) << "the wreck no longer holds a chase slot";
    EXPECT_FALSE(wreck->carController->enabled());
    EXPECT_FALSE(wreck->aiCarController->enabled());
    // The free slot went to the next police car of the traffic, and the count is what really chases.
    ASSERT_EQ(Chasers().size(), 1u);
    EXPECT_NE(Chasers()[0], wreck);
    EXPECT_EQ(City().numberPoliceOn, 1);
    // The wreck, no longer chasing, is never made a chaser again until the traffic reuses it.
    wreck->ActivePoliceCar();
    EXPECT_FALSE(wreck->policeOn);
}

TEST_F(PoliceChaseTest, ChaseOffStandsEveryChaserDownAndHandsItBackToTheTraffic) {
    Visit(3);
    PastGrace();
    std::vector<PoliceCarAI*> chasers = Chasers();
    ASSERT_EQ(chasers.size(), 3u);
    Meter().PoliceCarOff();
    EXPECT_EQ(City().numberPoliceOn, 0);
    for (PoliceCarAI* p : chasers) {
        EXPECT_FALSE(p->policeOn);
        EXPECT_FALSE(p->carController->enabled());
        EXPECT_FALSE(p->gameObject().activeSelf()) << "back in the traffic's pool";
        EXPECT_FALSE(p->carAiHp->policeOn);
    }
}

}  // namespace
