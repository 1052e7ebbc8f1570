/*
 * Implements the parts of the save format that do not depend on the stored type: number and text
 * writes, the frame around the payload, and stepping over unwanted values. Encode appends header,
 * value and checksum to bytes_ in that order, and the checksum has to come last because it covers
 * everything already there. Decode starts with OpenPayload, whose cursor stops before the checksum
 * and carries the build budget that the header's templates charge.
 */
#include "framework/base/BinaryArchive.h"

#include <array>
#include <bit>

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'B', 'C', 'G', 'D'};

// Runs the eight one-bit CRC steps for each byte value in advance, so Crc32 needs just one lookup
// per input byte.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

// The register starts as all ones and is inverted at the end, so an empty range gives 0.
std::uint32_t BinaryArchive::Crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void BinaryArchive::U16(std::uint16_t v) {
    // Shifting sends the low byte first whatever the host's byte order: 0x0102 is stored as 02 01.
    for (int k = 0; k < 2; ++k) Byte(static_cast<std::uint8_t>(v >> (8 * k)));
}

void BinaryArchive::U32(std::uint32_t v) {
    for (int k = 0; k < 4; ++k) Byte(static_cast<std::uint8_t>(v >> (8 * k)));
}

void BinaryArchive::U64(std::uint64_t v) {
    for (int k = 0; k < 8; ++k) Byte(static_cast<std::uint8_t>(v >> (8 * k)));
}

void BinaryArchive::Text(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void BinaryArchive::WriteHeader(const std::vector<std::string>& tag) {
    bytes_.insert(bytes_.end(), kMagic.begin(), kMagic.end());
    U16(kVersion);
    Byte(static_cast<std::uint8_t>(tag.size()));
    for (const std::string& name : tag) Text(name);
}

void BinaryArchive::WriteChecksum() {
    U32(Crc32(bytes_.data(), bytes_.size()));
}

BinaryArchive::Cursor BinaryArchive::OpenPayload(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& wanted) {
    // The smallest frame is 4 + 2 + 1 + 4 = 11 bytes; this check also keeps the subtraction below
    // from wrapping.
    if (bytes.size() < kMagic.size() + 2 + 1 + 4) throw FormatError("save data is too short");
    std::size_t bodySize = bytes.size() - 4;
    Cursor tail(bytes.data() + bodySize, 4);
    if (static_cast<std::uint32_t>(tail.Number(4)) != Crc32(bytes.data(), bodySize))
        throw FormatError("save data is damaged (checksum mismatch)");

    Cursor in(bytes.data(), bodySize);
    // Must precede any list read: a cursor's limit starts at 0, and Charge would then refuse every
    // non-empty list.
    in.SetLimit(kBuildAllowance + kBuildPerByte * bytes.size());
    for (std::uint8_t m : kMagic)
        if (in.Byte() != m) throw FormatError("not a save file");
    auto version = static_cast<std::uint16_t>(in.Number(2));
    if (version == 0 || version > kVersion)
        throw FormatError("save file version " + std::to_string(version) + " is not supported");
    int names = in.Byte();
    bool found = false;
    std::string stored;
    // The loop goes on after a match, because the payload begins only after the last name. The
    // first name is kept for the error text.
    for (int k = 0; k < names; ++k) {
        if (k == 0) {
            stored = in.Text();
            found = stored == wanted;
        } else if (in.TextEquals(wanted)) {
            found = true;
        }
    }
    if (!found) throw FormatError("save file holds a " + stored + ", not a " + wanted);
    return in;
}

void BinaryArchive::SkipValue(Cursor& in, int depth) {
    if (depth > kMaxDepth) throw FormatError("values nested too deeply");
    switch (static_cast<Kind>(in.Byte())) {
        case Kind::Bool:
            if (in.Byte() > 1) throw FormatError("bad flag value");
            break;
        case Kind::Int:
        case Kind::UInt:
        case Kind::Float:
            in.Skip(8);
            break;
        case Kind::String:
            in.Skip(in.TextLength());
            break;
        case Kind::None:
            break;
        case Kind::Record: {
            auto count = static_cast<std::size_t>(in.Number(4));
            // Bounds the loop before it starts: with 20 bytes left, at most 4 fields can follow.
            if (count > in.remaining() / 5) throw FormatError("bad field count");
            for (std::size_t k = 0; k < count; ++k) {
                in.Skip(in.TextLength());
                SkipValue(in, depth + 1);
            }
            break;
        }
        case Kind::List: {
            auto count = static_cast<std::size_t>(in.Number(4));
            if (count > in.remaining()) throw FormatError("bad item count");
            for (std::size_t k = 0; k < count; ++k) SkipValue(in, depth + 1);
            break;
        }
        default:
            throw FormatError("unknown value kind");
    }
}
