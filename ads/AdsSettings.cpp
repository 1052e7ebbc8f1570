/*
 * Builds the ads settings from a packaged JSON document and keeps one shared copy of the result.
 * Instance loads the document and passes it to FromJson, which checks the type marker, starts from
 * a default object and lets a Reader overwrite the fields the document holds. A bad field costs
 * only itself: it is logged and its default stays. The Reader remembers each name it is asked for,
 * so the search for unknown fields has to come after the last read. SetFlagNetWorks is a second
 * way to fill the network list, from bit flags instead of names.
 */
#include "ads/AdsSettings.h"

#include <mutex>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "framework/services/InvariantText.h"
#include "platform/engine/Log.h"
#include "platform/resources/JsonNumber.h"
#include "platform/resources/Resources.h"

namespace Korvath::Base::Ads {

namespace {

constexpr const char* kSamplePrefix = "ca-app-pub-3940256099942544/";

std::mutex cacheMutex;
std::shared_ptr<AdsSettings> cached;

std::string Sample(const char* id) {
    return std::string(kSamplePrefix) + id;
}

AdmobUnitID SampleRecord(bool ios) {
    AdmobUnitID r;
    const std::string banner = Sample(ios ? "2934735716" : "6300978111");
    const std::string inter = Sample(ios ? "4411468910" : "1033173712");
    const std::string native = Sample(ios ? "3986624511" : "2247696110");
    r.bannerIds = AdsSettings::CreatePlacement({banner});
    r.mrecIds = AdsSettings::CreatePlacement({banner});
    r.mrecOpenIds = AdsSettings::CreatePlacement({banner});
    r.interIds = AdsSettings::CreatePlacement({inter});
    r.interOpenIds = AdsSettings::CreatePlacement({inter});
    r.rewardIds = AdsSettings::CreatePlacement({Sample(ios ? "1712485313" : "5224354917")});
    r.appOpenIds = AdsSettings::CreatePlacement({Sample(ios ? "5575463023" : "9257395921")});
    r.nativeIds = AdsSettings::CreatePlacement({native});
    r.nativeOverlayIds = AdsSettings::CreatePlacement({native});
    // Two placements with one id each, not one placement that rotates between two ids, because
    // CreatePlacement wraps every id separately.
    r.nativePlatformIds = AdsSettings::CreatePlacement({Sample(ios ? "2521693316" : "1044960115"), native});
    return r;
}

std::string NumberText(int n) {
    return std::to_string(n);
}
// A separate overload because std::to_string would give a float six decimals, as in 3600.000000.
// Having both overloads lets Number build its message for either type.
std::string NumberText(float n) {
    return InvariantText::Number(n);
}

// Reads the JSON fields of one document into the settings, reporting fields of the wrong kind or out of
// their range (which keep their defaults) and fields the settings do not have, each by the file's name.
class Reader {
  public:
    // Keeps references to both arguments, so the document and the source name must outlive the
    // Reader.
    Reader(const nlohmann::json& doc, const std::string& source) : doc_(doc), source_(source) {}

    void Text(const char* key, std::string& out) { Read(key, out, &nlohmann::json::is_string, "text"); }
    void Flag(const char* key, bool& out) { Read(key, out, &nlohmann::json::is_boolean, "true or false"); }
    // A number through the checked-number rule, within [min, max]; kind says what it is ("a whole number").
    template <class T>
    void Number(const char* key, T& out, T min, T max, const char* kind) {
        // T is deduced from out, min and max together, so all three must have the same type: 0.0f
        // for a float field, not 0. A value of the wrong kind and one out of range end in the same
        // message, such as "autoReLoadMax must be a whole number from 0 to 100; the default is
        // kept".
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (std::optional<T> n = engine::JsonNumber::ReadWithin<T>(*v, min, max)) {
            out = *n;
            return;
        }
        Bad(key, std::string(kind) + " from " + NumberText(min) + " to " + NumberText(max));
    }

    void Banner(const char* key, BannerPos& out) {
        const nlohmann::json* v = Find(key);
        // The string test has to come first, since get<std::string>() throws on any other JSON
        // kind. An absent field is no error and leaves out alone.
        if (v && (!v->is_string() || !ParseBannerPos(v->get<std::string>(), out)))
            Bad(key, "None, Top or Bottom");
    }

