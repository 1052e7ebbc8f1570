#include "ConsentForm.h"

#include "AdsRuntime.h"

namespace engine::sdk::ads {

void ConsentForm::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<FormError>)> onDismissed) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("ConsentForm.LoadAndShowConsentFormIfRequired",
                         {ConsentStatusName(rt->consentStatus())});
    ConsentScript script = rt->consentScript();
    bool required = rt->consentStatus() == ConsentStatus::Required;
    std::weak_ptr<AdsRuntime> weak = rt;
    rt->Emit(required ? script.formDelay : Delay::Now(), AdsCallback::ConsentForm,
             [weak, script, required, onDismissed] {
                 auto self = weak.lock();
                 if (!self) return;
                 if (required && script.form == ConsentScript::Form::Error) {
                     self->journal().Record("ConsentForm.OnDismissed", {"error", script.formError.message});
                     if (onDismissed) onDismissed(script.formError);
                     return;
                 }
                 // The dismissal is journalled before the answer is stored: a game that waits on the
                 // status may start the SDK the moment it changes, and the journal must show the form first.
                 self->journal().Record("ConsentForm.OnDismissed", {required ? "obtained" : "not shown"});
                 if (required) self->StoreConsentStatus(ConsentStatus::Obtained);
                 if (onDismissed) onDismissed(std::nullopt);
             });
}

}  // namespace engine::sdk::ads
