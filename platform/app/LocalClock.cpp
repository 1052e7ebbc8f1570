/*
 * Supplies the local time from one replaceable source shared by the whole process. The mutex
 * guards only the pointer to the source; Now reads the source after the lock is released.
 */
#include "LocalClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

std::mutex gMutex;
std::shared_ptr<LocalTimeSource> gSource;

}  // namespace

DateTime SystemLocalTime::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond =
        now - std::chrono::system_clock::from_time_t(seconds);  // below one second, never negative
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
    // tm_sec may be 60 in a leap second, so it is held at 59.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59, static_cast<int>(ms));
}

DateTime LocalClock::Now() {
    return Source()->Now();
}

void LocalClock::SetSource(std::shared_ptr<LocalTimeSource> source) {
    std::lock_guard lock(gMutex);
    gSource = std::move(source);
}

std::shared_ptr<LocalTimeSource> LocalClock::Source() {
    std::lock_guard lock(gMutex);
    // Runs on first use and again after a null source was installed. The caller's shared pointer
    // keeps its source alive even if another replaces it.
    if (!gSource) gSource = std::make_shared<SystemLocalTime>();
    return gSource;
}

}  // namespace engine
