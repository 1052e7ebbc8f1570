/*
 * Finds out how long a packaged sound plays from its WAV header, without decoding samples. Load
 * fetches the bytes, Parse walks the chunks for the format and the extent of the sample data, and
 * length() turns these into seconds for the clip. Install replaces whatever loader the registry
 * had.
 */
#include "WavClipLoader.h"

#include <cstring>

#include "AudioClipRegistry.h"
#include "platform/engine/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // WAV numbers are little-endian. The top byte is widened to unsigned first, so its shift
    // cannot run into the sign bit of an int. The caller must make sure that four bytes are there.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

float WavInfo::length() const {
    std::size_t frameBytes = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
    if (frequency <= 0 || frameBytes == 0) return 0;
    // The integer division drops a partial last frame: 176400 bytes of 16-bit stereo are 44100
    // frames, or 1 s at 44100 Hz.
    return static_cast<float>(dataBytes / frameBytes) / frequency;
}

std::optional<WavInfo> WavClipLoader::Parse(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap, as the loop condition keeps body within the
        // buffer.
        if (size > b.size() - body)
            size = static_cast<std::uint32_t>(b.size() - body);  // a cut file plays what it has
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (U16(b, body) != 1) return std::nullopt;  // PCM only
            info.channels = U16(b, body + 2);
            info.frequency = static_cast<int>(U32(b, body + 4));
            info.bitsPerSample = U16(b, body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            info.dataOffset = body;
            info.dataBytes = size;
            // The walk ends at the sample data, so a format chunk counts only when it comes before
            // it.
            break;
        }
        // Chunks are padded to an even size: one of 5 bytes with its body at 20 puts the next at
        // 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || info.dataOffset == 0) return std::nullopt;
    if (info.channels < 1 || info.channels > 2 || (info.bitsPerSample != 8 && info.bitsPerSample != 16) ||
        info.frequency < 1000 || info.frequency > 192000)
        return std::nullopt;
    return info;
}

std::shared_ptr<AudioClip> WavClipLoader::Load(const std::string& name) {
    auto media = Resources::LoadMedia(name);
    if (!media || media->kind != MediaKind::Sound) return nullptr;
    auto info = Parse(media->bytes);
    if (!info) {
        Log::Warning("Sound " + name + " is not a PCM WAV file: " + media->file.string());
        return nullptr;
    }
    return AudioClip::Create(name, info->length(), info->frequency, info->channels);
}

void WavClipLoader::Install() {
    AudioClipRegistry::Instance().SetLoader([](const std::string& name) { return Load(name); });
}

}  // namespace engine
