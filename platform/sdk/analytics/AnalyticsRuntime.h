#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsTypes.h"
#include "ConfigValue.h"
#include "Task.h"
#include "platform/app/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/harness/SdkJournal.h"
#include "platform/sdk/harness/SdkScheduler.h"

namespace engine::sdk::analytics {

// The simulated analytics and remote-configuration SDK behind AnalyticsApp, Analytics and RemoteConfig:
// its state (collection switch, defaults, fetched and active values, last fetch), its SDK thread, and what
// tests and players steer (the dependency answer, throwing calls, the remote server's answers). Tasks end
// on the SDK thread and continue on the engine's main thread. Every event is also appended as one JSON
// object per line to kEventFileName in the data folder, so a person can see what the game would have sent.
// On a desktop run the server answers from kRemoteFileName in the data folder:
//     {"outcome": "success" | "failure" | "never", "delay_ms": 200, "values": {"key": value, ...}}
// (everything optional; no file means a server that knows no keys). A file that does not read that way
// (a value of another type, a delay outside 0..kLongestFetchDelayMs) makes the fetch fail, with a warning.
class AnalyticsRuntime {
  public:
    // Name of the SDK thread in journals.
    static constexpr const char* kWorkerName = "analytics-sdk";
    // The data-folder file every event is appended to.
    static constexpr const char* kEventFileName = "analytics.jsonl";
    // The data-folder file the simulated server answers from.
    static constexpr const char* kRemoteFileName = "remote_config.json";

    // The longest answer time a data-folder answer may ask for: the real SDK gives up on a fetch after a
    // minute.
    static constexpr double kLongestFetchDelayMs = 60'000;

    // The server's answer in the data-folder file's form. A malformed text gives a failed fetch and the
    // reason in problem (which names the field); a good one clears problem.
    static FetchOutcome ReadServerAnswer(const std::string& text, std::string& problem);

    // Reads the data folder from the application facts; change it with SetDataFolder.
    explicit AnalyticsRuntime(Engine& engine);
    ~AnalyticsRuntime();
    AnalyticsRuntime(const AnalyticsRuntime&) = delete;
    AnalyticsRuntime& operator=(const AnalyticsRuntime&) = delete;

    // The installed runtime, or none: without one the SDK is absent from the device (see AnalyticsSimulator).
    static std::shared_ptr<AnalyticsRuntime> Current();
    // Makes runtime the one the SDK calls reach (nullptr: none).
    static void Install(std::shared_ptr<AnalyticsRuntime> runtime);

    // --- Steering ---
    // How the next dependency checks answer.
    void SetDependencyAnswer(DependencyAnswer answer);
    // The collection switch throws this SDK error from now on (nullopt: it works again).
    void SetCollectionSwitchError(std::optional<std::string> message);
    // Installing defaults throws at once (nullopt: it works again).
    void SetDefaultsError(std::optional<std::string> message);
    // How long installing defaults takes; never = the install never reports back.
    void SetDefaultsDelay(Delay delay, bool never = false);
    // Queues the server's answer to a coming fetch; with the queue empty the data folder's file answers.
    void PushFetchOutcome(FetchOutcome outcome);
    // The folder the event file is written to and the remote file read from.
    void SetDataFolder(std::filesystem::path folder);
    // The folder in use.
    std::filesystem::path dataFolder() const;

    // --- What tests read ---
    // Every event the SDK received, in order.
    std::vector<RecordedEvent> Events() const;
    // The collection switch as last set.
    bool collectionEnabled() const;
    // The values currently in force (defaults overlaid by activated remote values).
    std::map<std::string, std::string> ActiveValues() const;
    // Every call and task answer, with its thread.
    SdkJournal& journal() { return journal_; }
    // The SDK thread and timed deliveries.
    SdkScheduler& scheduler() { return *scheduler_; }
    // Waits until the SDK thread is idle.
    void Settle() { scheduler_->Settle(); }
    // Stops the SDK thread and the timed deliveries; pending tasks never end.
    void Shutdown();

    // --- The SDK calls (through AnalyticsApp, Analytics and RemoteConfig) ---
    // The dependency check, answered as steered.
    Task<DependencyStatus> CheckAndFixDependencies();
    // The collection switch; throws when steered to.
    void SetCollectionEnabled(bool enabled);
    // Records an event and appends it to the event file.
    void LogEvent(const std::string& name, std::vector<Parameter> parameters);
    // Installs defaults; throws at once when steered to.
    Task<NoResult> SetDefaults(const DefaultMap& defaults);
    // A fetch: from the cache when young enough, else the server's next answer.
    Task<NoResult> Fetch(double cacheExpirationSeconds);
    // Makes the fetched values active.
    Task<bool> Activate();
    // Keys with a default or an active value.
    std::vector<std::string> Keys() const;
    // The active value of a key, else its default.
    std::optional<ConfigValue> Value(const std::string& key) const;
    // How the latest fetch ended.
    LastFetchStatus lastFetchStatus() const;
    // Local time of the latest successful server fetch.
    DateTime fetchTime() const;

  private:
    FetchOutcome NextOutcome();
    FetchOutcome DataFolderOutcome() const;
    void AppendEventLine(const RecordedEvent& event);
    void FinishOnSdk(Delay delay, std::function<void()> fn);

    Engine& engine_;
    SdkJournal journal_;
    std::unique_ptr<SdkScheduler> scheduler_;

    mutable std::mutex mutex_;
    DependencyAnswer dependency_;
    std::optional<std::string> collectionError_;
    std::optional<std::string> defaultsError_;
    Delay defaultsDelay_ = Delay::Millis(50);
    bool defaultsNever_ = false;
    std::deque<FetchOutcome> server_;
    std::filesystem::path dataFolder_;
    bool collection_ = true;
    std::vector<RecordedEvent> events_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // waiting for activation
    LastFetchStatus lastFetch_ = LastFetchStatus::Pending;
    DateTime fetchTime_;
    std::optional<double> lastSuccessAt_;  // real seconds of the latest successful server fetch
};

}  // namespace engine::sdk::analytics
