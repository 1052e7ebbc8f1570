#pragma once

#include <cstdint>
#include <string>

namespace engine::sdk::review {

// Why a review request or launch did not succeed.
enum class ReviewErrorCode : std::int32_t {
    NoError = 0,
    ServiceUnavailable,
    StoreNotFound,
    InvalidRequest,
    InternalError,
};
// Printable name of an error code ("NoError", "StoreNotFound", ...).
const char* ReviewErrorCodeName(ReviewErrorCode code);

// The store's permission to show one review flow; it can be launched once.
struct ReviewInfo {
    std::uint64_t id = 0;
};

// The result type of a launch, which answers only success or not.
struct LaunchDone {};

}  // namespace engine::sdk::review
