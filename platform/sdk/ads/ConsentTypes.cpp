/*
 * Turns consent statuses into names and back; the parser compares against the printer's own names,
 * so the two cannot disagree.
 */
#include "ConsentTypes.h"

namespace engine::sdk::ads {

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

bool ParseConsentStatus(const std::string& name, ConsentStatus& out) {
    // The match is exact, including case, and out is untouched when none fits. A new status must
    // be added here too.
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                            ConsentStatus::Obtained}) {
        if (name == ConsentStatusName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace engine::sdk::ads
