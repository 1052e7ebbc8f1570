#pragma once

#include <functional>
#include <optional>

#include "ConsentTypes.h"

namespace engine::sdk::ads {

// The consent component's form.
class ConsentForm {
  public:
    // Shows the form when the status is Required and reports once the user has answered (status Obtained,
    // stored) or the form failed; answers at once when no form is required. On an SDK thread.
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDismissed);
};

}  // namespace engine::sdk::ads
