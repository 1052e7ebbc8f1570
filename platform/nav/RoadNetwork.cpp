/*
 * Looks up the current engine's road graph, giving nullptr when there is no engine or network.
 */
#include "platform/nav/RoadNetwork.h"

#include "platform/engine/Engine.h"

namespace engine {

std::shared_ptr<RoadGraph> RoadNetwork::Find() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    RoadNetwork* net = e->FindObjectOfType<RoadNetwork>();
    return net ? net->graph : nullptr;
}

}  // namespace engine
