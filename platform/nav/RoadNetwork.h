#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/nav/RoadGraph.h"

namespace engine {

// The scene's road graph, held by one component so route lines and traffic find it.
class RoadNetwork : public Component {
  public:
    std::shared_ptr<RoadGraph> graph = std::make_shared<RoadGraph>();

    // The graph of the first road network in the loaded scenes, or nullptr.
    static std::shared_ptr<RoadGraph> Find();
};

}  // namespace engine
