#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace engine {

// Children stacked, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    // A column.
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
