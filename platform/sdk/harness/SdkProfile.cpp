#include "SdkProfile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"

namespace engine::sdk {

namespace {

using nlohmann::json;

void Problem(std::vector<std::string>* problems, std::string text) {
    if (problems) problems->push_back(std::move(text));
}

Delay ReadDelay(const json& j, Delay fallback) {
    if (j.contains("delayFrames")) return Delay::Frames(j.at("delayFrames").get<int>());
    if (j.contains("delayMs")) return Delay::Millis(j.at("delayMs").get<double>());
    if (j.contains("delaySeconds")) return Delay::GameSeconds(j.at("delaySeconds").get<double>());
    return fallback;
}

LoadOutcome ReadOutcome(const json& j, const LoadOutcome& fallback, const std::string& where,
                        std::vector<std::string>* problems) {
    std::string result = j.value("result", std::string(fallback.KindName()));
    Delay delay = ReadDelay(j, fallback.delay);
    LoadOutcome o;
    if (result == "fill") {
        if (j.value("noResponse", false))
            o = LoadOutcome::FillWithoutResponse(delay);
        else {
            o = LoadOutcome::Fill(delay, j.value("responseId", std::string("sim-response")));
            o.response->mediationAdapterClassName = j.value("adapter", o.response->mediationAdapterClassName);
        }
    } else if (result == "fail") {
        o = LoadOutcome::Fail(j.value("code", 3), j.value("message", std::string("No fill.")), delay,
                              j.value("domain", std::string("sim.ads.sdk")), j.value("text", std::string()));
    } else if (result == "neither") {
        o = LoadOutcome::Neither(delay);
    } else if (result == "never") {
        o = LoadOutcome::Never();
    } else {
        Problem(problems, where + ": unknown result \"" + result + "\"");
        return fallback;
    }
    return o;
}

ShowScript ReadShow(const json& j, ShowScript s) {
    if (j.contains("closeAfterSeconds"))
        s.closeAfter = Delay::GameSeconds(j.at("closeAfterSeconds").get<double>());
    if (j.contains("closeAfterMs")) s.closeAfter = Delay::Millis(j.at("closeAfterMs").get<double>());
    s.openAfter = ReadDelay(j, s.openAfter);
    s.failToShow = j.value("fail", s.failToShow);
    s.closes = j.value("closes", s.closes);
    s.impression = j.value("impression", s.impression);
    s.paid = j.value("paid", s.paid);
    s.paidMicros = j.value("paidMicros", s.paidMicros);
    s.currency = j.value("currency", s.currency);
    s.precision = j.value("precision", s.precision);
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

void ReadUnits(const json& j, const LoadOutcome& fallback,
               std::map<std::string, std::vector<LoadOutcome>>& out, std::vector<std::string>* problems) {
    for (auto& [unit, list] : j.items()) {
        if (!list.is_array()) {
            Problem(problems, "units." + unit + ": not a list");
            continue;
        }
        for (const auto& item : list)
            out[unit].push_back(ReadOutcome(item, fallback, "units." + unit, problems));
    }
}

}  // namespace

SdkProfile SdkProfile::Default() {
    return SdkProfile{};
}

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
            read(j.at(key));
        } catch (const std::exception& e) {
            Problem(problems, std::string(key) + ": " + e.what());
        }
    };
    guarded("name", [&](const json& v) { p.name = v.get<std::string>(); });
    guarded("load", [&](const json& v) { p.load = ReadOutcome(v, p.load, "load", problems); });
    guarded("units", [&](const json& v) { ReadUnits(v, p.load, p.units, problems); });
    guarded("show", [&](const json& v) { p.show = ReadShow(v, p.show); });
    guarded("keepCanShowAfterShow", [&](const json& v) { p.keepCanShowAfterShow = v.get<bool>(); });
    guarded("pauseAroundFullScreen", [&](const json& v) { p.pauseAroundFullScreen = v.get<bool>(); });
    guarded("delivery", [&](const json& v) {
        for (auto& [callback, where] : v.items()) {
            Delivery d;
            if (where.is_string() && ParseDelivery(where.get<std::string>(), d))
                p.delivery[callback] = where.get<std::string>();
            else
                Problem(problems, "delivery." + callback + ": unknown delivery");
        }
    });
    guarded("start", [&](const json& v) {
        p.startSucceeds = v.value("succeeds", p.startSucceeds);
        p.startDelay = ReadDelay(v, p.startDelay);
    });
    guarded("consent", [&](const json& v) {
        p.consentStatusOnUpdate = v.value("statusOnUpdate", p.consentStatusOnUpdate);
        p.consentUpdateFails = v.value("updateFails", p.consentUpdateFails);
        p.consentForm = v.value("form", p.consentForm);
    });
    guarded("deviceScale", [&](const json& v) { p.deviceScale = v.get<float>(); });
    guarded("plugin", [&](const json& n) {
        if (n.contains("load"))
            p.pluginLoad = ReadOutcome(n.at("load"), p.pluginLoad, "plugin.load", problems);
        if (n.contains("units")) ReadUnits(n.at("units"), p.pluginLoad, p.pluginUnits, problems);
        if (n.contains("layouts"))
            for (auto& [layout, script] : n.at("layouts").items())
                p.pluginLayouts[layout] = ReadShow(script, DefaultLayoutScript(layout));
    });
    return p;
}

SdkProfile SdkProfile::LoadFromFolder(const std::string& dataFolder) {
    if (dataFolder.empty()) return Default();
    std::filesystem::path path = std::filesystem::path(dataFolder) / kFileName;
    std::ifstream in(path);
    if (!in) return Default();
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    SdkProfile p = FromJson(text.str(), &problems);
    for (const auto& problem : problems)
        Log::Warning(std::string("[AdsSdk] ") + kFileName + ": " + problem + " (default kept)");
    return p;
}

}  // namespace engine::sdk
