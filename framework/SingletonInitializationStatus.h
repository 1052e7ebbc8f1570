#pragma once

#include <cstdint>

namespace Korvath::Base::Singleton {

// How far a singleton's one-time initialisation has gone; it only ever moves forward.
enum class SingletonInitializationStatus : std::int32_t {
    None = 0,
    Initializing = 1,
    Initialized = 2,
};

}  // namespace Korvath::Base::Singleton