    void Networks(const char* key, std::vector<AdsNetworks>& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Bad(key, "a list of network names");
        // Names are collected aside and moved into out only when all of them parse, so one bad
        // name keeps the whole default list. An empty array is valid and does replace it.
        std::vector<AdsNetworks> read;
        for (const auto& item : *v) {
            AdsNetworks n;
            if (!item.is_string() || !ParseAdsNetworks(item.get<std::string>(), n))
                return Bad(key, "a list of network names");
            read.push_back(n);
        }
        out = std::move(read);
    }

    void Unit(const char* key, AdmobUnitID& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Bad(key, "an object of unit-id lists");
        // The nested reader has its own set of asked names, so its fields are checked against this
        // object and not the outer one. The prefix puts the path in the log, as in
        // "ADMOB_Android.bannerIds". A list that is absent or bad keeps its default while the
        // others are still read.
        Reader inner(*v, source_, prefix_ + key + ".");
        inner.List("bannerIds", out.bannerIds);
        inner.List("interIds", out.interIds);
        inner.List("rewardIds", out.rewardIds);
        inner.List("mrecIds", out.mrecIds);
        inner.List("appOpenIds", out.appOpenIds);
        inner.List("interOpenIds", out.interOpenIds);
        inner.List("mrecOpenIds", out.mrecOpenIds);
        inner.List("nativeIds", out.nativeIds);
        inner.List("nativeOverlayIds", out.nativeOverlayIds);
        inner.List("nativePlatformIds", out.nativePlatformIds);
        inner.WarnUnknown();
    }

    // Marks a field as known without reading it.
    void Known(const char* key) { Find(key); }

    // A field nothing asked for is most likely misspelt: its value is not used, and the log says so.
    void WarnUnknown() const {
        for (const auto& [key, value] : doc_.items())
            if (!asked_.contains(key))
                engine::Log::Warning(source_ + ": unknown field \"" + prefix_ + key + "\" is ignored");
    }

  private:
    Reader(const nlohmann::json& doc, const std::string& source, std::string prefix)
        : doc_(doc), source_(source), prefix_(std::move(prefix)) {}

    const nlohmann::json* Find(const char* key) {
        // The name is recorded even when the document lacks it; what matters to WarnUnknown is
        // that the settings know the field.
        asked_.insert(key);
        auto it = doc_.find(key);
        return it == doc_.end() ? nullptr : &*it;
    }

    template <class T>
    void Read(const char* key, T& out, bool (nlohmann::json::*is)() const noexcept, const char* kind) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        // Testing the kind before get<T>() turns what would be an exception into a logged message.
        if (!(v->*is)()) return Bad(key, kind);
        out = v->get<T>();
    }

    // A list of placements, each {"stringIDs": ["id", ...]}.
    void List(const char* key, std::vector<Placement>& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        // Filled aside like the network list: one malformed placement or id rejects the whole list
        // and out keeps its default.
        std::vector<Placement> read;
        if (!v->is_array()) return Bad(key, "a list of placements");
        for (const auto& item : *v) {
            // For an item that is not an object, end() is only a filler: the next test stops at
            // its first condition, before ids is compared or dereferenced. An empty "stringIDs"
            // array passes and gives a placement without ids.
            auto ids = item.is_object() ? item.find("stringIDs") : item.end();
            if (!item.is_object() || ids == item.end() || !ids->is_array())
                return Bad(key, "a list of placements");
            Placement p;
            for (const auto& id : *ids) {
                if (!id.is_string()) return Bad(key, "a list of placements");
                p.stringIDs.push_back(id.get<std::string>());
            }
            read.push_back(std::move(p));
        }
        out = std::move(read);
    }

    void Bad(const char* key, const std::string& kind) {
        engine::Log::Error(source_ + ": " + prefix_ + key + " must be " + kind + "; the default is kept");
    }

    const nlohmann::json& doc_;
    const std::string& source_;
    std::string prefix_;
    std::set<std::string, std::less<>> asked_;
};

}  // namespace

// Only the test records start filled; the game's own records stay empty until FromJson reads them.
// A list missing from a test record in the asset therefore keeps the sample ids.
AdsSettings::AdsSettings() : ADMOB_Android_Test(SampleRecord(false)), ADMOB_IOS_Test(SampleRecord(true)) {}

