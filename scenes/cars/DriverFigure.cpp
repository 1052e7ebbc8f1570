/*
 * Builds a block-shaped driver out of boxes: a bare body, a separate head and, for each wardrobe
 * kind, a list of pieces in id order. BuildInto makes the pieces as children of the given root and
 * collects their pointers in Parts. Shirts, trousers and suits reuse the Torso and Legs shapes of
 * the body, only a little thicker, so they enclose it. Template wraps BuildInto in a prefab and
 * hands each finished figure to an optional decorator.
 */
#include "scenes/cars/DriverFigure.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/shapes/MeshBuilder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A spread of distinct colours: piece n of a kind takes hue step n.
Color Hue(int n, float saturation, float value) {
    // Each step moves 0.618 of the way round the colour circle, so neighbouring numbers land far
    // apart. n = 0 gives h = 0, a red; n = 1 gives h = 3.708, so sector 3 with f = 0.708, a blue.
    const float h = std::fmod(n * 0.618034f, 1.0f) * 6;
    const int i = static_cast<int>(h);
    const float f = h - i, p = value * (1 - saturation), q = value * (1 - saturation * f),
                t = value * (1 - saturation * (1 - f));
    switch (i % 6) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

GameObject* Piece(GameObject& parent, const std::string& name, const MeshBuilder& shape, const Color& c,
                  bool hidden = true) {
    GameObject* go = parent.engine().CreateGameObject(name, &parent.transform());
    auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
    r->SetSharedMesh(shape.Build(name));
    auto m = std::make_shared<engine::Material>(name, "Lit");
    m->SetColor(c);
    r->SetSharedMaterial(m);
    if (hidden) go->SetActive(false);
    return go;
}

// The figure's measurements.
constexpr float kHip = 0.9f, kShoulder = 1.45f, kHeadY = 1.62f;

// With grow at 0 each leg runs from 0.1 to 0.9 high, leaving the lowest 0.1 for the shoes. grow
// widens x and z only; at 0.03 the inner faces are still 0.01 from the middle, so the legs stay
// apart.
MeshBuilder Legs(float grow) {
    MeshBuilder m;
    for (float side : {-1.0f, 1.0f})
        m.AddBox({side * 0.11f, kHip / 2 + 0.05f, 0}, {0.17f + grow, kHip - 0.1f, 0.2f + grow});
    return m;
}
MeshBuilder Torso(float grow) {
    MeshBuilder m;
    m.AddBox({0, (kHip + kShoulder) / 2, 0}, {0.44f + grow, kShoulder - kHip, 0.24f + grow});
    for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.29f, 1.15f, 0}, {0.12f + grow, 0.55f, 0.14f + grow});
    return m;
}

}  // namespace

