/*
 * Sends log lines to stderr and to registered sinks, and lets a LogCapture record them in memory.
 * The Log calls meet in Write, which works on one process-wide LogState under its mutex. Sinks are
 * held weakly, so a registration lasts as long as the token from AddSink or another owner keeps
 * the sink alive. LogCapture registers a small Forwarder that passes entries back to it, and
 * guards its own list with a second mutex.
 */
#include "Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::weak_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    // Reached only by a value outside the listed levels.
    return "?";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Exception(const std::exception& e, std::string_view trace) {
    std::string text = e.what();
    if (!trace.empty()) {
        text += "\n";
        text += trace;
    }
    Write(LogLevel::Exception, text);
}

// The mutex is held through the sink calls, which keeps lines in one order for every sink. A sink
// must therefore not log or add a sink from its Write: the mutex is not recursive.
void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogEntry entry{level, std::string(text)};
    // The levels are compared by their enum values, so their declaration order decides what passes
    // the threshold.
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // Prints the entry's copy, because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
    }
    auto& sinks = s.sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [](auto& w) { return w.expired(); }), sinks.end());
    for (auto& weak : sinks) {
        // The locked pointer keeps the sink alive for the length of its call, even if its token is
        // dropped on another thread meanwhile.
        if (auto sink = weak.lock()) sink->Write(entry);
    }
}

std::shared_ptr<void> Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
    // The caller's token keeps the sink alive; dropping it lets the weak entry expire.
    return sink;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

// Registered with the log in place of the capture itself, so the capture can stay a plain object.
struct LogCapture::Forwarder : LogSink {
    // Cleared under the log's mutex when the capture is destroyed; Write reads it under the same
    // mutex.
    LogCapture* owner;
    explicit Forwarder(LogCapture* o) : owner(o) {}
    void Write(const LogEntry& entry) override {
        if (owner) owner->Write(entry);
    }
};

LogCapture::LogCapture() {
    registration_ = Log::AddSink(std::make_shared<Forwarder>(this));
}

LogCapture::~LogCapture() {
    // Take the log's lock so no line is being forwarded to us while we go away.
    std::lock_guard lock(State().mutex);
    static_cast<Forwarder*>(registration_.get())->owner = nullptr;
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [&](auto& w) { return w.lock().get() == registration_.get(); }),
                sinks.end());
}

void LogCapture::Write(const LogEntry& entry) {
    // Called with the log's mutex already held, so the order is log first, then capture. Code
    // holding this mutex must not log.
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::AllLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    // Takes no lock itself, since Count locks the same mutex. Matches whole lines only;
    // ContainsFragment looks inside them.
    return Count(text) > 0;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
