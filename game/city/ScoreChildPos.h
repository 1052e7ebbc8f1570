#pragma once

#include "platform/engine/Component.h"

// One place in the stunt-title column; a title sits under it while it is shown.
class ScoreChildPos : public engine::Component {
  public:
    // A title occupies the place.
    bool isUse = false;
};
