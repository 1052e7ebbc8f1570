#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scenes/StartupScenes.h"

// What the command line asks of a run of bigcity. Parse reads it through one table of options (see
// LaunchOptions.cpp), so a new option is one row there: its name, whether it takes a value, its help line
// and what it sets. Values come as "--name value" or "--name=value"; a value that is missing, empty or
// out of range is refused with a message, never read as some default.
struct LaunchOptions {
    // Run without a window or sound, on a fixed 1/60 s clock.
    bool headless = false;
    // Frames to run; none: until quit (a headless run needs it).
    std::optional<long long> frames;
    // Folder for the player's data; none: the user's data folder.
    std::optional<std::filesystem::path> dataDir;
    // Scene to start in: the splash runs the whole start-up, as a phone starts the game.
    std::string scene = StartupScenes::kSplash;
    // Headless pictures: drawn off screen and written as PNGs into this folder (implies headless).
    std::optional<std::filesystem::path> screenshotDir;
    // Headless autoplay: a scripted player plays one session and reports it.
    bool autoplay = false;
    // The autoplay's random seed.
    unsigned long long seed = 1;
    // Window or picture size in pixels.
    int width = 1280, height = 720;
    // Print the usage text and stop.
    bool help = false;
    // Why the command line was refused; empty when it was understood.
    std::string error;

    // Reads argv[1..argc-1].
    static LaunchOptions Parse(int argc, const char* const* argv);
    // The usage text that --help prints.
    static std::string HelpText();
};
