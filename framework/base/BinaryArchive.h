#pragma once

#include <bit>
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
        Node root = Parse(bytes, TypeName<T>());
        T value{};
        Assign(root, value, 0);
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

    // A value as read, before it is assigned into the caller's type.
    struct Node {
        Kind kind = Kind::None;
        bool b = false;
        std::int64_t i = 0;
        std::uint64_t u = 0;
        double f = 0;
        std::string s;
        std::vector<std::pair<std::string, Node>> fields;  // records
        std::vector<Node> items;                           // lists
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

    // Reading: the whole file is checked and parsed before anything is assigned.
    static Node Parse(const std::vector<std::uint8_t>& bytes, const std::string& wanted);

    struct FieldReader {
        const Node* record;
        int depth;
        template <class F>
        void operator()(const char* name, F& field) {
            for (const auto& [key, node] : record->fields)
                if (key == name) {
                    Assign(node, field, depth + 1);
                    return;
                }
        }
    };

    [[noreturn]] static void Mismatch(const char* what) {
        throw FormatError(std::string("stored value is not ") + what);
    }

    template <class Target>
    static Target CheckedInt(const Node& n) {
        if (n.kind == Kind::Int) {
            if constexpr (std::is_signed_v<Target>) {
                if (n.i >= std::numeric_limits<Target>::min() && n.i <= std::numeric_limits<Target>::max())
                    return static_cast<Target>(n.i);
            } else {
                if (n.i >= 0 && static_cast<std::uint64_t>(n.i) <= std::numeric_limits<Target>::max())
                    return static_cast<Target>(n.i);
            }
        } else if (n.kind == Kind::UInt) {
            if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<Target>::max()))
                return static_cast<Target>(n.u);
        } else {
            Mismatch("a whole number");
        }
        throw FormatError("stored number is out of range");
    }

    template <class F>
    static void Assign(const Node& n, F& v, int depth) {
        if (depth > kMaxDepth) throw FormatError("values nested too deeply");
        if constexpr (engine::FieldRecord<F>) {
            if (n.kind != Kind::Record) Mismatch("a record");
            FieldReader r{&n, depth};
            v.Fields(r);
        } else if constexpr (std::is_same_v<F, bool>) {
            if (n.kind != Kind::Bool) Mismatch("a flag");
            v = n.b;
        } else if constexpr (std::is_enum_v<F>) {
            v = static_cast<F>(CheckedInt<std::underlying_type_t<F>>(n));
        } else if constexpr (std::is_integral_v<F>) {
            v = CheckedInt<F>(n);
        } else if constexpr (std::is_floating_point_v<F>) {
            if (n.kind == Kind::Float)
                v = static_cast<F>(n.f);
            else if (n.kind == Kind::Int)
                v = static_cast<F>(n.i);
            else if (n.kind == Kind::UInt)
                v = static_cast<F>(n.u);
            else
                Mismatch("a number");
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (n.kind != Kind::String) Mismatch("a text");
            v = n.s;
        } else if constexpr (engine::IsVector<F>::value) {
            if (n.kind != Kind::List) Mismatch("a list");
            F out;
            out.reserve(n.items.size());
            for (const Node& item : n.items) {
                typename F::value_type e{};
                Assign(item, e, depth + 1);
                out.push_back(std::move(e));
            }
            v = std::move(out);
        } else if constexpr (engine::IsOptional<F>::value) {
            if (n.kind == Kind::None) {
                v.reset();
            } else {
                typename F::value_type e{};
                Assign(n, e, depth + 1);
                v = std::move(e);
            }
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be read");
        }
    }

    class Cursor;
    static Node ParseValue(Cursor& in, int depth);

    std::vector<std::uint8_t> bytes_;
};
