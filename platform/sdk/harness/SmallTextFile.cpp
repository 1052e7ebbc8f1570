#include "platform/sdk/harness/SmallTextFile.h"

#include <fstream>

namespace engine::sdk {

std::optional<std::string> SmallTextFile::Read(const std::filesystem::path& file, std::string& problem,
                                               std::size_t maxBytes) {
    problem.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Read at most one byte past the cap, so that neither a huge file nor an endless one (a device, a pipe)
    // is read whole.
    std::string text;
    char buffer[16384];
    while (text.size() <= maxBytes && in.read(buffer, sizeof buffer).gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (text.size() > maxBytes) {
        constexpr std::size_t kMiB = std::size_t{1} << 20;
        problem = "larger than " + (maxBytes % kMiB == 0 ? std::to_string(maxBytes / kMiB) + " MiB"
                                                         : std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

}  // namespace engine::sdk
