#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/save/RecordFields.h"

// The byte form of the base library's save files: one value (usually a record) with its type tag.
//
// Layout, version 1 (all numbers little-endian):
//   magic      4 bytes  "BCGD"
//   version    u16      1
//   type tag   u8 count, then count texts: the stored type's name first, then the names of the record
//              types it extends, nearest first, so a file may be read back as the type or as a base
//   payload    one value
//   checksum   u32      CRC-32 of every byte before it
// A text is a u32 byte count followed by UTF-8 bytes. A value is a u8 kind followed by its body:
//   1 bool    u8 0 or 1           2 int     i64            3 uint   u64
//   4 float   f64 (floats widen)  5 string  text           6 none   (an empty optional)
//   7 record  u32 field count, then per field its name (text) and its value
//   8 list    u32 item count, then the items
// Records are written field by field with names (see platform/save/RecordFields.h for how a record lists
// them), so a reader skips fields it does not know and leaves fields the file lacks at their defaults.
// Enumerations are stored as their numbers.
//
// A record type names itself for the tag with `static constexpr std::string_view kSaveTypeName`, and
// names the record it extends with `using SaveBase = ...;`. The tag is only ever compared with the type
// being read: nothing is looked up or built from a name found in a file.
class BinaryArchive {
  public:
    // Version written into new files; readers accept this one and older.
    static constexpr std::uint16_t kVersion = 1;
    // Nesting deeper than this is taken as a damaged file.
    static constexpr int kMaxDepth = 64;

    // Thrown for bytes that are not a readable archive of the asked-for type.
    class FormatError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // The tag names of T: its own, then those of the records it extends.
    template <class T>
    static std::vector<std::string> TypeTag() {
        std::vector<std::string> names{TypeName<T>()};
        if constexpr (requires { typename T::SaveBase; }) {
            auto base = TypeTag<typename T::SaveBase>();
            names.insert(names.end(), base.begin(), base.end());
        }
        return names;
    }

    // The archive bytes of a value.
    template <class T>
    static std::vector<std::uint8_t> Encode(const T& value) {
        BinaryArchive out;
        out.WriteHeader(TypeTag<T>());
        out.WriteValue(value);
        out.WriteChecksum();
        return std::move(out.bytes_);
    }

    // The value stored in bytes, read as T. Throws FormatError when the bytes are damaged, were written by
    // a newer version, or hold a value that is neither a T nor a type derived from T.
    template <class T>
    static T Decode(const std::vector<std::uint8_t>& bytes) {
        Cursor in = OpenPayload(bytes, TypeName<T>());
        T value{};
        ReadValue(in, value, 0);
        if (in.remaining() != 0) throw FormatError("save data has trailing bytes");
        return value;
    }

    // CRC-32 (the common reflected polynomial) of a byte range.
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

  private:
    enum class Kind : std::uint8_t {
        Bool = 1,
        Int = 2,
        UInt = 3,
        Float = 4,
        String = 5,
        None = 6,
        Record = 7,
        List = 8
    };

    template <class T>
    static std::string TypeName() {
        if constexpr (requires { T::kSaveTypeName; }) {
            return std::string(T::kSaveTypeName);
        } else if constexpr (std::is_same_v<T, bool>) {
            return "bool";
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(
                requires { T::kSaveTypeName; }, "store enumerations inside a record");
            return {};
        } else if constexpr (std::is_integral_v<T>) {
            return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
        } else if constexpr (std::is_floating_point_v<T>) {
            return "float" + std::to_string(sizeof(T) * 8);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "string";
        } else if constexpr (engine::IsVector<T>::value) {
            return "list<" + TypeName<typename T::value_type>() + ">";
        } else if constexpr (engine::IsOptional<T>::value) {
            return "optional<" + TypeName<typename T::value_type>() + ">";
        } else {
            static_assert(sizeof(T) == 0, "a stored record names itself with kSaveTypeName");
        }
    }

