#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/BinaryArchive.h"
#include "platform/engine/Log.h"

// One record per file in the persistent data folder, as "<fileName>.gd" in the binary archive form (see
// BinaryArchive.h). A save goes to a temporary file that then replaces the old one in a single rename, so
// a failed or interrupted save leaves the previous file whole. The temporary file is created afresh, never
// through a link found at its name. A file that is there but cannot be read (damaged, foreign, too large)
// is copied to "<fileName>.gd.unreadable-<date>" before the default is answered, so the save that follows
// does not take the only copy of it. Nothing throws to the caller.
class FileData {
  public:
    // Receives the failure of a save.
    using ErrorAction = std::function<void(const std::exception& error)>;

    // Stores data under fileName. A failure is logged as an exception and handed to error when given.
    template <class T>
    static void Save(const std::string& fileName, const T& data, const ErrorAction& error = nullptr,
                     bool debugLog = false) {
        try {
            WriteFile(fileName, BinaryArchive::Encode(data), debugLog);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            if (error) error(e);
        }
    }

    // The record stored under fileName, or a value-initialised T when the file is missing, damaged or
    // holds another type (the last two are logged as exceptions naming the file and the field, and the
    // file is copied aside).
    template <class T>
    static T Load(const std::string& fileName, bool debugLog = false) {
        try {
            std::optional<std::vector<std::uint8_t>> bytes = ReadFile(fileName, debugLog);
            if (!bytes) return T{};
            T value = BinaryArchive::Decode<T>(*bytes);
            if (debugLog) engine::Log::Info("[LoadData] Done: " + fileName);
            return value;
        } catch (const std::exception& e) {
            ReportUnreadable(fileName, e);
            return T{};
        }
    }

    // Removes the file stored under fileName, if any; a failure is only logged.
    static void Delete(const std::string& fileName);

    // Where fileName is kept. Throws std::invalid_argument for a name that would reach outside the data
    // folder (a path separator, "." or ".."), or an empty one.
    static std::filesystem::path PathOf(const std::string& fileName);

  private:
    static void WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes, bool debugLog);
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& fileName, bool debugLog);
    // Logs why fileName could not be loaded and, when the file is there, keeps a copy of it.
    static void ReportUnreadable(const std::string& fileName, const std::exception& error);
    // Copies the file to "<path>.unreadable-<date>" unless an equal copy is already there; answers the
    // copy's path, or empty when none could be made.
    static std::filesystem::path KeepCopy(const std::filesystem::path& path);
};
