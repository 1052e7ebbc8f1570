#pragma once

#include <string>
#include <vector>

#include "platform/sdk/harness/Delay.h"

// The consent component's values.
namespace engine::sdk::ads {

// What the consent component knows of the user's consent.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// Printable name ("Unknown", "NotRequired", "Required", "Obtained").
const char* ConsentStatusName(ConsentStatus s);
// The status of a name; false when unknown.
bool ParseConsentStatus(const std::string& name, ConsentStatus& out);

// The geography the consent component pretends on a test device.
enum class DebugGeography { Disabled, EEA, NotEEA, RegulatedUSState, Other };

// Debug settings of a consent request: they apply only on devices whose hashed id is listed.
struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// The parameters of a consent-information update.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

// An error of the consent component.
struct FormError {
    int errorCode = 0;
    std::string message;
};

// How the simulated consent component answers.
struct ConsentScript {
    enum class Form { Obtained, Error };
    ConsentStatus statusOnUpdate = ConsentStatus::NotRequired;  // what an update finds without stored consent
    bool updateFails = false;
    FormError updateError{2, "Network error: the consent information could not be fetched."};
    Delay updateDelay = Delay::Millis(200);
    Form form = Form::Obtained;  // what the user does with a required form
    FormError formError{3, "The consent form could not be shown."};
    Delay formDelay = Delay::Millis(500);
};

}  // namespace engine::sdk::ads
