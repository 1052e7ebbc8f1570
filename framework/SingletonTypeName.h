#pragma once

#include <concepts>
#include <string>
#include <string_view>

// The names a singleton base gives the scene object it creates, read from the type itself. A singleton type
// declares its namespace-qualified name once:
//
//     static constexpr std::string_view kQualifiedTypeName = "Korvath::Base::Firebase::FirebaseManager";
//
// and the short name is the part after the last "::". A type that cannot carry the member (one we do not
// own) specialises this template instead.
template <class T>
struct SingletonTypeName {
    static_assert(
        requires {
            { T::kQualifiedTypeName } -> std::convertible_to<std::string_view>;
        },
        "a singleton type declares static constexpr std::string_view kQualifiedTypeName");

    // The name with its namespaces, e.g. "Korvath::Base::Firebase::FirebaseManager".
    static constexpr std::string_view qualified = T::kQualifiedTypeName;
    // The name without namespaces, e.g. "FirebaseManager".
    static constexpr std::string_view shortName = [] {
        const auto cut = qualified.rfind("::");
        return cut == std::string_view::npos ? qualified : qualified.substr(cut + 2);
    }();
};
