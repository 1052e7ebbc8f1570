/*
 * Keeps a polyline from this object to a destination by asking the road graph for a route at
 * intervals. Draw starts the cycle, Update times it, Redraw rebuilds the points and Publish passes
 * them on; Stop and disabling clear them.
 */
#include "platform/nav/RouteLineDrawer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/render/LineRenderer.h"

namespace engine {

void RouteLineDrawer::SetDestination(Transform* destination) {
    destination_ = destination ? &destination->gameObject() : nullptr;
}

Transform* RouteLineDrawer::destination() const {
    GameObject* go = destination_.get();
    return go ? &go->transform() : nullptr;
}

void RouteLineDrawer::Draw() {
    drawing_ = true;
    sinceRedraw_ = 0;
    Redraw();
}

void RouteLineDrawer::Stop() {
    drawing_ = false;
    points_.clear();
    Publish();
}

void RouteLineDrawer::Publish() {
    if (LineRenderer* line = gameObject().GetComponent<LineRenderer>()) {
        line->SetUseWorldSpace(true);
        line->SetPositions(points_);
    }
}

void RouteLineDrawer::OnDisable() {
    Stop();
}

void RouteLineDrawer::Update() {
    if (!drawing_) return;
    sinceRedraw_ += Time::deltaTime();
    // Game time: the line stands still while the game is paused.
    if (sinceRedraw_ + 1e-5f >= kRedrawInterval) {
        // Left-over time is dropped, so after a long frame, say 0.35 s, one redraw runs and not
        // three.
        sinceRedraw_ = 0;
        Redraw();
    }
}

void RouteLineDrawer::Redraw() {
    ++redraws_;
    points_.clear();
    Transform* dest = destination();
    if (!graph) graph = RoadNetwork::Find();
    if (!dest || !graph) {
        // Publishing the empty list takes an outdated line off the renderer.
        Publish();
        return;
    }
    points_ = graph->FindRoute(transform().position(), dest->position());
    for (Vector3& p : points_) p.y += lineHeight;
    Publish();
}

}  // namespace engine
