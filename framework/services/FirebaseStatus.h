#pragma once

#include <cstdint>

namespace Korvath::Base::Firebase {

// Where the analytics service's start stands. Only Initialized lets events, fetches and remote reads
// through.
enum class FirebaseStatus : std::int32_t {
    None = 0,
    Available = 1,
    Initializing = 2,
    Initialized = 3,
    InitializeFailed = 4,
    Fetching = 5,
    Fetched = 6,
};

// The status's name as the log writes it ("Initialized").
const char* FirebaseStatusName(FirebaseStatus status);

}  // namespace Korvath::Base::Firebase
