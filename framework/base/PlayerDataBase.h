#pragma once

#include <string>
#include <string_view>

// Who the player is, as the base library stores it.
class PlayerDataBase {
  public:
    // Tag of the record in save files.
    static constexpr std::string_view kSaveTypeName = "PlayerDataBase";

    std::string id;           // player identifier
    std::string name;         // shown name
    std::string countryCode;  // country of the player

    // The saved fields, in declaration order.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("countryCode", countryCode);
    }
};