    // Writing.
    void Byte(std::uint8_t b) { bytes_.push_back(b); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void Text(std::string_view s);
    void WriteHeader(const std::vector<std::string>& tag);
    void WriteChecksum();

    // Calls the record's field list with a visitor that writes each field.
    struct FieldWriter {
        BinaryArchive* out;
        std::uint32_t count = 0;
        bool counting = true;
        template <class F>
        void operator()(const char* name, const F& field) {
            if (counting) {
                ++count;
                return;
            }
            out->Text(name);
            out->WriteValue(field);
        }
    };

    template <class F>
    void WriteValue(const F& v) {
        if constexpr (engine::FieldRecord<F>) {
            Byte(static_cast<std::uint8_t>(Kind::Record));
            FieldWriter w{this};
            // Fields serves reading and writing alike, so it is not const; writing only reads.
            const_cast<F&>(v).Fields(w);
            U32(w.count);
            w.counting = false;
            const_cast<F&>(v).Fields(w);
        } else if constexpr (std::is_same_v<F, bool>) {
            Byte(static_cast<std::uint8_t>(Kind::Bool));
            Byte(v ? 1 : 0);
        } else if constexpr (std::is_enum_v<F>) {
            WriteValue(static_cast<std::underlying_type_t<F>>(v));
        } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
            Byte(static_cast<std::uint8_t>(Kind::Int));
            U64(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
        } else if constexpr (std::is_integral_v<F>) {
            Byte(static_cast<std::uint8_t>(Kind::UInt));
            U64(static_cast<std::uint64_t>(v));
        } else if constexpr (std::is_floating_point_v<F>) {
            Byte(static_cast<std::uint8_t>(Kind::Float));
            U64(std::bit_cast<std::uint64_t>(static_cast<double>(v)));
        } else if constexpr (std::is_same_v<F, std::string>) {
            Byte(static_cast<std::uint8_t>(Kind::String));
            Text(v);
        } else if constexpr (engine::IsVector<F>::value) {
            Byte(static_cast<std::uint8_t>(Kind::List));
            U32(static_cast<std::uint32_t>(v.size()));
            for (const auto& e : v) WriteValue(static_cast<const typename F::value_type&>(e));
        } else if constexpr (engine::IsOptional<F>::value) {
            if (v)
                WriteValue(*v);
            else
                Byte(static_cast<std::uint8_t>(Kind::None));
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be stored");
        }
    }

    // Reading goes straight into the caller's type: each value's kind is checked against the type before
    // the value is built, each count against what the remaining bytes can hold, and what is built is
    // charged to a budget in proportion to the file's size, so a hostile file cannot make the reader use
    // more memory than a small multiple of its own size.
    class Cursor {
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
        // The length of a text, checked against the remaining bytes; its bytes follow.
        std::size_t TextLength() {
            auto length = static_cast<std::size_t>(Number(4));
            Need(length);
            return length;
        }
        std::string Text() {
            std::size_t length = TextLength();
            std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
            pos_ += length;
            return s;
        }
        // Compares the next text with name without copying it, and steps over it.
        bool TextEquals(std::string_view name) {
            std::size_t length = TextLength();
            bool same = std::string_view(reinterpret_cast<const char*>(data_ + pos_), length) == name;
            pos_ += length;
            return same;
        }
        void Skip(std::size_t n) {
            Need(n);
            pos_ += n;
        }
        // Bytes built so far, against the limit set from the file's size.
        void Charge(std::size_t count, std::size_t each) {
            if (each != 0 && count > (limit_ - built_) / each)
                throw FormatError("save data describes more values than its size allows");
            built_ += count * each;
        }
        void SetLimit(std::size_t limit) { limit_ = limit; }

      private:
        void Need(std::size_t n) const {
            if (n > remaining()) throw FormatError("save data ends too early");
        }
        const std::uint8_t* data_;
        std::size_t size_;
        std::size_t pos_ = 0;
        std::size_t built_ = 0;
        std::size_t limit_ = 0;
    };

    // What may be built per byte of payload, beyond a fixed allowance. A file this library wrote needs
    // well under one byte of memory per byte of file for its lists and texts.
    static constexpr std::size_t kBuildPerByte = 16;
    static constexpr std::size_t kBuildAllowance = std::size_t{1} << 20;

    // Checks the file's frame (size, checksum, magic, version, type tag) and answers a cursor on its
    // payload.
    static Cursor OpenPayload(const std::vector<std::uint8_t>& bytes, const std::string& wanted);
    // Steps over one value of any kind without building it (fields a record does not list).
    static void SkipValue(Cursor& in, int depth);

    [[noreturn]] static void Mismatch(const char* what) {
        throw FormatError(std::string("stored value is not ") + what);
    }
    [[noreturn]] static void OutOfRange() { throw FormatError("stored number is out of range"); }

    // Reads a kind byte and checks it is the one expected.
    static void ExpectKind(Cursor& in, Kind expected, const char* what) {
        if (static_cast<Kind>(in.Byte()) != expected) Mismatch(what);
    }

    template <class Target>
    static Target ReadInt(Cursor& in) {
        const auto kind = static_cast<Kind>(in.Byte());
        if (kind != Kind::Int && kind != Kind::UInt) Mismatch("a whole number");
        const std::uint64_t raw = in.Number(8);
        if (kind == Kind::Int) {
            const auto i = static_cast<std::int64_t>(raw);
            if constexpr (std::is_signed_v<Target>) {
                if (i >= std::numeric_limits<Target>::min() && i <= std::numeric_limits<Target>::max())
                    return static_cast<Target>(i);
            } else {
                if (i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<Target>::max())
                    return static_cast<Target>(i);
            }
        } else if (raw <= static_cast<std::uint64_t>(std::numeric_limits<Target>::max())) {
            return static_cast<Target>(raw);
        }
        OutOfRange();
    }

    template <class Target>
    static Target ReadFloat(Cursor& in) {
        const auto kind = static_cast<Kind>(in.Byte());
        const std::uint64_t raw = in.Number(8);
        switch (kind) {
            case Kind::Float: {
                const double d = std::bit_cast<double>(raw);
                // NaN and the infinities were written as such; a finite number too large for the field
                // would silently turn into an infinity.
                if (std::isfinite(d) &&
                    (d > std::numeric_limits<Target>::max() || d < std::numeric_limits<Target>::lowest()))
                    OutOfRange();
                return static_cast<Target>(d);
            }
            case Kind::Int:
                return static_cast<Target>(static_cast<std::int64_t>(raw));
            case Kind::UInt:
                return static_cast<Target>(raw);
            default:
                Mismatch("a number");
        }
    }

    // Calls the record's field list with a visitor that reads the field of one name.
    struct FieldReader {
        Cursor* in;
        int depth;
        bool found = false;
        std::string_view wanted;
        template <class F>
        void operator()(const char* name, F& field) {
            if (found || wanted != name) return;
            found = true;
            try {
                ReadValue(*in, field, depth + 1);
            } catch (const FormatError& e) {
                throw FormatError(std::string("field \"") + name + "\": " + e.what());
            }
        }
    };

    template <class F>
    static void ReadValue(Cursor& in, F& v, int depth) {
        if (depth > kMaxDepth) throw FormatError("values nested too deeply");
        if constexpr (engine::FieldRecord<F>) {
            ExpectKind(in, Kind::Record, "a record");
            auto count = static_cast<std::size_t>(in.Number(4));
            // Every field takes at least five bytes (an empty name and a kind byte).
            if (count > in.remaining() / 5) throw FormatError("bad field count");
            for (std::size_t k = 0; k < count; ++k) {
                std::string name = in.Text();
                FieldReader r{&in, depth, false, name};
                v.Fields(r);
                if (!r.found) SkipValue(in, depth + 1);
            }
        } else if constexpr (std::is_same_v<F, bool>) {
            ExpectKind(in, Kind::Bool, "a flag");
            std::uint8_t b = in.Byte();
            if (b > 1) throw FormatError("bad flag value");
            v = b == 1;
        } else if constexpr (std::is_enum_v<F>) {
            v = static_cast<F>(ReadInt<std::underlying_type_t<F>>(in));
        } else if constexpr (std::is_integral_v<F>) {
            v = ReadInt<F>(in);
        } else if constexpr (std::is_floating_point_v<F>) {
            v = ReadFloat<F>(in);
        } else if constexpr (std::is_same_v<F, std::string>) {
            ExpectKind(in, Kind::String, "a text");
            v = in.Text();
        } else if constexpr (engine::IsVector<F>::value) {
            ExpectKind(in, Kind::List, "a list");
            auto count = static_cast<std::size_t>(in.Number(4));
            if (count > in.remaining()) throw FormatError("bad item count");
            using Item = typename F::value_type;
            in.Charge(count, sizeof(Item));
            F out;
            out.reserve(count);
            for (std::size_t k = 0; k < count; ++k) {
                Item e{};
                try {
                    ReadValue(in, e, depth + 1);
                } catch (const FormatError& error) {
                    throw FormatError("item " + std::to_string(k) + ": " + error.what());
                }
                out.push_back(std::move(e));
            }
            v = std::move(out);
        } else if constexpr (engine::IsOptional<F>::value) {
            // Peek at the kind: an empty optional is a lone kind byte.
            Cursor peek = in;
            if (static_cast<Kind>(peek.Byte()) == Kind::None) {
                in.Byte();
                v.reset();
            } else {
                typename F::value_type e{};
                ReadValue(in, e, depth + 1);
                v = std::move(e);
            }
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be read");
        }
    }

    std::vector<std::uint8_t> bytes_;
};
