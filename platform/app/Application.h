#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Facts about the running application and the device, and the few requests the game makes of the
// operating system. One per process, so everything is static; tests set what they need and call Reset.
class Application {
  public:
    // Hands an accepted URL to whatever opens it outside the game.
    using UrlOpener = std::function<void(const std::string& url)>;
    // Reads an environment variable; nothing when unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    // The store identifier of the game (names the data folder, the store page and the save files).
    static std::string identifier();
    // Sets the identifier (start-up, tests).
    static void SetIdentifier(std::string identifier);

    // "Android", "iOS" or "Linux": the platform the build runs on.
    static std::string platformName();
    // True on Apple devices, where a few SDK calls differ.
    static bool isApplePlatform();

    // The folder where player data lives. Defaults to the user's data folder (XDG_DATA_HOME, else
    // ~/.local/share) joined with the identifier; the start-up passes --data-dir through
    // SetPersistentDataPath. The folder may not exist yet; the stores create it.
    static std::filesystem::path persistentDataPath();
    // Overrides the data folder; an empty path goes back to the default.
    static void SetPersistentDataPath(std::filesystem::path folder);
    // The folder named by "--data-dir DIR" or "--data-dir=DIR" on a command line, if any.
    static std::optional<std::filesystem::path> DataDirFromCommandLine(int argc, const char* const* argv);
    // The default data folder for an identifier, with the environment read through lookup.
    static std::filesystem::path DefaultDataFolder(const std::string& identifier,
                                                   const EnvironmentLookup& lookup);

    // The user's desktop folder (XDG_DESKTOP_DIR, else ~/Desktop), where debug captures go.
    static std::filesystem::path desktopPath();
    // Overrides the desktop folder; an empty path goes back to the default.
    static void SetDesktopPath(std::filesystem::path folder);

    // Opens a web page outside the game. Every request is logged; only http and https addresses are
    // handed on, and then as one argument to the system opener, never through a shell.
    static void OpenURL(std::string_view url);
    // Replaces the system opener (headless runs and tests record instead); nullptr restores it.
    static void SetUrlOpener(UrlOpener opener);
    // True for an address the game may hand to the system: http or https, no spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);

    // Frames per second the frame loop aims for.
    static int targetFrameRate();
    // Sets the frame rate to aim for.
    static void SetTargetFrameRate(int framesPerSecond);
    // Whether several fingers are tracked at once.
    static bool multiTouchEnabled();
    // Turns tracking of several fingers on or off.
    static void SetMultiTouchEnabled(bool enabled);

    // Tells every component and listening service that the application went to the background (true) or
    // came back (false); the desktop window calls it on focus changes, headless runs and tests directly.
    static void SetPaused(bool paused);
    // Raises the quit notifications and asks the frame loop to stop.
    static void Quit();

    // Restores every fact to its default (tests).
    static void Reset();
};

}  // namespace engine
