#include "framework/base/StringExtend.h"

#include <regex>

std::string StringExtend::RegexToId(const std::string& value) {
    if (value.empty()) return {};
    static const std::regex innerCapital("\\B[A-Z]");
    std::string id = std::regex_replace(value, innerCapital, "_$&");
    // Lower-casing is the invariant one (ASCII letters only), so it never yields a dotless i the way a
    // Turkish locale would; non-ASCII bytes are left as they are.
    for (char& c : id) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ' || c == '-') c = '_';
    }
    return id;
}
