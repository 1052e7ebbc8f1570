// The store review, vibration and social stand-ins as the review prompt, the police chase and the boot
// scene use them.
#include <gtest/gtest.h>

#include "platform/sdk/review/ReviewManager.h"
#include "platform/sdk/review/ReviewService.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/sdk/vibration/Vibration.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::sdk::review::LaunchDone;
using engine::sdk::review::ReviewErrorCode;
using engine::sdk::review::ReviewInfo;
using engine::sdk::review::ReviewManager;
using engine::sdk::review::ReviewOperation;
using engine::sdk::review::ReviewService;
using engine::sdk::social::SocialSdk;
using engine::sdk::vibration::Vibration;

// Fixture for the review tests. The scripted answers belong to ReviewService itself, not to an
// object the fixture owns, so they are reset on both sides of each test; an error or an endless
// launch scripted in one test would otherwise still apply in the next.
class Review : public ::testing::Test {
  protected:
    Review() { ReviewService::Reset(); }
    ~Review() override { ReviewService::Reset(); }
    testing_support::TestWorld world;
    ReviewManager manager;
};

TEST_F(Review, ARequestThenALaunchSucceedOnLaterFramesOnMain) {
    auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->isDone());
    world.Frame();
    ASSERT_TRUE(request->isSuccessful());
    ASSERT_TRUE(request->GetResult().has_value());

    auto launch = manager.LaunchReviewFlow(*request->GetResult());
    bool told = false;
    // Registered before the frame that finishes the launch. The lambda writes to a local by
    // reference, so told has to outlive that frame.
    launch->OnCompleted([&](const ReviewOperation<LaunchDone>& op) { told = op.isSuccessful(); });
    EXPECT_FALSE(launch->isDone());
    world.Frame();
    EXPECT_TRUE(launch->isDone());
    EXPECT_TRUE(told);
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
}

TEST_F(Review, ScriptedErrorsAndAReusedInfoFail) {
    // The 3 is a delay in frames: after two the request is still open, and the third ends it with
    // the error and no result.
    ReviewService::SetRequestAnswer(ReviewErrorCode::StoreNotFound, 3);
    auto failed = manager.RequestReviewFlow();
    world.Frames(2);
    EXPECT_FALSE(failed->isDone());
    world.Frame();
    EXPECT_TRUE(failed->isDone());
    EXPECT_FALSE(failed->isSuccessful());
    EXPECT_EQ(failed->error(), ReviewErrorCode::StoreNotFound);
    EXPECT_FALSE(failed->GetResult().has_value());

    // Replaces the scripted failure. One frame is now enough, which the unchecked dereference of
    // the result below relies on.
    ReviewService::SetRequestAnswer(ReviewErrorCode::NoError);
    auto request = manager.RequestReviewFlow();
    world.Frame();
    const ReviewInfo info = *request->GetResult();
    auto first = manager.LaunchReviewFlow(info);
    // An info is good for one launch. The second launch given it fails, although it was asked for
    // before any frame had run for the first.
    auto second = manager.LaunchReviewFlow(info);
    world.Frame();
    EXPECT_TRUE(first->isSuccessful());
    EXPECT_EQ(second->error(), ReviewErrorCode::InvalidRequest);
}

TEST_F(Review, ALaunchCanStayOpenForEver) {
    // The never flag outweighs the delay of 1: a hundred frames later the launch is still open.
    ReviewService::SetLaunchAnswer(ReviewErrorCode::NoError, 1, /*never=*/true);
    auto request = manager.RequestReviewFlow();
    world.Frame();
    auto launch = manager.LaunchReviewFlow(*request->GetResult());
    world.Frames(100);
    EXPECT_FALSE(launch->isDone());
}

TEST(Vibration, EachVibrationIsRecordedWithItsLength) {
    Vibration::Reset();
    EXPECT_FALSE(Vibration::IsInitialized());
    Vibration::Init();
    Vibration::Vibrate(150);
    // A negative length is recorded as 0 rather than dropped, so the journal still counts two
    // calls.
    Vibration::Vibrate(-5);
    EXPECT_TRUE(Vibration::IsInitialized());
    EXPECT_EQ(Vibration::Vibrations(), (std::vector<long>{150, 0}));
    EXPECT_EQ(Vibration::journal().Count("Vibration.Vibrate"), 2u);
    Vibration::Reset();
}

TEST(Social, TheStartIsRecordedAndItsCallbackRunsOnTheNextFrame) {
    SocialSdk::Reset();
    testing_support::TestWorld world;
    SocialSdk::Init();
    EXPECT_TRUE(SocialSdk::IsInitialized());
    bool ready = false;
    // A repeated start counts again, giving 2, and still runs its own callback.
    SocialSdk::Init([&] { ready = true; });
    EXPECT_FALSE(ready);
    world.Frame();
    EXPECT_TRUE(ready);
    EXPECT_EQ(SocialSdk::InitCount(), 2);
    SocialSdk::Reset();
}

}  // namespace
