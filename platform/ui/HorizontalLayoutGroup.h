#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace engine {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    // A row.
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
