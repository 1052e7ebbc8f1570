#include "SdkProfile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/resources/JsonNumber.h"
#include "platform/sdk/harness/SmallTextFile.h"

namespace engine::sdk {

namespace {

using nlohmann::json;

void Problem(std::vector<std::string>* problems, std::string text) {
    if (problems) problems->push_back(std::move(text));
}

// The longest wait a profile may ask for: an hour of frames, real or game time. Longer is a typo rather
// than a wait (the "never" result holds a load for good), and a count beyond it would not be exact.
constexpr int kLongestDelayFrames = 60 * 60 * 60;
constexpr double kLongestDelaySeconds = 60 * 60;

// Reads key of j, when there, as a number of type T within [min, max] through the shared checked reader;
// a value out of range, not finite or of the wrong kind is named in problems and leaves out as it was.
template <class T>
bool Number(const json& j, const char* key, T min, T max, T& out, const std::string& where,
            std::vector<std::string>* problems) {
    // A missing key gives false without a problem, so false alone does not tell missing from bad;
    // out is unchanged either way.
    if (!j.is_object() || !j.contains(key)) return false;
    std::string why;
    std::optional<T> n = JsonNumber::ReadWithin<T>(j.at(key), min, max, &why);
    if (!n) {
        Problem(problems, (where.empty() ? std::string() : where + ".") + key + ": " + why);
        return false;
    }
    out = *n;
    return true;
}

// The first key present decides, in the order frames, milliseconds, seconds; the others are then
// not looked at. With delayFrames -1 and delayMs 200, the frames are out of range, so the fallback
// is returned and the 200 is ignored.
Delay ReadDelay(const json& j, Delay fallback, const std::string& where, std::vector<std::string>* problems) {
    int frames = 0;
    double amount = 0;
    if (j.contains("delayFrames"))
        return Number(j, "delayFrames", 0, kLongestDelayFrames, frames, where, problems)
                   ? Delay::Frames(frames)
                   : fallback;
    if (j.contains("delayMs"))
        return Number(j, "delayMs", 0.0, kLongestDelaySeconds * 1000, amount, where, problems)
                   ? Delay::Millis(amount)
                   : fallback;
    if (j.contains("delaySeconds"))
        return Number(j, "delaySeconds", 0.0, kLongestDelaySeconds, amount, where, problems)
                   ? Delay::GameSeconds(amount)
                   : fallback;
    return fallback;
}

// Only the kind and the delay are taken over from a fallback; the other fields start from the
// values written here. If the fallback fails with code 1 after 50 ms, an empty object gives a
// failure with code 3 and "No fill." after 50 ms. A j that is not an object makes value() throw,
// which guarded in FromJson catches.
LoadOutcome ReadOutcome(const json& j, const LoadOutcome& fallback, const std::string& where,
                        std::vector<std::string>* problems) {
    std::string result = j.value("result", std::string(fallback.KindName()));
    Delay delay = ReadDelay(j, fallback.delay, where, problems);
    LoadOutcome o;
    if (result == "fill") {
        if (j.value("noResponse", false))
            o = LoadOutcome::FillWithoutResponse(delay);
        else {
            o = LoadOutcome::Fill(delay, j.value("responseId", std::string("sim-response")));
            // Fill always sets response, so it can be dereferenced here; FillWithoutResponse
            // leaves it empty, so that branch must not do this.
            o.response->mediationAdapterClassName = j.value("adapter", o.response->mediationAdapterClassName);
        }
    } else if (result == "fail") {
        int code = 3;
        Number(j, "code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), code, where,
               problems);
        o = LoadOutcome::Fail(code, j.value("message", std::string("No fill.")), delay,
                              j.value("domain", std::string("sim.ads.sdk")), j.value("text", std::string()));
    } else if (result == "neither") {
        o = LoadOutcome::Neither(delay);
    } else if (result == "never") {
        // A held load waits for its release, so the delay read above is not used.
        o = LoadOutcome::Never();
    } else {
        Problem(problems, where + ": unknown result \"" + result + "\"");
        return fallback;
    }
    return o;
}

// The starting script comes in by value and each valid key replaces its field. When a value of the
// wrong type throws, only this copy is lost and the caller's script stays whole.
ShowScript ReadShow(const json& j, ShowScript s, const std::string& where,
                    std::vector<std::string>* problems) {
    double seconds = 0;
    if (Number(j, "closeAfterSeconds", 0.0, kLongestDelaySeconds, seconds, where, problems))
        s.closeAfter = Delay::GameSeconds(seconds);
    // Here seconds holds milliseconds. This key is read last, so it wins when both are given:
    // closeAfterSeconds 5 with closeAfterMs 2000 closes after 2000 ms.
    if (Number(j, "closeAfterMs", 0.0, kLongestDelaySeconds * 1000, seconds, where, problems))
        s.closeAfter = Delay::Millis(seconds);
    s.openAfter = ReadDelay(j, s.openAfter, where, problems);
    s.failToShow = j.value("fail", s.failToShow);
    s.closes = j.value("closes", s.closes);
    s.impression = j.value("impression", s.impression);
    s.paid = j.value("paid", s.paid);
    Number(j, "paidMicros", std::int64_t{0}, std::numeric_limits<std::int64_t>::max(), s.paidMicros, where,
           problems);
    s.currency = j.value("currency", s.currency);
    Number(j, "precision", 0, 3, s.precision, where, problems);
    s.click = j.value("click", s.click);
    s.video = j.value("video", s.video);
    s.fullScreenAfterClick = j.value("fullScreenAfterClick", s.fullScreenAfterClick);
    std::string reward = j.value("reward", std::string());
    if (reward == "beforeClose")
        s.reward = ShowScript::Reward::BeforeClose;
    else if (reward == "afterClose")
        s.reward = ShowScript::Reward::AfterClose;
    else if (reward == "never")
        s.reward = ShowScript::Reward::Never;
    return s;
}

// Appends straight into out in list order, so when an item throws, the outcomes already added stay
// and the remaining ones are not read.
void ReadUnits(const json& j, const LoadOutcome& fallback,
               std::map<std::string, std::vector<LoadOutcome>>& out, const std::string& where,
               std::vector<std::string>* problems) {
    for (auto& [unit, list] : j.items()) {
        if (!list.is_array()) {
            Problem(problems, where + "." + unit + ": not a list");
            continue;
        }
        for (const auto& item : list)
            out[unit].push_back(ReadOutcome(item, fallback, where + "." + unit, problems));
    }
}

}  // namespace

SdkProfile SdkProfile::Default() {
    return SdkProfile{};
}

// The script a plugin layout starts from before the profile's own keys are laid over it. It gives
// no reward; native_template gets a video, and for other layouts the view does not close by
// itself.
ShowScript SdkProfile::DefaultLayoutScript(const std::string& layout) {
    ShowScript s;
    s.reward = ShowScript::Reward::Never;
    if (layout == "native_template")
        s.video = true;
    else
        s.closes = false;
    return s;
}

SdkProfile SdkProfile::FromJson(const std::string& text, std::vector<std::string>* problems) {
    // Both early returns below hand back this default, so the caller gets a complete profile even
    // when the text cannot be parsed.
    SdkProfile p = Default();
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        Problem(problems, std::string("not JSON: ") + e.what());
        return p;
    }
    if (!j.is_object()) {
        Problem(problems, "not a JSON object");
        return p;
    }
    // Each key on its own: a value of the wrong type loses that key only.
    auto guarded = [&](const char* key, const std::function<void(const json&)>& read) {
        if (!j.contains(key)) return;
        try {
            // An exception from a nested reader ends here under the name of the top-level key: the
            // rest of that key is skipped and the keys after it are still read.
            read(j.at(key));
        } catch (const std::exception& e) {
            Problem(problems, std::string(key) + ": " + e.what());
        }
    };
    guarded("name", [&](const json& v) { p.name = v.get<std::string>(); });
    guarded("load", [&](const json& v) { p.load = ReadOutcome(v, p.load, "load", problems); });
    // Must come after load, since p.load is the fallback of each item. With load set to "neither"
    // after 50 ms, an empty item in a unit's list also becomes "neither" after 50 ms.
    guarded("units", [&](const json& v) { ReadUnits(v, p.load, p.units, "units", problems); });
    guarded("show", [&](const json& v) { p.show = ReadShow(v, p.show, "show", problems); });
    guarded("keepCanShowAfterShow", [&](const json& v) { p.keepCanShowAfterShow = v.get<bool>(); });
    guarded("pauseAroundFullScreen", [&](const json& v) { p.pauseAroundFullScreen = v.get<bool>(); });
    guarded("delivery", [&](const json& v) {
        for (auto& [callback, where] : v.items()) {
            // Parsing only checks the name; the profile stores the text itself, not d.
            Delivery d;
            if (where.is_string() && ParseDelivery(where.get<std::string>(), d))
                p.delivery[callback] = where.get<std::string>();
            else
                Problem(problems, "delivery." + callback + ": unknown delivery");
        }
    });
    guarded("start", [&](const json& v) {
        p.startSucceeds = v.value("succeeds", p.startSucceeds);
        p.startDelay = ReadDelay(v, p.startDelay, "start", problems);
    });
    guarded("consent", [&](const json& v) {
        p.consentStatusOnUpdate = v.value("statusOnUpdate", p.consentStatusOnUpdate);
        p.consentUpdateFails = v.value("updateFails", p.consentUpdateFails);
        p.consentForm = v.value("form", p.consentForm);
    });
    // The SDK divides screen sizes by the scale, so it must be a real device's (Android's run 0.75 to 4).
    Number(j, "deviceScale", kLowestDeviceScale, kHighestDeviceScale, p.deviceScale, "", problems);
    guarded("plugin", [&](const json& n) {
        if (n.contains("load"))
            p.pluginLoad = ReadOutcome(n.at("load"), p.pluginLoad, "plugin.load", problems);
        // Falls back on pluginLoad, so the plugin's load has to be read first.
        if (n.contains("units"))
            ReadUnits(n.at("units"), p.pluginLoad, p.pluginUnits, "plugin.units", problems);
        if (n.contains("layouts"))
            for (auto& [layout, script] : n.at("layouts").items())
                p.pluginLayouts[layout] =
                    ReadShow(script, DefaultLayoutScript(layout), "plugin.layouts." + layout, problems);
    });
    return p;
}

SdkProfile SdkProfile::LoadFromFolder(const std::string& dataFolder) {
    if (dataFolder.empty()) return Default();
    std::string tooLarge;
    const std::optional<std::string> text =
        SmallTextFile::Read(std::filesystem::path(dataFolder) / kFileName, tooLarge);
    // Without text the default is used; a warning is logged only when the reader filled in
    // tooLarge.
    if (!text) {
        if (!tooLarge.empty())
            Log::Warning(std::string("[AdsSdk] ") + kFileName + ": " + tooLarge + " (default kept)");
        return Default();
    }
    std::vector<std::string> problems;
    SdkProfile p = FromJson(*text, &problems);
    for (const auto& problem : problems)
        Log::Warning(std::string("[AdsSdk] ") + kFileName + ": " + problem + " (default kept)");
    return p;
}

}  // namespace engine::sdk
