/*
 * Answers consent calls from the runtime's script and its stored status. Update works out the new
 * status in a delayed callback, stores it and then reports, while the other calls read or reset
 * the status at once. The calls need an installed runtime and leave a line in its journal, which
 * is how a test sees what the game asked.
 */
#include "ConsentInformation.h"

#include <algorithm>

#include "AdsRuntime.h"

namespace engine::sdk::ads {

namespace {
const char* GeographyName(DebugGeography g) {
    // Indexed by the enum's value, so the order must match DebugGeography: RegulatedUSState is 3.
    static const char* names[] = {"Disabled", "EEA", "NotEEA", "RegulatedUSState", "Other"};
    return names[static_cast<int>(g)];
}
}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    auto rt = AdsRuntime::Require();
    std::string ids;
    // Joins the ids with semicolons, so "a" and "b" become "a;b"; no ids give an empty string.
    for (const auto& id : parameters.debugSettings.testDeviceHashedIds) ids += (ids.empty() ? "" : ";") + id;
    rt->journal().Record("ConsentInformation.Update",
                         {GeographyName(parameters.debugSettings.debugGeography), ids,
                          parameters.tagForUnderAgeOfConsent ? "underAge" : "adult"});
    // A copy, captured below, so a script changed during the delay does not affect an update
    // already under way.
    ConsentScript script = rt->consentScript();
    // Debug settings only bite on a listed test device, as on a real phone.
    const auto& listed = parameters.debugSettings.testDeviceHashedIds;
    bool testDevice = std::find(listed.begin(), listed.end(), rt->deviceHashedId()) != listed.end();
    DebugGeography geography =
        testDevice ? parameters.debugSettings.debugGeography : DebugGeography::Disabled;
    // A waiting update does not keep the runtime alive; if the runtime has gone by then, onUpdated
    // is not called.
    std::weak_ptr<AdsRuntime> weak = rt;
    rt->Emit(script.updateDelay, AdsCallback::ConsentUpdate, [weak, script, geography, onUpdated] {
        auto self = weak.lock();
        if (!self) return;
        // A failed update returns before anything is stored, so the earlier status still holds.
        if (script.updateFails) {
            self->journal().Record("ConsentInformation.OnUpdated", {"error", script.updateError.message});
            if (onUpdated) onUpdated(script.updateError);
            return;
        }
        ConsentStatus found = script.statusOnUpdate;
        // EEA gives Required even when the script says NotRequired. Disabled and RegulatedUSState
        // keep the scripted status.
        if (geography == DebugGeography::EEA)
            found = ConsentStatus::Required;
        else if (geography == DebugGeography::NotEEA || geography == DebugGeography::Other)
            found = ConsentStatus::NotRequired;
        // Consent the user already gave stays given where it is needed.
        if (self->consentStatus() == ConsentStatus::Obtained && found == ConsentStatus::Required)
            found = ConsentStatus::Obtained;
        if (found != self->consentStatus()) self->StoreConsentStatus(found);
        self->journal().Record("ConsentInformation.OnUpdated", {ConsentStatusName(found)});
        if (onUpdated) onUpdated(std::nullopt);
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    auto rt = AdsRuntime::Require();
    ConsentStatus s = rt->consentStatus();
    rt->journal().Record("ConsentInformation.GetConsentStatus", {ConsentStatusName(s)});
    return s;
}

bool ConsentInformation::CanRequestAds() {
    auto rt = AdsRuntime::Require();
    // Read straight from the runtime, as going through GetConsentStatus would add a second journal
    // line.
    ConsentStatus s = rt->consentStatus();
    bool can = s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
    rt->journal().Record("ConsentInformation.CanRequestAds", {can ? "true" : "false"});
    return can;
}

void ConsentInformation::Reset() {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("ConsentInformation.Reset");
    // With Obtained gone, an update that finds Required reports Required again.
    rt->StoreConsentStatus(ConsentStatus::Unknown);
}

}  // namespace engine::sdk::ads
