/*
 * Keeps process-wide settings, works out the data and desktop folders, opens web addresses and
 * passes pause and quit on to the current engine. The settings live in one State, and their
 * getters and setters lock its mutex. A folder or opener that has been set wins over the default.
 * OpenURL checks the address, then gives it to the set opener or to the desktop's own, which runs
 * as a separate process.
 */
#include "Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr const char* kDefaultIdentifier = "com.bigcity.citydriving";

// An empty folder or opener means none was set. The mutex is not recursive, so code that holds it
// must not call a getter or setter of Application that locks it again.
struct State {
    std::mutex mutex;
    std::string identifier = kDefaultIdentifier;
    std::filesystem::path dataFolder;
    std::filesystem::path desktopFolder;
    Application::UrlOpener opener;
    int targetFrameRate = 60;
    bool multiTouch = true;
};

// Built on the first call, once even if threads race, so static initialisers elsewhere can use it
// too.
State& S() {
    static State state;
    return state;
}

// Copied into a string, because the text getenv points to may change with a later change of the
// environment.
std::optional<std::string> RealEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::filesystem::path HomeFolder(const Application::EnvironmentLookup& lookup) {
    auto home = lookup("HOME");
    if (home && !home->empty()) return *home;
    // With HOME unset or empty, the working folder takes its place.
    return std::filesystem::current_path();
}

// Only absolute paths count: the XDG rules say a relative value is to be ignored.
std::optional<std::filesystem::path> AbsoluteEnv(const Application::EnvironmentLookup& lookup,
                                                 const char* name) {
    auto v = lookup(name);
    if (!v || v->empty()) return std::nullopt;
    std::filesystem::path p(*v);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// The desktop opener's file, looked up on PATH before forking: after fork only exec and _exit are safe to
// call in a process with threads.
std::optional<std::string> FindOpener() {
    const char* path = std::getenv("PATH");
    // The fixed list serves only an unset PATH; one that is set but empty gives no folders and so
    // no opener.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        // Without a further colon, find returns npos and min turns that into the remaining length.
        // For /a:/b, the first turn takes /a and drops three characters, and the second takes /b
        // and leaves dirs empty.
        const std::size_t end = std::min(dirs.find(':'), dirs.size());
        const std::string_view dir = dirs.substr(0, end);
        dirs.remove_prefix(std::min(end + 1, dirs.size()));
        // An empty PATH entry traditionally means the current folder; it is skipped here.
        if (dir.empty()) continue;
        const std::string candidate = std::string(dir) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Starts the desktop's opener on url and does not wait for it. The opener is a grandchild so no zombie is
// left behind; the address is its one argument and no shell ever sees it.
void SystemOpen(const std::string& url) {
    const auto opener = FindOpener();
    if (!opener) {
        Log::Warning("Open URL failed: no system opener (xdg-open) was found");
        return;
    }
    // Built before the fork, like the opener's path, so the child has nothing to allocate.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Log::Error("Open URL failed: cannot start the system opener");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            execv(opener->c_str(), const_cast<char* const*>(argv));
            // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied
            // from the game.
            _exit(127);
        }
        // Ends the middle process even if the second fork failed.
        _exit(0);
    }
    int status = 0;
    // Reaps the middle process, which exits right after its fork, so the wait is short however
    // long the opener runs.
    waitpid(child, &status, 0);
}

}  // namespace

std::string Application::identifier() {
    std::lock_guard lock(S().mutex);
    // The returned copy is made while the lock is still held.
    return S().identifier;
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(S().mutex);
    S().identifier = std::move(identifier);
}

// Fixed at compile time; a build for neither Android nor Apple reports Linux.
std::string Application::platformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "iOS";
#else
    return "Linux";
#endif
}

bool Application::isApplePlatform() {
#if defined(__APPLE__)
    return true;
#else
    return false;
#endif
}

