/*
 * Serves the older ads settings as one cached record and converts between its two forms of the
 * network choice, the list adsNetWork and the value _flagsNetWork. Instance reads the JSON
 * resource on first use and shares the same object until ClearCache. The flags are worked out from
 * the list when first asked for, while SetFlagsNetWork goes the other way and rewrites the list.
 */
#include "ads/legacy/AdsSettings.h"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "framework/services/AppsFlyerSettings.h"
#include "platform/engine/Log.h"
#include "platform/resources/Resources.h"

namespace Base::Ads {

namespace {

// Guards the instance pointer only; the fields of the record that Instance returns are not covered
// by it.
std::mutex cacheMutex;
std::shared_ptr<AdsSettings> instance;

bool Has(const std::vector<AdMediation>& list, AdMediation m) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

std::shared_ptr<AdsSettings> Read(const nlohmann::json& doc) {
    auto type = doc.find("$type");
    // The string check comes before get, which throws on a value of another type.
    if (type == doc.end() || !type->is_string() || type->get<std::string>() != AdsSettings::kTypeName)
        return nullptr;
    auto s = std::make_shared<AdsSettings>();
    // A key that is absent or not a string leaves the field at its default.
    auto text = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it != doc.end() && it->is_string()) out = it->get<std::string>();
    };
    text("AppsFlyerDevKey", s->AppsFlyerDevKey);
    text("AppleAppId", s->AppleAppId);
    text("urlPrivacyPolicyANDROID", s->urlPrivacyPolicyANDROID);
    text("urlPrivacyPolicyIOS", s->urlPrivacyPolicyIOS);
    return s;
}

}  // namespace

AdMediation AdsSettings::flagsNetWork() {
    // NONE also means "not worked out yet", so the list is looked at on each call until it gives a
    // value. After that, a direct change to the list no longer affects the result.
    if (_flagsNetWork != AdMediation::NONE) return _flagsNetWork;
    const bool iron = Has(adsNetWork, AdMediation::IRON);
    const bool max = Has(adsNetWork, AdMediation::MAX);
    const bool admob = Has(adsNetWork, AdMediation::ADMOB);
    // Pairs are tested before ADMOB alone, otherwise a list of IRON and ADMOB would give 4 instead
    // of 1 + 4 = 5. A list with all three networks also gives 5, since the IRON pair comes first.
    if (iron && admob)
        _flagsNetWork = static_cast<AdMediation>(5);
    else if (max && admob)
        _flagsNetWork = static_cast<AdMediation>(6);
    else if (admob)
        _flagsNetWork = AdMediation::ADMOB;
    return _flagsNetWork;
}

void AdsSettings::SetFlagsNetWork(AdMediation value) {
    if (value == _flagsNetWork) return;
    _flagsNetWork = value;
    // The switch works on the number because the pairs 5 and 6 have no enumerator of their own.
    switch (static_cast<int>(value)) {
        case 0:
            adsNetWork = {};
            return;
        case 1:
            adsNetWork = {AdMediation::IRON};
            showIRON = true;
            engine::Log::Info("Use Mediation: IRON");
            return;
        case 2:
            adsNetWork = {AdMediation::MAX};
            engine::Log::Info("Use Mediation: MAX");
            return;
        case 4:
            adsNetWork = {AdMediation::ADMOB};
            engine::Log::Info("Use Mediation: ADMOB");
            return;
        case 5:
            showIRON = true;
            adsNetWork = {AdMediation::IRON, AdMediation::ADMOB};
            engine::Log::Info("Use Mediation: IRON + ADMOB");
            return;
        case 6:
            adsNetWork = {AdMediation::MAX, AdMediation::ADMOB};
            engine::Log::Info("Use Mediation: MAX + ADMOB");
            return;
        default:
            // A value such as 3 (IRON and MAX) ends here, and the flags assigned above are taken
            // back to match the emptied list.
            _flagsNetWork = AdMediation::NONE;
            adsNetWork = {};
            engine::Log::Error("NOT SUPPORT");
            return;
    }
}

std::string AdsSettings::ResolveAppsFlyerDevKey() const {
    Korvath::Base::AppsFlyer::AppsFlyerSettings attribution;
    // Each class has its own placeholder constant, so this one is translated to let ResolveDevKey
    // recognise a key that was not filled in.
    attribution.devKey = AppsFlyerDevKey == kDevKeyPlaceholder
                             ? std::string(Korvath::Base::AppsFlyer::AppsFlyerSettings::kDevKeyPlaceholder)
                             : AppsFlyerDevKey;
    return attribution.ResolveDevKey();
}

std::shared_ptr<AdsSettings> AdsSettings::Instance() {
    std::lock_guard lock(cacheMutex);
    if (instance) return instance;
    std::optional<nlohmann::json> doc = engine::Resources::LoadJson(fileName);
    if (doc && doc->is_object()) instance = Read(*doc);
    if (!instance) {
        engine::Log::Warning(std::string("[Base.Ads.AdsSettings] The resource \"") + fileName +
                             "\" is not a record of this kind; using the defaults");
        // The defaults are cached too, so the warning is not repeated and the resource is not read
        // again until ClearCache.
        instance = std::make_shared<AdsSettings>();
    }
    return instance;
}

void AdsSettings::ClearCache() {
    std::lock_guard lock(cacheMutex);
    // Callers that still hold the old record keep it alive; the next Instance call builds a
    // separate one.
    instance.reset();
}

}  // namespace Base::Ads