void AdsSettings::SetFlagNetWorks(Ads::AdsNetworks flags) {
    // Unchanged flags return early, so a list set by SetAdsNetworks or FromJson survives a call
    // that repeats the stored flags. Both fill the list without touching the flags, which start at
    // zero.
    if (flags == _flagNetWorks) return;
    _flagNetWorks = flags;
    _adsNetworks.clear();
    const auto bits = static_cast<std::uint32_t>(flags);
    // Ascending by unsigned bit pattern: None (-1, every bit set) comes last.
    for (Ads::AdsNetworks n :
         {Ads::AdsNetworks::Iron, Ads::AdsNetworks::Max, Ads::AdsNetworks::Admob, Ads::AdsNetworks::None}) {
        // None has every bit set, so it matches any nonzero flags and ends the list. Flags of zero
        // match nothing and leave the list empty.
        if (bits & static_cast<std::uint32_t>(n)) _adsNetworks.push_back(n);
    }
    showIRON = bits & 1u;
    showMAX = bits & 2u;
    showADMOB = bits & 4u;
}

// The reference points into this object, so a caller must hold the settings for as long as it uses
// the record.
const AdmobUnitID& AdsSettings::AdmobUnitIDFor(bool isIOS, bool isTest) const {
    if (isIOS) return isTest ? ADMOB_IOS_Test : ADMOB_IOS;
    return isTest ? ADMOB_Android_Test : ADMOB_Android;
}

std::vector<Placement> AdsSettings::CreatePlacement(const std::vector<std::string>& adUnitIds) {
    std::vector<Placement> out;
    out.reserve(adUnitIds.size());
    for (const auto& id : adUnitIds) out.push_back(Placement{{id}});
    return out;
}

std::shared_ptr<AdsSettings> AdsSettings::FromJson(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object()) return nullptr;
    auto type = doc.find("$type");
    // The marker decides whether the document is this kind of settings at all. A mismatch gives
    // nullptr without a log line, unlike a bad field further down.
    if (type == doc.end() || !type->is_string() || type->get<std::string>() != kTypeName) return nullptr;
    auto s = std::make_shared<AdsSettings>();
    Reader r(doc, source);
    // Already checked above, but the Reader has to be told, or WarnUnknown would report it.
    r.Known("$type");
    // Fields of the editor's record for networks that have no component here: known, and nothing reads them.
    for (const char* unused :
         {"showIRON", "isIronTest", "ironAndroidAppKey", "ironIOSAppKey", "ironEnableAdmob",
          "ironAdmobAndroidAppID", "ironAdmobIOSAppID", "showMAX", "isMaxTest", "maxSdkKey", "maxEnableAdmob",
          "maxAdmobAndroidAppID", "maxAdmobIOSAppID", "MAX_Android", "MAX_iOS", "_flagNetWorks"})
        r.Known(unused);
    // Goes straight into the list without SetFlagNetWorks, so FlagNetWorks still answers zero
    // after a load.
    r.Networks("adsNetworks", s->_adsNetworks);
    r.Text("appsFlyerDevKey", s->appsFlyerDevKey);
    r.Text("appleAppId", s->appleAppId);
    r.Banner("bannerPosition", s->bannerPosition);
    r.Flag("fixBannerSmallSize", s->fixBannerSmallSize);
    r.Number("autoReLoadMax", s->autoReLoadMax, 0, kMostLoadRetries, "a whole number");
    // A wait that never ends would hold every screen that waits for an ad.
    r.Number("waitAdLoadedTimeOut", s->waitAdLoadedTimeOut, 0.0f, kLongestAdWaitSeconds,
             "a number of seconds");
    r.Flag("showADMOB", s->showADMOB);
    r.Flag("isAdmobTest", s->isAdmobTest);
    r.Flag("isShowAdmobNativeValidator", s->isShowAdmobNativeValidator);
    r.Unit("ADMOB_Android", s->ADMOB_Android);
    r.Unit("ADMOB_IOS", s->ADMOB_IOS);
    r.Unit("ADMOB_Android_Test", s->ADMOB_Android_Test);
    r.Unit("ADMOB_IOS_Test", s->ADMOB_IOS_Test);
    // Must stay last: a field read after this point would be reported as unknown although it is
    // used.
    r.WarnUnknown();
    return s;
}

std::shared_ptr<AdsSettings> AdsSettings::Instance() {
    // Held during the load too, so threads that ask at the same moment share one object. The mutex
    // is not recursive: nothing called from here may call Instance or ClearCache.
    std::lock_guard lock(cacheMutex);
    if (cached) return cached;
    std::optional<nlohmann::json> doc = engine::Resources::LoadJson(FileName);
    // A missing or rejected document leaves cached empty, so the next call tries to load again.
    if (doc) cached = FromJson(*doc);
    return cached;
}

void AdsSettings::ClearCache() {
    std::lock_guard lock(cacheMutex);
    // Drops only the cache's share; callers that still hold the old settings keep them alive.
    cached.reset();
}

}  // namespace Korvath::Base::Ads
