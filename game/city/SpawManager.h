#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// The city's spawn points: one car spawn point per garage entrance, and the places of the current word's
// letters.
class SpawManager : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> garaPos;  // by the stored "Gara"
    std::vector<engine::Handle<engine::GameObject>> wordPos;  // the letters' places
};
