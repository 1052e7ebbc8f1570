/*
 * Maps each status to a fixed text through a switch without a default label, so a compiler that
 * warns about unhandled enumerators can point out a newly added status.
 */
#include "framework/services/FirebaseStatus.h"

namespace Korvath::Base::Firebase {

const char* FirebaseStatusName(FirebaseStatus status) {
    switch (status) {
        case FirebaseStatus::None:
            return "None";
        case FirebaseStatus::Available:
            return "Available";
        case FirebaseStatus::Initializing:
            return "Initializing";
        case FirebaseStatus::Initialized:
            return "Initialized";
        case FirebaseStatus::InitializeFailed:
            return "InitializeFailed";
        case FirebaseStatus::Fetching:
            return "Fetching";
        case FirebaseStatus::Fetched:
            return "Fetched";
    }
    // Reached when a number cast to the enum matches no enumerator, such as 7.
    return "None";
}

}  // namespace Korvath::Base::Firebase
