#pragma once

#include <string>
#include <string_view>

// The saved part of an upgrade: which one it is and the level bought.
class UpgradeItemSave {
  public:
    // Tag of the record in save files.
    static constexpr std::string_view kSaveTypeName = "UpgradeItemSave";

    std::string name;  // shown name
    std::string id;    // identifier

    // The level bought.
    int currentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int value) { _currentLevel = value; }

    // The saved fields, in declaration order.
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("id", id);
        v("_currentLevel", _currentLevel);
    }

  protected:
    int _currentLevel = 0;  // level bought
};
