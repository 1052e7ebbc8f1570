#pragma once

#include <string>
#include <string_view>

// An item shown through a template of its own.
class SpecialItem {
  public:
    // Tag of the record in save files.
    static constexpr std::string_view kSaveTypeName = "SpecialItem";

    std::string id;          // identifier
    std::string prefabName;  // name of the template that shows it

    // The saved fields, in declaration order.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("prefabName", prefabName);
    }
};
