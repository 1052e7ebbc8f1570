#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdk {

// A steering file of the data folder (the ads profile, the remote server's answer) read whole, up to a size
// cap: no such file is near a mebibyte, so a far larger one is refused after reading one byte past the cap,
// instead of taking memory in proportion to it.
class SmallTextFile {
  public:
    // The cap of every steering file: 1 MiB.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // The file's text. Nothing when there is no file to read (problem left empty) or when it holds more
    // than maxBytes (problem says so, for the caller's warning).
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& problem,
                                           std::size_t maxBytes = kMaxBytes);
};

}  // namespace engine::sdk
