/*
 * Turns one JSON object into a line of text and appends it to a file in the data folder, telling a
 * failed write by a warning and false.
 */
#include "JsonLineFile.h"

#include <system_error>

#include "platform/app/DataFolderFile.h"
#include "platform/engine/Log.h"

namespace engine::sdk {

bool JsonLineFile::Append(const std::filesystem::path& folder, const char* fileName,
                          const nlohmann::ordered_json& line, const std::string& who) {
    // No folder means there is nothing to write, which counts as success and logs nothing.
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
    std::string problem;
    if (!DataFolderFile::MakeFolder(folder, ec)) {
        problem = "cannot create " + folder.string() + ": " + ec.message();
    } else {
        // The line end joins the text first, so record and newline go out in one append.
        text += '\n';
        if (DataFolderFile::Append(folder / fileName, text, problem)) return true;
    }
    Log::Warning(who + ": cannot append to " + fileName + " (" + problem + ")");
    return false;
}

}  // namespace engine::sdk
