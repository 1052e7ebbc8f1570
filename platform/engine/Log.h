#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Severity of a log line; Exception lines carry an exception's message and its trace text.
enum class LogLevel { Info, Warning, Error, Exception };

// Printable name of a level ("Info", "Warning", ...).
const char* LogLevelName(LogLevel level);

// One line as written to the log.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// Receives every line written to the log. Sinks may be called from any thread.
class LogSink {
  public:
    virtual ~LogSink() = default;
    // Called once per line, with the log's lock held.
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine log. Game code writes fixed English lines through it; tests match them exactly.
class Log {
  public:
    // An informational line.
    static void Info(std::string_view text);
    // Something unexpected that the caller recovers from.
    static void Warning(std::string_view text);
    // A failure the caller could not recover from.
    static void Error(std::string_view text);
    // An exception, logged unchanged with its message (and the trace text, when one is given).
    static void Exception(const std::exception& e, std::string_view trace = {});
    // Writes a line at any level.
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink; the returned token removes it again.
    static std::shared_ptr<void> AddSink(std::shared_ptr<LogSink> sink);
    // Turns the standard-error sink on or off (headless runs and tests keep it quiet).
    static void SetStderrEnabled(bool enabled);
    // Lowest level the standard-error sink prints.
    static void SetStderrLevel(LogLevel level);
};

// A sink that keeps every line, for tests that match exact log lines.
class LogCapture : public LogSink {
  public:
    // Starts capturing at construction and stops when destroyed.
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    // A copy of every line captured so far.
    std::vector<LogEntry> Entries() const;
    // The captured texts of one level, in order.
    std::vector<std::string> Lines(LogLevel level) const;
    // The captured texts of every level, in order.
    std::vector<std::string> AllLines() const;
    // True when some line of any level equals text exactly.
    bool Contains(std::string_view text) const;
    // True when some line of any level contains fragment.
    bool ContainsFragment(std::string_view fragment) const;
    // How many lines equal text exactly.
    int Count(std::string_view text) const;
    // Forgets everything captured so far.
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::shared_ptr<void> registration_;
    struct Forwarder;
};

}  // namespace engine
