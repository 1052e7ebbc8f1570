#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ReviewTypes.h"

namespace engine::sdk::review {

// An asynchronous answer of the store's review service, completed on the main thread. A routine waits on
// isDone(); other code registers OnCompleted. Main thread only.
template <class T>
class ReviewOperation {
  public:
    // True once the answer is in.
    bool isDone() const { return done_; }
    // True when it is in and carries no error.
    bool isSuccessful() const { return done_ && error_ == ReviewErrorCode::NoError; }
    // The error code (NoError while pending or on success).
    ReviewErrorCode error() const { return error_; }
    // The result on success.
    std::optional<T> GetResult() const { return result_; }
    // Runs fn when the answer is in (at once when it already is).
    void OnCompleted(std::function<void(const ReviewOperation&)> fn) {
        if (done_)
            fn(*this);
        else
            waiting_.push_back(std::move(fn));
    }

    // --- The service's side ---
    // Ends the operation with a result or an error.
    void Finish(ReviewErrorCode error, std::optional<T> result) {
        if (done_) return;
        done_ = true;
        error_ = error;
        result_ = std::move(result);
        auto waiting = std::move(waiting_);
        for (auto& fn : waiting) fn(*this);
    }

  private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<T> result_;
    std::vector<std::function<void(const ReviewOperation&)>> waiting_;
};

}  // namespace engine::sdk::review
