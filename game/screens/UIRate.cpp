/*
 * Runs the store's in-app review for the rate button and falls back to the store's web page.
 * SubmitRate builds the page address, then starts RequestReview, which chains two asynchronous
 * answers, the request for a flow and its launch, and reports a single bool through onDone.
 * Neither path touches the prompt itself; CloseRateButton hides it and resumes play.
 */
#include "game/screens/UIRate.h"

#include <memory>

#include "game/city/UIGamePlayManager.h"
#include "game/ui/ScreenPanel.h"
#include "platform/app/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/review/ReviewManager.h"

namespace review = engine::sdk::review;

std::string UIRate::DefaultStoreHost() {
    return BIGCITY_STORE_HOST;
}

std::string UIRate::androidAppId() {
    return engine::Application::identifier();
}

std::string UIRate::StorePage() const {
    return storeHost + "/store/apps/details?id=" + androidAppId();
}

void UIRate::SubmitRate() {
    const std::string page = StorePage();
    // The address is captured by value, so the late answer needs nothing from this component.
    StartCoroutine(RequestReview([page](bool completed) {
        if (!completed) engine::Application::OpenURL(page);
    }));
}

engine::Routine UIRate::RequestReview(std::function<void(bool)> onDone) {
    co_await engine::NextFrame{};
    auto manager = std::make_shared<review::ReviewManager>();
    auto request = manager->RequestReviewFlow();
    // The callback holds the manager by shared pointer: the routine ends right after registering
    // it, yet LaunchReviewFlow still has to be called on the manager later.
    request->OnCompleted([manager, onDone](const review::ReviewOperation<review::ReviewInfo>& asked) {
        if (!asked.isSuccessful() || !asked.GetResult()) {
            engine::Log::Error("Handle error when loading review prompt");
            if (onDone) onDone(false);
            return;
        }
        // Copied out because the launch callback runs later and cannot rely on the reference to
        // the first answer.
        const review::ReviewErrorCode requestError = asked.error();
        auto launch = manager->LaunchReviewFlow(*asked.GetResult());
        launch->OnCompleted([onDone, requestError](const review::ReviewOperation<review::LaunchDone>& done) {
            if (onDone) onDone(done.isSuccessful());
            engine::Log::Info(std::string("LaunchReviewFlow: ") + (done.isSuccessful() ? "true" : "false") +
                              " " + (done.isDone() ? "true" : "false") + " " +
                              review::ReviewErrorCodeName(requestError));
        });
    });
}

void UIRate::CloseRateButton() {
    ScreenPanel::Hide(this);
    engine::Time::SetTimeScale(1);
    if (UIGamePlayManager::Instance) UIGamePlayManager::Instance->OnGameUI();
}
