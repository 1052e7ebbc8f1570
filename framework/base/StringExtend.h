#pragma once

#include <string>

// Identifier forms of names.
class StringExtend {
  public:
    // Lower-case identifier of a name: an underscore before each capital inside a word, then spaces and
    // hyphens as underscores ("MyItem-Name 2" gives "my_item_name_2").
    static std::string RegexToId(const std::string& value);
};
