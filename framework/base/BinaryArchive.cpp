#include "framework/base/BinaryArchive.h"

#include <array>
#include <bit>

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'B', 'C', 'G', 'D'};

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

// Reads the archive's primitives with bounds checks: any read past the end is a damaged file.
class BinaryArchive::Cursor {
  public:
    Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t remaining() const { return size_ - pos_; }
    std::uint8_t Byte() {
        Need(1);
        return data_[pos_++];
    }
    std::uint64_t Number(int bytes) {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t v = 0;
        for (int k = 0; k < bytes; ++k) v |= static_cast<std::uint64_t>(data_[pos_++]) << (8 * k);
        return v;
    }
    std::string Text() {
        std::size_t length = static_cast<std::size_t>(Number(4));
        Need(length);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return s;
    }

  private:
    void Need(std::size_t n) const {
        if (n > remaining()) throw FormatError("save data ends too early");
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::uint32_t BinaryArchive::Crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void BinaryArchive::U16(std::uint16_t v) {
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

BinaryArchive::Node BinaryArchive::Parse(const std::vector<std::uint8_t>& bytes, const std::string& wanted) {
    if (bytes.size() < kMagic.size() + 2 + 1 + 4) throw FormatError("save data is too short");
    std::size_t bodySize = bytes.size() - 4;
    Cursor tail(bytes.data() + bodySize, 4);
    if (static_cast<std::uint32_t>(tail.Number(4)) != Crc32(bytes.data(), bodySize))
        throw FormatError("save data is damaged (checksum mismatch)");

    Cursor in(bytes.data(), bodySize);
    for (std::uint8_t m : kMagic)
        if (in.Byte() != m) throw FormatError("not a save file");
    auto version = static_cast<std::uint16_t>(in.Number(2));
    if (version == 0 || version > kVersion)
        throw FormatError("save file version " + std::to_string(version) + " is not supported");
    int names = in.Byte();
    bool found = false;
    std::string stored;
    for (int k = 0; k < names; ++k) {
        std::string name = in.Text();
        if (k == 0) stored = name;
        if (name == wanted) found = true;
    }
    if (!found) throw FormatError("save file holds a " + stored + ", not a " + wanted);
    Node root = ParseValue(in, 0);
    if (in.remaining() != 0) throw FormatError("save data has trailing bytes");
    return root;
}

BinaryArchive::Node BinaryArchive::ParseValue(Cursor& in, int depth) {
    if (depth > kMaxDepth) throw FormatError("values nested too deeply");
    Node n;
    n.kind = static_cast<Kind>(in.Byte());
    switch (n.kind) {
        case Kind::Bool: {
            std::uint8_t b = in.Byte();
            if (b > 1) throw FormatError("bad flag value");
            n.b = b == 1;
            break;
        }
        case Kind::Int:
            n.i = static_cast<std::int64_t>(in.Number(8));
            break;
        case Kind::UInt:
            n.u = in.Number(8);
            break;
        case Kind::Float:
            n.f = std::bit_cast<double>(in.Number(8));
            break;
        case Kind::String:
            n.s = in.Text();
            break;
        case Kind::None:
            break;
        case Kind::Record: {
            auto count = static_cast<std::size_t>(in.Number(4));
            // Every field takes at least five bytes, so a count beyond that is damage, not a big record.
            if (count > in.remaining() / 5) throw FormatError("bad field count");
            n.fields.reserve(count);
            for (std::size_t k = 0; k < count; ++k) {
                std::string name = in.Text();
                n.fields.emplace_back(std::move(name), ParseValue(in, depth + 1));
            }
            break;
        }
        case Kind::List: {
            auto count = static_cast<std::size_t>(in.Number(4));
            if (count > in.remaining()) throw FormatError("bad item count");
            n.items.reserve(count);
            for (std::size_t k = 0; k < count; ++k) n.items.push_back(ParseValue(in, depth + 1));
            break;
        }
        default:
            throw FormatError("unknown value kind");
    }
    return n;
}
