#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a named media resource holds.
enum class MediaKind { Sound, Picture };

// A sound or picture as packaged: its name, its kind, the file it came from and the file's bytes.
// Decoding is left to the audio and rendering layers.
struct MediaRecord {
    std::string name;
    MediaKind kind = MediaKind::Sound;
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
};

// Packaged resources, loaded by name from the installed content folder. A name is a relative path without
// extension ("AdsSettingsAsset", "Sounds/GamePlay"). Nothing here throws: a refused, missing or malformed
// resource is logged and answered with nothing, and the caller decides what to do without it.
class Resources {
  public:
    // The content folder: the one set by SetContentFolder, else the BIGCITY_CONTENT_DIR environment
    // variable, else "content" in the working folder.
    static std::filesystem::path ContentFolder();
    // Sets the content folder; an empty path goes back to the environment and the default.
    static void SetContentFolder(std::filesystem::path folder);

    // The JSON asset name + ".json".
    static std::optional<nlohmann::json> LoadJson(std::string_view name);
    // The sound (.wav, .ogg, .mp3) or picture (.png, .jpg) of that name, first extension found in that order.
    static std::optional<MediaRecord> LoadMedia(std::string_view name);

    // True for a name that stays inside the content folder: relative, no "..", no empty or "." parts,
    // no backslashes or control characters.
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
