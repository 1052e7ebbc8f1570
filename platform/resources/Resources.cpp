/*
 * Turns a resource name into file contents in stages: the name is checked as text, the content
 * folder and an extension are added, the path is checked again with links followed, and then the
 * bytes are read. JSON is parsed here, while media bytes are passed on undecoded. The folder set
 * by the program is the one shared state, guarded by a mutex and looked up afresh for each file
 * tried.
 */
#include "Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/engine/Log.h"

namespace engine {

namespace {

std::mutex gMutex;
std::filesystem::path gContentFolder;

std::string Quoted(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append(1, '"').append(name).append(1, '"');
    return quoted;
}

// An empty file yields an empty vector, not nothing: LoadJson then fails to parse it, and
// LoadMedia turns it down itself.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The file of a checked name, provided it still lies inside the content folder once links are followed
// (a link inside the package pointing elsewhere is refused like "..").
std::optional<std::filesystem::path> Locate(std::string_view name, std::string_view extension,
                                            bool& refused) {
    const std::filesystem::path root = Resources::ContentFolder();
    // The extension is appended as text, so "a.b" becomes "a.b.png" and keeps its own dot part.
    const std::filesystem::path file = root / (std::string(name) + std::string(extension));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto realRoot = std::filesystem::weakly_canonical(root, ec);
    const auto realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    // Seen from the root, a file inside gives a path like "Sounds/x.wav" and one outside begins
    // with ".."; an empty result means no relative path exists.
    const auto rel = realFile.lexically_relative(realRoot);
    if (rel.empty() || *rel.begin() == "..") {
        Log::Error("Resource refused, it leads out of the content folder: " + Quoted(name));
        // Marks a refusal, already logged, as different from a missing file, so LoadMedia stops
        // instead of trying the next extension.
        refused = true;
        return std::nullopt;
    }
    return file;
}

bool CheckName(std::string_view name) {
    if (Resources::IsSafeName(name)) return true;
    Log::Error("Resource refused, its name leaves the content folder: " + Quoted(name));
    return false;
}

}  // namespace

std::filesystem::path Resources::ContentFolder() {
    {
        std::lock_guard lock(gMutex);
        // The copy is made under the lock, so a SetContentFolder on another thread cannot change
        // it while the caller uses it.
        if (!gContentFolder.empty()) return gContentFolder;
    }
    if (const char* env = std::getenv("BIGCITY_CONTENT_DIR"); env && *env) return env;
    return "content";
}

void Resources::SetContentFolder(std::filesystem::path folder) {
    std::lock_guard lock(gMutex);
    gContentFolder = std::move(folder);
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // Backslash and colon are refused on all platforms, since Windows reads them as a separator
    // and a drive mark.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    // Walks the parts between slashes: for "a/b" start goes 0, 2, 4, and 4 is past the length 3,
    // so the loop ends. When no slash is left, the part runs to the end of the name.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    if (!CheckName(name)) return std::nullopt;
    bool refused = false;
    const auto file = Locate(name, ".json", refused);
    if (refused) return std::nullopt;
    if (!file) {
        Log::Warning("Resource not found: " + Quoted(name));
        return std::nullopt;
    }
    const auto bytes = ReadFile(*file);
    if (!bytes) {
        Log::Warning("Resource could not be read: " + Quoted(name));
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Log::Warning("Resource is not valid JSON: " + Quoted(name));
        return std::nullopt;
    }
    return json;
}

std::optional<MediaRecord> Resources::LoadMedia(std::string_view name) {
    if (!CheckName(name)) return std::nullopt;
    static constexpr std::pair<const char*, MediaKind> kExtensions[] = {
        {".wav", MediaKind::Sound},   {".ogg", MediaKind::Sound},   {".mp3", MediaKind::Sound},
        {".png", MediaKind::Picture}, {".jpg", MediaKind::Picture},
    };
    // The first extension with a file decides the answer: if that file is empty or unreadable,
    // later extensions are not tried.
    for (const auto& [extension, kind] : kExtensions) {
        bool refused = false;
        const auto file = Locate(name, extension, refused);
        if (refused) return std::nullopt;
        if (!file) continue;
        auto bytes = ReadFile(*file);
        if (!bytes || bytes->empty()) {
            Log::Warning("Resource could not be read: " + Quoted(name));
            return std::nullopt;
        }
        return MediaRecord{std::string(name), kind, *file, std::move(*bytes)};
    }
    Log::Warning("Resource not found: " + Quoted(name));
    return std::nullopt;
}

}  // namespace engine
