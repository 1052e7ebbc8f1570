#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/sdk/attribution/AttributionSimulator.h"
#include "tests/support/TestWorld.h"

namespace services_test {

// A fresh data folder per test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bigcity-services-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The lines of a text file (none when it does not exist).
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the whole process in a device language for the test's length (C and C++ locales), so code that
// followed it would show. Skips the test when the machine lacks that locale.
class DeviceLanguage {
  public:
    explicit DeviceLanguage(const char* name) {
        try {
            previous_ = std::locale::global(std::locale(name));
            std::setlocale(LC_ALL, name);
            active_ = true;
        } catch (const std::runtime_error&) {
        }
    }
    ~DeviceLanguage() {
        if (!active_) return;
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    bool active() const { return active_; }

  private:
    std::locale previous_;
    bool active_ = false;
};

// A test world with both SDK stand-ins installed and the data folder pointed at a temporary folder.
class ServicesWorld : public ::testing::Test {
  protected:
    ServicesWorld() {
        engine::Application::Reset();
        engine::Application::SetPersistentDataPath(data.path());
        analytics.emplace(world.engine());
        attribution.emplace(world.engine());
    }
    ~ServicesWorld() override {
        analytics.reset();
        attribution.reset();
        engine::Application::Reset();
    }

    // One frame of dt, then a wait until the SDK threads have done what that frame handed them, so the
    // frame loop never races ahead of an answer that is already due.
    void Frame(double dt = 1.0 / 60.0) {
        world.Frame(dt);
        if (analytics) analytics->runtime().Settle();
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void RunFor(double seconds, double dt = 1.0 / 60.0) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }
    // Runs frames until pred holds (at most maxFrames); true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames = 2000, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame(dt);
        }
        return pred();
    }
    // Lets the SDK thread finish what it owes and its continuations reach main.
    void SettleFrame() {
        if (analytics) analytics->runtime().Settle();
        Frame();
        Frame();
    }
    engine::LogCapture& log() { return world.log(); }

    TempFolder data;
    testing_support::TestWorld world;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics;
    std::optional<engine::sdk::attribution::AttributionSimulator> attribution;
};

}  // namespace services_test
