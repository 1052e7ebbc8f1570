/*
 * Turns the command line into a LaunchOptions through one static table, whose rows pair an
 * option's name and help line with a function that stores its value. Parse finds the row for each
 * argument and runs its apply, which hands back an empty string or the refusal text that becomes
 * error. The first refusal ends the walk, and fields set before it keep their values. Rules that
 * join several options are checked after the walk, so they do not depend on the order of the
 * arguments. HelpText prints the same table in the same order.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "scenes/GameScenes.h"
#include "scenes/StartupScenes.h"

namespace {

// One command-line option: apply sets it from its value (or from nothing when it takes none) and returns
// why the value was refused, or "" when it was taken.
struct Option {
    // Written with its dashes, because Parse compares the whole argument name: "--head" does not
    // match "--headless".
    const char* name;
    const char* valueName;  // nullptr: a switch without a value
    const char* help;
    std::function<std::string(LaunchOptions&, std::string_view)> apply;
};

std::string ReadFrames(LaunchOptions& o, std::string_view text) {
    long long n = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". "-5" does parse and falls to n < 0; a number too large for long long sets ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0)
        return "--frames needs a whole number of frames from 0 to " +
               std::to_string(std::numeric_limits<long long>::max()) + ", not \"" + std::string(text) + "\"";
    o.frames = n;
    return "";
}

std::string ReadSize(LaunchOptions& o, std::string_view text) {
    int w = 0, h = 0;
    const auto x = text.find('x');
    const char* b = text.data();
    const char* e = b + text.size();
    // Without an x the position is npos, and b + x below would point outside the text, so the
    // parsing is skipped.
    bool ok = x != std::string_view::npos;
    if (ok) {
        auto [wEnd, wErr] = std::from_chars(b, b + x, w);
        auto [hEnd, hErr] = std::from_chars(b + x + 1, e, h);
        ok = wErr == std::errc() && hErr == std::errc() && wEnd == b + x && hEnd == e;
    }
    // "1280x720" splits at index 4 into 1280 and 720. "800x600x2" splits at the first x, the
    // height stops at the second one, and hEnd != e refuses it; "x720" fails on its empty width.
    if (!ok || w < 16 || h < 16 || w > 8192 || h > 8192)
        return "--size is WIDTHxHEIGHT, 16 to 8192 pixels each, not \"" + std::string(text) + "\"";
    o.width = w, o.height = h;
    return "";
}

std::string ReadSeed(LaunchOptions& o, std::string_view text) {
    unsigned long long n = 0;
    // For an unsigned type from_chars accepts no minus sign, so "-1" is an error here and needs no
    // range check of its own.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return "--seed needs a whole number from 0 to " +
               std::to_string(std::numeric_limits<unsigned long long>::max()) + ", not \"" +
               std::string(text) + "\"";
    o.seed = n;
    return "";
}

const std::vector<Option>& Options() {
    // Built on the first call and never changed, so the addresses of its rows stay valid; Parse
    // relies on that to recognise a repeated option. The lambdas return std::string in every
    // branch because a lambda's deduced return type must be the same throughout.
    static const std::vector<Option> options = {
        {"--headless", nullptr, "run without a window or sound; frames advance on a fixed 1/60 s clock",
         [](LaunchOptions& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames (with --headless, required)", ReadFrames},
        {"--data-dir", "D", "keep the player's data in folder D instead of the user's data folder",
         [](LaunchOptions& o, std::string_view v) {
             // An empty folder would mean the player's real data folder: say so instead.
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = std::filesystem::path(v);
             return std::string();
         }},
        {"--scene", "S",
         "start in scene S: Splash (the default: the whole start-up), or Garage, BigCity or AdsDemo "
         "without it",
         [](LaunchOptions& o, std::string_view v) {
             if (v != StartupScenes::kSplash && v != GameScenes::kGarage && v != GameScenes::kBigCity &&
                 v != GameScenes::kAdsDemo)
                 return std::string("--scene is Splash, Garage, BigCity or AdsDemo");
             o.scene = std::string(v);
             return std::string();
         }},
        {"--screenshot", "D",
         "headless, drawn off screen: PNGs of every 60th frame and the last into D (120 frames unless told)",
         [](LaunchOptions& o, std::string_view v) {
             if (v.empty()) return std::string("--screenshot needs a folder");
             o.screenshotDir = std::filesystem::path(v);
             // Sets headless itself, so the user need not add it; the frame count is left to
             // Parse, since --frames may still follow.
             o.headless = true;
             return std::string();
         }},
        {"--autoplay", nullptr,
         "headless: a scripted player plays one session through the game and prints its report (exit "
         "status 0 only when every stage reached its end; with --screenshot, one picture per stage)",
         [](LaunchOptions& o, std::string_view) {
             o.autoplay = true;
             o.headless = true;
             return std::string();
         }},
        {"--seed", "N", "the autoplay's random seed (default 1): the same seed plays the same session",
         ReadSeed},
        {"--size", "WxH", "window or picture size in pixels (default 1280x720)", ReadSize},
        {"--help", nullptr, "show this text",
         [](LaunchOptions& o, std::string_view) {
             o.help = true;
             return std::string();
         }},
    };
    return options;
}

}  // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv) {
    LaunchOptions o;
    // A repeated option would silently take its last value; which one was meant is the user's to say.
    std::vector<const Option*> given;
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        std::string_view arg = argv[i];
        // Renamed before the lookup, so "-h --help" counts as the same option given twice.
        if (arg == "-h") arg = "--help";
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign only: "--data-dir=a=b" gives the folder "a=b".
        // "--frames=" gives an empty value, which is not the same as no value and is refused by
        // ReadFrames.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Option* option = nullptr;
        for (const Option& candidate : Options())
            if (arg == candidate.name) option = &candidate;
        if (!option) {
            o.error = "unknown option: " + std::string(argv[i]);
        } else if (std::find(given.begin(), given.end(), option) != given.end()) {
            o.error = std::string(option->name) + " is given more than once";
        } else if (!option->valueName) {
            if (inlineValue) o.error = std::string(option->name) + " takes no value";
            if (o.error.empty()) o.error = option->apply(o, {});
        } else if (inlineValue) {
            o.error = option->apply(o, *inlineValue);
        } else if (i + 1 < argc) {
            // Takes the next argument as the value whatever it looks like, and the increment keeps
            // the loop from reading it again as an option. "--frames --headless" is therefore
            // refused by ReadFrames as not a number.
            o.error = option->apply(o, argv[++i]);
        } else {
            o.error = std::string(option->name) + " needs a value: " + option->name + " " + option->valueName;
        }
        // After an unknown option this adds a null pointer, which is never looked at because error
        // has ended the loop.
        given.push_back(option);
    }
    // Tests whether a count was given, not its value, so "--frames 0" stays 0. Autoplay is left
    // out because a count filled in here would trip the --autoplay check below. This must come
    // before the --headless check, or --screenshot alone would be refused.
    if (o.screenshotDir && !o.frames && !o.autoplay) o.frames = 120;
    if (o.error.empty() && !o.help && o.headless && !o.frames && !o.autoplay)
        o.error = "--headless needs --frames N";
    if (o.error.empty() && o.autoplay && o.frames) o.error = "--autoplay plays its own session: no --frames";
    return o;
}

std::string LaunchOptions::HelpText() {
    std::string text = "Usage: bigcity [options]\n\n";
    for (const Option& option : Options()) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) left += std::string(" ") + option.valueName;
        // Help texts start at column 17: "  --frames N" has 12 characters and gets 5 blanks. "
        // --screenshot D" has 16 and gets one; a longer left part would still get one blank and
        // push its help text to the right.
        left.resize(std::max<std::size_t>(left.size() + 1, 17), ' ');
        text += left + option.help + "\n";
    }
    return text;
}
