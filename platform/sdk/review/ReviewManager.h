#pragma once

#include <memory>

#include "ReviewOperation.h"
#include "ReviewTypes.h"

namespace engine::sdk::review {

// The store's in-app review flow: request permission for a flow, then launch it with the info received.
// Both answer later, on the main thread. Main thread only.
class ReviewManager {
  public:
    // Asks the store for a review flow; the operation carries the info or an error.
    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    // Shows the flow; an info is good for one launch (a second one fails with InvalidRequest).
    std::shared_ptr<ReviewOperation<LaunchDone>> LaunchReviewFlow(ReviewInfo info);
};

}  // namespace engine::sdk::review
