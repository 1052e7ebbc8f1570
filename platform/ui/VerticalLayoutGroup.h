#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace engine {

// Children stacked, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
