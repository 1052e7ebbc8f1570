#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// How a record tells the save store its fields. A record lists them, by name and in declaration order, in
// one member template that the store calls with a visitor:
//
//     struct CollectItemData {
//         int id = 0;
//         int time = 0;
//         template <class Visitor>
//         void Fields(Visitor& v) {
//             v("id", id);
//             v("time", time);
//         }
//     };
//
// A derived record lists its base's fields first (`Base::Fields(v);`), as they come first in memory.
// A field may be a bool, an integer, a float or double, an enumeration (stored as its number), a string,
// another record, a std::optional or a std::vector of any of these. Records stored in lists and optionals
// must be default-constructible: reading builds each one from its defaults before filling it in.
namespace engine {

// A visitor that does nothing, to test whether a type lists its fields.
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

// A type with a Fields(visitor) member.
template <class T>
concept FieldRecord = requires(T& record, FieldProbe& probe) {
    record.Fields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

}  // namespace engine
