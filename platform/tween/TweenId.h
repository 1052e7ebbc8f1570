#pragma once

#include <concepts>
#include <string>
#include <variant>

namespace engine {

// A tag put on tweens so a group of them can be completed or killed together: a number or a text.
class TweenId {
  public:
    // No id.
    TweenId() = default;
    // An id by number (an object's instance id, say) or by text.
    template <std::integral T>
    TweenId(T n) : value_(static_cast<long long>(n)) {}
    TweenId(std::string s) : value_(std::move(s)) {}
    TweenId(const char* s) : value_(std::string(s)) {}

    // True when no id was given.
    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    // Ids match when kind and value match.
    bool operator==(const TweenId&) const = default;

  private:
    std::variant<std::monostate, long long, std::string> value_;
};

}  // namespace engine
