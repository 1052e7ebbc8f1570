/*
 * Maps review error codes to the fixed names written to the journal.
 */
#include "ReviewTypes.h"

namespace engine::sdk::review {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which is reported
    // as an internal error.
    return "InternalError";
}

}  // namespace engine::sdk::review
