/*
 * Loads the attribution settings once from a JSON resource and works out which developer key to
 * use. Instance fills and returns the shared cached object, and ResolveDevKey tries the
 * environment, then a file, then the asset's own value.
 */
#include "framework/services/AppsFlyerSettings.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/resources/Resources.h"

namespace Korvath::Base::AppsFlyer {

namespace {

// Guards both cached and environment, which may be touched from any of the static methods.
std::mutex cacheMutex;
std::unique_ptr<AppsFlyerSettings> cached;
engine::Application::EnvironmentLookup environment;

std::optional<std::string> ReadEnvironment(const char* name) {
    {
        // An installed lookup replaces the process environment entirely, even when it finds
        // nothing. It runs under the lock, so it must not call Instance, ClearCache or
        // SetEnvironmentLookup.
        std::lock_guard lock(cacheMutex);
        if (environment) return environment(name);
    }
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string Trimmed(std::string s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    return s.substr(start);
}

}  // namespace

const AppsFlyerSettings* AppsFlyerSettings::Instance() {
    std::lock_guard lock(cacheMutex);
    if (cached) return cached.get();
    std::optional<nlohmann::json> doc = engine::Resources::LoadJson(FileName);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(std::string("The attribution settings asset \"") + FileName +
                           "\" is missing or unreadable");
        return nullptr;
    }
    auto settings = std::make_unique<AppsFlyerSettings>();
    // A field that is absent or of another type reads as empty text, and for flags as false; it
    // does not fail the load.
    auto text = [&](const char* key) {
        auto it = doc->find(key);
        return it != doc->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto flag = [&](const char* key) {
        auto it = doc->find(key);
        return it != doc->end() && it->is_boolean() && it->get<bool>();
    };
    settings->devKey = text("devKey");
    settings->appID = text("appID");
    settings->getConversionData = flag("getConversionData");
    settings->isDebug = flag("isDebug");
    cached = std::move(settings);
    return cached.get();
}

// Pointers returned earlier by Instance dangle after this call.
void AppsFlyerSettings::ClearCache() {
    std::lock_guard lock(cacheMutex);
    cached.reset();
}

void AppsFlyerSettings::SetEnvironmentLookup(engine::Application::EnvironmentLookup lookup) {
    std::lock_guard lock(cacheMutex);
    environment = std::move(lookup);
}

std::string AppsFlyerSettings::ResolveDevKey() const {
    if (auto fromEnvironment = ReadEnvironment(kDevKeyVariable)) {
        std::string key = Trimmed(*fromEnvironment);
        // A variable holding only blanks counts as unset, so the search moves on to the file.
        if (!key.empty()) return key;
    }
    std::ifstream file(engine::Application::persistentDataPath() / kDevKeyFileName);
    std::string line;
    // Only the first line is read; trimming also drops a trailing carriage return.
    if (file && std::getline(file, line)) {
        std::string key = Trimmed(line);
        if (!key.empty()) return key;
    }
    std::string own = Trimmed(devKey);
    if (own == kDevKeyPlaceholder) return {};
    return own;
}

}  // namespace Korvath::Base::AppsFlyer