// With HOME as /home/u, no XDG_DATA_HOME and the identifier a.b, this gives
// /home/u/.local/share/a.b. It only builds the path and creates no folder.
std::filesystem::path Application::DefaultDataFolder(const std::string& identifier,
                                                     const EnvironmentLookup& lookup) {
    auto base = AbsoluteEnv(lookup, "XDG_DATA_HOME");
    return (base ? *base : HomeFolder(lookup) / ".local" / "share") / identifier;
}

std::filesystem::path Application::persistentDataPath() {
    std::lock_guard lock(S().mutex);
    if (!S().dataFolder.empty()) return S().dataFolder;
    // Reads the field directly, as identifier() would lock the mutex a second time.
    return DefaultDataFolder(S().identifier, RealEnvironment);
}

void Application::SetPersistentDataPath(std::filesystem::path folder) {
    std::lock_guard lock(S().mutex);
    S().dataFolder = std::move(folder);
}

std::optional<std::filesystem::path> Application::DataDirFromCommandLine(int argc, const char* const* argv) {
    std::optional<std::filesystem::path> found;
    const std::string_view flag = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A last argument of --data-dir with no value after it is ignored, as is --data-dir= with
        // nothing behind the sign. When the flag is repeated, the later value wins.
        if (a == flag && i + 1 < argc) {
            found = argv[++i];
        } else if (a.size() > flag.size() + 1 && a.starts_with(flag) && a[flag.size()] == '=') {
            found = std::string(a.substr(flag.size() + 1));
        }
    }
    return found;
}

std::filesystem::path Application::desktopPath() {
    std::lock_guard lock(S().mutex);
    if (!S().desktopFolder.empty()) return S().desktopFolder;
    auto desktop = AbsoluteEnv(RealEnvironment, "XDG_DESKTOP_DIR");
    return desktop ? *desktop : HomeFolder(RealEnvironment) / "Desktop";
}

void Application::SetDesktopPath(std::filesystem::path folder) {
    std::lock_guard lock(S().mutex);
    S().desktopFolder = std::move(folder);
}

bool Application::IsOpenableUrl(std::string_view url) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto hasScheme = [&](std::string_view scheme) {
        // An address that is only the scheme, with nothing after it, is refused.
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (lower(url[i]) != scheme[i]) return false;
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) return false;
    // Unsigned, so that UTF-8 bytes of 0x80 and up do not turn negative and count as control
    // characters. Spaces, control characters and DEL are refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void Application::OpenURL(std::string_view url) {
    const std::string text(url);
    Log::Info("Open URL: " + text);
    if (!IsOpenableUrl(text)) {
        Log::Warning("Open URL refused, only http and https addresses are opened: " + text);
        return;
    }
    // Copied out so the opener runs without the lock; one that calls back into the settings would
    // otherwise deadlock.
    UrlOpener opener;
    {
        std::lock_guard lock(S().mutex);
        opener = S().opener;
    }
    if (opener)
        opener(text);
    else
        SystemOpen(text);
}

void Application::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(S().mutex);
    S().opener = std::move(opener);
}

int Application::targetFrameRate() {
    std::lock_guard lock(S().mutex);
    return S().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(S().mutex);
    S().targetFrameRate = framesPerSecond;
}

bool Application::multiTouchEnabled() {
    std::lock_guard lock(S().mutex);
    return S().multiTouch;
}

void Application::SetMultiTouchEnabled(bool enabled) {
    std::lock_guard lock(S().mutex);
    S().multiTouch = enabled;
}

void Application::SetPaused(bool paused) {
    // Without a current engine the request is dropped.
    if (Engine* e = Engine::Current()) e->SetApplicationPaused(paused);
}

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->Quit();
}

void Application::Reset() {
    // Repeats the initial values of State field by field, since the mutex rules out assigning a
    // fresh State; a field added there needs a line here.
    std::lock_guard lock(S().mutex);
    S().identifier = kDefaultIdentifier;
    S().dataFolder.clear();
    S().desktopFolder.clear();
    S().opener = nullptr;
    S().targetFrameRate = 60;
    S().multiTouch = true;
}

}  // namespace engine
