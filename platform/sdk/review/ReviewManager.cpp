/*
 * Turns the answers scripted in ReviewService into operations that finish later. A request that
 * succeeds issues an info id, and a launch must spend that id. Each call copies its scripted
 * answer at the start, so changing the script does not affect operations already pending.
 */
#include "ReviewManager.h"

#include "ReviewService.h"

namespace engine::sdk::review {

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    ReviewService::journal().Record("ReviewManager.RequestReviewFlow");
    auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
    const ReviewService::Answer answer = ReviewService::requestAnswer();
    ReviewService::After(answer.frames, [op, answer] {
        ReviewService::journal().Record("answer RequestReviewFlow", {ReviewErrorCodeName(answer.error)});
        // The id is issued only when a successful answer arrives, so a failed request leaves
        // nothing to launch.
        if (answer.error == ReviewErrorCode::NoError)
            op->Finish(answer.error, ReviewInfo{ReviewService::NextInfoId()});
        else
            op->Finish(answer.error, std::nullopt);
    });
    return op;
}

std::shared_ptr<ReviewOperation<LaunchDone>> ReviewManager::LaunchReviewFlow(ReviewInfo info) {
    ReviewService::journal().Record("ReviewManager.LaunchReviewFlow", {std::to_string(info.id)});
    auto op = std::make_shared<ReviewOperation<LaunchDone>>();
    ReviewService::Answer answer = ReviewService::launchAnswer();
    // The id is spent even if the flow then never answers. An unknown or spent id overrides the
    // script, including never, and fails one frame later.
    if (!ReviewService::UseInfo(info.id)) answer = {ReviewErrorCode::InvalidRequest, 1, false};
    if (answer.never) return op;
    ReviewService::After(answer.frames, [op, answer] {
        ReviewService::journal().Record("answer LaunchReviewFlow", {ReviewErrorCodeName(answer.error)});
        if (answer.error == ReviewErrorCode::NoError)
            op->Finish(answer.error, LaunchDone{});
        else
            op->Finish(answer.error, std::nullopt);
    });
    return op;
}

}  // namespace engine::sdk::review
