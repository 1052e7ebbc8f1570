/*
 * Appends one JSON record as a line of text to a file that is opened and closed again on each
 * call.
 */
#include "JsonLineFile.h"

#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine::sdk {

bool JsonLineFile::Append(const std::filesystem::path& folder, const char* fileName,
                          const nlohmann::ordered_json& line, const std::string& who) {
    // An empty folder means recording is off, so it counts as success.
    if (folder.empty()) return true;
    std::string text;
    try {
        text = line.dump();
    } catch (const nlohmann::json::type_error&) {
        // Only text that is not UTF-8 stops the dump; keep the record, with the bad bytes marked.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        Log::Warning(who + ": a record for " + fileName +
                     " holds text that is not valid UTF-8; the bad bytes are written as U+FFFD");
    }
    std::error_code ec;
    // The error code only keeps this from throwing; a folder that could not be made shows up when
    // the open below fails.
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder / fileName, std::ios::app);
    if (!out) {
        Log::Warning(who + ": cannot append to " + fileName);
        return false;
    }
    out << text << '\n';
    // Tells of a failed write as far as the stream has noticed it; text still buffered is flushed
    // only when out closes.
    return static_cast<bool>(out);
}

}  // namespace engine::sdk
