#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine::sdk {

// What an SDK tells about the response that filled an ad: its id, the mediation adapter that served it,
// extras (a value may be missing) and a printable text.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::map<std::string, std::optional<std::string>> extras;
    std::string text;  // empty: built from id and adapter

    // The printable form the SDK's "toString" gives.
    std::string ToString() const {
        if (!text.empty()) return text;
        return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" +
               mediationAdapterClassName + "\" }";
    }
};

}  // namespace engine::sdk
