// The review prompt against the store's review stand-in: the store page opens only when the in-app flow
// does not complete, and the answers still count after the prompt was closed.
#include <vector>

#include "game/screens/UIRate.h"
#include "platform/app/Application.h"
#include "platform/engine/Time.h"
#include "platform/sdk/review/ReviewService.h"
#include "tests/daily/ScreensFixture.h"

namespace {

using daily_test::ScreensFixture;
using engine::sdk::review::ReviewErrorCode;
using engine::sdk::review::ReviewService;

class RateTest : public ScreensFixture {
  protected:
    RateTest() {
        ReviewService::Reset();
        engine::Application::SetIdentifier("com.example.bigcity");
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~RateTest() override {
        // The opener holds a pointer to this fixture and must be gone before opened is destroyed.
        engine::Application::SetUrlOpener(nullptr);
        ReviewService::Reset();
    }
    UIRate& Rate() { return *UIInstance::Instance->uIRate; }
    void OpenRate() {
        ScreenPanel::Show(&Rate());
        world.RunFor(0.5);
    }
    // The id in the address is the identifier set in the constructor; both have to change
    // together.
    std::string Page() const {
        return UIRate::DefaultStoreHost() + "/store/apps/details?id=com.example.bigcity";
    }

    std::vector<std::string> opened;
};

TEST_F(RateTest, TheStorePageOpensOnlyWhenTheFlowDoesNotComplete) {
    // Each row gives the answers to the two steps, request then launch, whether the store page
    // must follow, and the log line proving which path ran.
    const struct {
        const char* name;
        ReviewErrorCode request, launch;
        bool storePage;
        const char* line;
    } cases[] = {
        {"completed", ReviewErrorCode::NoError, ReviewErrorCode::NoError, false,
         "LaunchReviewFlow: true true NoError"},
        {"request refused", ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, true,
         "Handle error when loading review prompt"},
        {"launch failed", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, true,
         "LaunchReviewFlow: false true NoError"},
    };
    ReturningPlayer();
    Open();
    OpenRate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the opened pages are cleared between cases. The log keeps growing, but the three
        // expected lines differ, so none can be matched by an earlier case.
        opened.clear();
        ReviewService::SetRequestAnswer(c.request, 2);
        ReviewService::SetLaunchAnswer(c.launch, 2);
        Rate().SubmitRate();
        world.Frames(10);
        // The whole list is compared, so a page opened twice fails as well.
        EXPECT_EQ(opened, c.storePage ? std::vector<std::string>{Page()} : std::vector<std::string>{});
        EXPECT_TRUE(world.log().Contains(c.line));
        EXPECT_TRUE(Shown(Rate())) << "only the close button closes the prompt";
    }
}

TEST_F(RateTest, ClosingWhileTheFlowIsPendingResumesPlayAndTheAnswerStillCounts) {
    ReturningPlayer();
    Open();
    OpenRate();
    engine::Time::SetTimeScale(0);
    // This answer is still outstanding after the five frames below, so the failure reaches a
    // prompt that is already closed.
    ReviewService::SetLaunchAnswer(ReviewErrorCode::InternalError, 30);
    Rate().SubmitRate();
    Rate().SubmitRate();  // a second tap runs a second flow
    world.Frames(5);
    Rate().CloseRateButton();
    // Checked before another frame runs: the close button itself restores the time scale.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    world.RunFor(1);
    EXPECT_FALSE(Shown(Rate()));
    // One page for each of the two flows; closing cancelled neither.
    EXPECT_EQ(opened, (std::vector<std::string>{Page(), Page()}));
}

}  // namespace
