/*
 * Turns the numbers of a LevelDesign into scene objects. Template makes a prefab whose build step
 * computes the design and passes it to Build, which creates the markers and triggers and collects
 * them in a LevelParts. The decorator then receives those parts, and only afterwards are the time
 * trial's later stages hidden. ByResourceName reaches the same path from a catalogue name.
 */
#include "scenes/levels/LevelTemplates.h"

#include <memory>
#include <string>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/levels/LevelDesigns.h"
#include "scenes/shapes/ShapeBuilder.h"

using engine::GameObject;
using engine::Vector3;

namespace {

const engine::Color kStart{0.2f, 0.8f, 0.3f, 1};
const engine::Color kFinish{1.0f, 0.85f, 0.1f, 1};
const engine::Color kCheck{0.1f, 0.6f, 1.0f, 1};
const engine::Color kGate{1.0f, 0.4f, 0.1f, 1};

// The box is centred on the object, so callers raise the centre by half the height to rest it on
// the ground.
GameObject* Trigger(ShapeBuilder& shapes, const std::string& name, engine::Transform* parent,
                    const Vector3& centre, const Vector3& size) {
    GameObject* go = shapes.Empty(name, parent, centre);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go;
}

void Build(GameObject& root, const LevelDesign& d, const LevelTemplates::Decorator& decorate) {
    ShapeBuilder shapes(root.engine());
    engine::Transform* t = &root.transform();
    LevelParts parts;
    parts.design = d;
    parts.root = &root;

    GameObject* start = shapes.Empty("StartPos", t, d.start + Vector3(0, 0.1f, 0));
    start->transform().SetRotation(engine::Quaternion::Euler(0, d.startYaw, 0));
    // A child of StartPos, so it turns with startYaw and lies 2.5 m ahead of the car's start
    // whichever way the level faces.
    shapes.Quad("StartLine", &start->transform(), {0, 0.02f, 2.5f}, 8, 0.6f, 0,
                shapes.Material("Start", kStart));
    parts.startPos = &start->transform();

    // Without an end, as in the bank chase, parts.end stays null and the decorator must allow for
    // that.
    if (d.hasEnd) {
        // The ramp design already gives the centre of its box, whereas the other kinds give a
        // ground point: with a height of 6, their centre rises by 3.
        const Vector3 centre = d.kind == LevelKind::MegaRamp ? d.end : d.end + Vector3(0, d.endSize.y / 2, 0);
        GameObject* end = Trigger(shapes, "EndPos", t, centre, d.endSize);
        // Subtracting centre.y undoes the trigger's height, which puts the mark 0.03 above the
        // root's ground level for both kinds of centre.
        shapes.Quad("FinishMark", &end->transform(), {0, -centre.y + 0.03f, 0}, d.endSize.x * 0.8f, 1.2f, 0,
                    shapes.Material("Finish", kFinish));
        parts.end = end;
    }
    for (std::size_t k = 0; k < d.checkpoints.size(); ++k) {
        GameObject* cp = Trigger(shapes, "ShipPos" + std::to_string(k), t,
                                 d.checkpoints[k] + Vector3(0, 3, 0), {12, 6, 12});
        shapes.Box("Ring", &cp->transform(), {0, 1, 0}, {6, 0.3f, 6}, shapes.Material("Check", kCheck));
        parts.checkpoints.push_back(cp);
    }
    for (std::size_t k = 0; k < d.gates.size(); ++k) {
        GameObject* gate =
            Trigger(shapes, "Gate" + std::to_string(k), t, d.gates[k] + Vector3(0, 2, 0), {4, 4, 4});
        // The posts hang on their own child so they can be hidden while the gate's trigger stays
        // active.
        GameObject* marker = shapes.Empty("Marker", &gate->transform());
        for (float side : {-2.2f, 2.2f})
            shapes.Box("Post", &marker->transform(), {side, -0.8f, 0}, {0.3f, 2.4f, 0.3f},
                       shapes.Material("Gate", kGate));
        parts.gates.push_back(gate);
        parts.gateMarkers.push_back(marker);
    }
    for (std::size_t k = 0; k < d.police.size(); ++k) {
        GameObject* spot =
            shapes.Empty("SpawnAICar" + std::to_string(k), t, d.police[k] + Vector3(0, 0.1f, 0));
        spot->transform().SetRotation(engine::Quaternion::Euler(0, d.policeYaw, 0));
        parts.police.push_back(&spot->transform());
    }
    if (d.kind == LevelKind::MegaRamp || d.kind == LevelKind::ZigZag) {
        GameObject* intro = shapes.Empty("Timeline", t);
        auto* director = intro->AddComponent<engine::PlayableDirector>();
        auto asset = std::make_shared<engine::TimelineAsset>("LevelIntro", LevelTemplates::kIntroSeconds);
        asset->AddSignal(LevelTemplates::kIntroSeconds, LevelTemplates::kIntroDone);
        director->SetPlayableAsset(asset);
        // The intro waits until something plays the director; its signal comes at the very end of
        // the timeline.
        director->SetPlayOnAwake(false);
        parts.timeline = director;
        parts.signals = intro->AddComponent<engine::SignalReceiver>();
    }
    // Runs while every checkpoint and the end are still active. The time-trial hiding below comes
    // later and overrides any active state the decorator gave those objects.
    if (decorate) decorate(root, parts);
    // The time trial shows one checkpoint at a time, and its end point after the last.
    if (d.kind == LevelKind::Rada) {
        for (std::size_t k = 1; k < parts.checkpoints.size(); ++k) parts.checkpoints[k]->SetActive(false);
        // With no checkpoints there would be no last one to reveal the end, so it then stays
        // active.
        if (parts.end && !parts.checkpoints.empty()) parts.end->SetActive(false);
    }
}

}  // namespace

engine::Prefab LevelTemplates::Template(LevelKind kind, int index, Decorator decorate) {
    const std::string name = LevelDesigns::ResourceName(kind, index);
    // Captures by value, so the prefab can outlive this call, and the design is computed afresh
    // for each build. The index must be below LevelDesigns::Count(kind), as most kinds use it to
    // read a table.
    return engine::Prefab(name, [kind, index, decorate](GameObject& root) {
        Build(root, LevelDesigns::Design(kind, index), decorate);
    });
}

engine::Prefab LevelTemplates::ByResourceName(const std::string& name, Decorator decorate) {
    LevelKind kind;
    int index = 0;
    // Parse sets kind only on success, so kind must not be read before this check passes.
    if (!LevelDesigns::Parse(name, kind, index)) return {};
    return Template(kind, index, std::move(decorate));
}
