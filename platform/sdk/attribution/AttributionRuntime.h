#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AttributionTypes.h"
#include "ConversionDataListener.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/harness/SdkJournal.h"
#include "platform/sdk/harness/SdkScheduler.h"

namespace engine::sdk::attribution {

// One record the SDK would have sent: an event or an ad revenue.
struct AttributionRecord {
    enum class Kind { Event, Revenue };
    Kind kind = Kind::Event;
    std::string name;  // the event name, or the monetization network of a revenue
    StringMap values;  // event values, or the revenue's additional parameters
    AdRevenueData revenue;
    bool started = false;  // whether the SDK had been started when it was handed over
};

// The simulated attribution SDK behind AttributionSdk: its state (debug flag, app id, started), the
// conversion answer tests and players steer, and the records it would have sent. Every call is journalled
// and every event and revenue is appended as one JSON object per line to kRecordFileName in the data
// folder. The developer key is kept only as "given or not": it never reaches the journal, the file or
// the log. Conversion callbacks reach the listener on the main thread.
class AttributionRuntime {
  public:
    // Name of the SDK thread in journals.
    static constexpr const char* kWorkerName = "attribution-sdk";
    // The data-folder file every event and revenue is appended to.
    static constexpr const char* kRecordFileName = "attribution.jsonl";

    // Reads the data folder from the application facts; change it with SetDataFolder.
    explicit AttributionRuntime(Engine& engine);
    ~AttributionRuntime();
    AttributionRuntime(const AttributionRuntime&) = delete;
    AttributionRuntime& operator=(const AttributionRuntime&) = delete;

    // The installed runtime, or none.
    static std::shared_ptr<AttributionRuntime> Current();
    // Makes runtime the one the SDK calls reach (nullptr: none).
    static void Install(std::shared_ptr<AttributionRuntime> runtime);

    // --- Steering ---
    // What the listener is told after the start.
    void SetConversion(ConversionScript script);
    // The folder the record file goes to.
    void SetDataFolder(std::filesystem::path folder);

    // --- What tests read ---
    // Every event and revenue handed over, in order.
    std::vector<AttributionRecord> Records() const;
    // True once StartSdk ran.
    bool started() const;
    // The debug flag as last set.
    bool debug() const;
    // Whether InitSdk was given a non-empty key (the key itself is not kept).
    bool hasDevKey() const;
    // The app id InitSdk was given.
    std::string appId() const;
    // Whether InitSdk was given a live listener.
    bool hasListener() const;
    // The tracking-authorisation wait asked for, in seconds.
    int trackingWaitSeconds() const;
    // Every call and callback, with its thread.
    SdkJournal& journal() { return journal_; }
    // Stops the timed deliveries.
    void Shutdown();

    // --- The SDK calls (through AttributionSdk) ---
    // Notes the tracking-authorisation wait.
    void WaitForTrackingAuthorization(int timeoutSeconds);
    // Sets the debug flag.
    void SetIsDebug(bool debug);
    // Takes the key (only whether one was given is kept), the app id and the listener.
    void InitSdk(const std::string& devKey, const std::string& appId,
                 std::weak_ptr<ConversionDataListener> l);
    // Starts; the listener hears the scripted conversion answer on the main thread.
    void StartSdk();
    // Records an event.
    void SendEvent(const std::string& eventName, const StringMap& eventValues);
    // Records an ad revenue.
    void LogAdRevenue(const AdRevenueData& data, const StringMap& additionalParameters);

  private:
    void Append(const AttributionRecord& record);

    Engine& engine_;
    SdkJournal journal_;
    std::unique_ptr<SdkScheduler> scheduler_;
    mutable std::mutex mutex_;
    ConversionScript conversion_;
    std::filesystem::path dataFolder_;
    std::vector<AttributionRecord> records_;
    bool started_ = false;
    bool debug_ = false;
    bool devKey_ = false;
    std::string appId_;
    std::weak_ptr<ConversionDataListener> listener_;
    bool hasListener_ = false;
    int trackingWait_ = 0;
};

}  // namespace engine::sdk::attribution