DriverFigure::Parts DriverFigure::BuildInto(engine::GameObject& root) {
    Parts p;
    p.root = &root;
    const Color skin{0.87f, 0.68f, 0.55f};
    MeshBuilder body = Torso(0);
    {
        MeshBuilder legs = Legs(0);
        // One mesh for the bare body: torso, arms, legs and its own head. A full set takes the whole bare
        // body's place and shows the separate head above it.
        MeshBuilder all;
        for (int pass = 0; pass < 2; ++pass) {
            const MeshBuilder& src = pass ? legs : body;
            const auto& v = src.vertices();
            // Vertices come four to a quad, so each group is added again as one quad; the k + 3
            // test leaves out an incomplete last group.
            for (std::size_t k = 0; k + 3 < v.size(); k += 4) all.AddQuad(v[k], v[k + 1], v[k + 2], v[k + 3]);
        }
        all.AddBox({0, kHeadY, 0}, {0.24f, 0.28f, 0.26f});
        // The one piece made visible, so a figure with nothing put on still shows.
        p.body = Piece(root, "Body", all, skin, false);
    }
    MeshBuilder head;
    head.AddBox({0, kHeadY, 0}, {0.24f, 0.28f, 0.26f});
    p.head = Piece(root, "Head", head, skin);
    // The body and head share one skin material, as a skin change retextures both.
    p.head->GetComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(
        p.body->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial());

    for (int n = 0; n < kHair; ++n) {
        MeshBuilder m;
        // height has five values and back has four, so shapes would first repeat at style 20, past
        // the 16 made here. The box rests on the head's top at 1.76 and reaches 1.89 at most,
        // inside kTallest. Shifting it by -back / 2 keeps its front at 0.14 while the back grows.
        const float height = 0.05f + 0.02f * (n % 5), back = 0.02f + 0.03f * (n % 4);
        m.AddBox({0, kHeadY + 0.14f + height / 2, -back / 2}, {0.26f, height, 0.28f + back});
        p.hair.push_back(Piece(root, "Hair" + std::to_string(n), m, Hue(n, 0.5f, 0.45f)));
    }
    for (int n = 0; n < kGlasses; ++n) {
        MeshBuilder m;
        m.AddBox({0, kHeadY + 0.03f, 0.14f}, {0.24f, 0.05f + 0.01f * (n % 3), 0.02f});
        p.glasses.push_back(Piece(root, "Glasses" + std::to_string(n), m, Hue(n + 3, 0.6f, 0.25f)));
    }
    for (int n = 0; n < kMasks; ++n) {
        MeshBuilder m;
        // The mask's front is at 0.145 and the glasses' at 0.15, so glasses stay in front where
        // the two overlap.
        m.AddBox({0, kHeadY - 0.06f + 0.01f * (n % 4), 0.135f}, {0.25f, 0.12f + 0.02f * (n % 3), 0.02f});
        p.mask.push_back(Piece(root, "Mask" + std::to_string(n), m, Hue(n + 7, 0.7f, 0.8f)));
    }
    for (int n = 0; n < kShirts; ++n)
        p.shirt.push_back(Piece(root, "Shirt" + std::to_string(n), Torso(0.02f), Hue(n, 0.65f, 0.85f)));
    for (int n = 0; n < kPants; ++n)
        p.pants.push_back(Piece(root, "Pants" + std::to_string(n), Legs(0.02f), Hue(n + 11, 0.5f, 0.5f)));
    for (int n = 0; n < kSets; ++n) {
        // A set covers shirt and trousers: one suit of both.
        MeshBuilder suit = Torso(0.03f);
        MeshBuilder legs = Legs(0.03f);
        const auto& v = legs.vertices();
        for (std::size_t k = 0; k + 3 < v.size(); k += 4) suit.AddQuad(v[k], v[k + 1], v[k + 2], v[k + 3]);
        p.set.push_back(Piece(root, "Set" + std::to_string(n), suit, Hue(n + 17, 0.55f, 0.6f)));
    }
    for (int n = 0; n < kShoes; ++n) {
        MeshBuilder m;
        for (float side : {-1.0f, 1.0f}) m.AddBox({side * 0.11f, 0.05f, 0.04f}, {0.16f, 0.1f, 0.3f});
        p.shoes.push_back(Piece(root, "Shoes" + std::to_string(n), m, Hue(n + 5, 0.6f, 0.7f)));
    }

    auto controller = std::make_shared<engine::AnimatorController>("Driver");
    controller->AddState({"Idle1", 3, true, 1});
    controller->AddState({"Walk3", 1, true, 1});
    controller->AddState({"Idle1ShakeHand", 2.5f, false, 1});
    controller->AddState({"Gangnam Style", 4, true, 1});
    p.animator = root.AddComponent<engine::Animator>();
    p.animator->SetController(controller);
    return p;
}

engine::Prefab DriverFigure::Template(Decorator decorate) {
    // decorate is captured by value, as the prefab may build figures after this call has returned.
    // An empty one is skipped, because calling an empty std::function throws.
    return engine::Prefab("Driver", [decorate](engine::GameObject& root) {
        Parts parts = BuildInto(root);
        if (decorate) decorate(root, parts);
    });
}
