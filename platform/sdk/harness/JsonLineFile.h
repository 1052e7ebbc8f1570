#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// A data-folder journal of one JSON object per line (the analytics and attribution stand-ins' record of
// what the game would have sent), appended to as things happen.
class JsonLineFile {
  public:
    // Appends line to folder/fileName, creating the folder. Text in it that is not valid UTF-8 (JSON cannot
    // hold it) is written with each bad byte replaced by U+FFFD, and a warning starting with who says so.
    // An empty folder writes nothing. False, with a warning, when the file cannot be appended to (a link or
    // anything but a plain file at its name is refused); a file it creates is the player's alone (0600).
    static bool Append(const std::filesystem::path& folder, const char* fileName,
                       const nlohmann::ordered_json& line, const std::string& who);
};

}  // namespace engine::sdk
