#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/DashboardButton.h"

// Checks of a shown screen as a player sees it, shared by the suites that can bring the screens up.
namespace screen_checks {

// Whether a button shows what it is: a text or a picture on it, not only a blank face.
inline bool SaysWhatItIs(const engine::GameObject& button) {
    for (auto* label : button.GetComponentsInChildren<engine::RichTextLabel>())
        if (label->enabled() && !label->text().empty() && label->EffectiveAlpha() > 0.01f) return true;
    for (auto* image : button.GetComponentsInChildren<engine::Image>())
        if (image->enabled() && image->sprite() && image->EffectiveAlpha() > 0.01f) return true;
    return false;
}

// What a player would see wrong on a screen: a picture or text left where an unplaced object lands (a
// 100 x 100 box at its parent's centre), a text too long for its box, which runs out of it, and a shown
// button with nothing on it.
inline std::vector<std::string> Misplaced(const engine::GameObject& screen) {
    std::vector<std::string> out;
    for (engine::RectTransform* rect : screen.GetComponentsInChildren<engine::RectTransform>()) {
        engine::GameObject& go = rect->gameObject();
        auto* image = go.GetComponent<engine::Image>();
        auto* label = go.GetComponent<engine::RichTextLabel>();
        const bool drawn = (image && image->enabled() && image->EffectiveAlpha() > 0.01f) ||
                           (label && label->enabled() && !label->text().empty());
        if (!drawn) continue;
        const bool unplaced = rect->anchorMin() == engine::Vector2(0.5f, 0.5f) &&
                              rect->anchorMax() == engine::Vector2(0.5f, 0.5f) &&
                              rect->sizeDelta() == engine::Vector2(100, 100) &&
                              rect->anchoredPosition() == engine::Vector2(0, 0);
        if (unplaced) out.push_back(go.name() + " (unplaced)");
        if (image && (go.GetComponent<engine::Button>() || go.GetComponent<engine::DashboardButton>()) &&
            !SaysWhatItIs(go))
            out.push_back(go.name() + " (a blank button)");
        if (!label || label->text().empty()) continue;
        // Lines the text wraps to in its width, at the label's own estimate of its size.
        const engine::Rect box = rect->rect();
        const float lines = box.width > 0 ? std::ceil(label->preferredWidth() / box.width) : 1e9f;
        if (lines * label->preferredHeight() > box.height * 1.05f)
            out.push_back(go.name() + " (its text runs out of its box)");
    }
    return out;
}

// A part's rectangle on the screen, in pixels (y up).
inline engine::Rect OnScreen(const engine::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// The area two rectangles share (0 when they only touch or lie apart).
inline float SharedArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0;
}

// One graphic the UI draws this frame, in the order it is drawn (later ones over earlier ones).
struct Drawn {
    engine::Graphic* graphic;
    engine::Rect rect;
};

// Every graphic of the screen-space canvases a player sees now, bottom first: shown, on an active canvas,
// not faded out by its canvas groups.
inline std::vector<Drawn> DrawnGraphics(const engine::Engine& engine) {
    struct Entry {
        engine::Graphic* graphic;
        int sort, order;
    };
    std::vector<Entry> all;
    int order = 0;
    engine.VisitObjects(false, [&](engine::GameObject& go) {
        ++order;
        for (engine::Graphic* g : go.GetComponents<engine::Graphic>()) {
            if (!g->isActiveAndEnabled() || g->EffectiveAlpha() <= 0.01f) continue;
            engine::Canvas* canvas = g->canvas();
            if (!canvas || !canvas->isActiveAndEnabled()) continue;
            if (canvas->rootCanvas()->renderMode() == engine::RenderMode::WorldSpace) continue;
            if (auto* label = dynamic_cast<engine::RichTextLabel*>(g); label && label->text().empty())
                continue;
            all.push_back({g, canvas->EffectiveSortingOrder(), order});
        }
        return true;
    });
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.sort != b.sort ? a.sort < b.sort : a.order < b.order;
    });
    std::vector<Drawn> out;
    for (const Entry& e : all)
        if (auto* rect = e.graphic->gameObject().GetComponent<engine::RectTransform>())
            out.push_back({e.graphic, OnScreen(*rect)});
    return out;
}

// The colour an image puts on the screen where it is opaque: its tint times its picture's mean colour.
// Unknown for a picture without pixels (the painter shades those by name).
inline std::optional<engine::Color> DrawnColour(const engine::Image& image) {
    engine::Color c = image.color();
    if (const engine::SpriteRef& sprite = image.sprite()) {
        const auto& texture = sprite->texture();
        if (!texture || texture->GetPixels32().empty()) return std::nullopt;
        double r = 0, g = 0, b = 0;
        for (const engine::Color32& p : texture->GetPixels32()) r += p.r, g += p.g, b += p.b;
        const double n = 255.0 * static_cast<double>(texture->GetPixels32().size());
        c.r *= static_cast<float>(r / n), c.g *= static_cast<float>(g / n), c.b *= static_cast<float>(b / n);
    }
    return c;
}

// Relative luminance of a colour as screens show it.
inline float Luminance(const engine::Color& c) {
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How far apart two colours read: 1 for the same, 21 for black on white.
inline float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The opaque picture drawn last under the middle of the graphic at index i of the drawn list, if any.
inline const engine::Image* PictureUnder(const std::vector<Drawn>& drawn, std::size_t i) {
    const engine::Vector2 at = drawn[i].rect.center();
    for (std::size_t j = i; j-- > 0;) {
        auto* image = dynamic_cast<engine::Image*>(drawn[j].graphic);
        if (image && image->EffectiveAlpha() >= 0.6f && drawn[j].rect.Contains(at)) return image;
    }
    return nullptr;
}

// Large enough to read as a box of its own rather than a bar, a line or a thin mark: a twenty-fifth of the
// screen's height both ways (the HUD's smallest read-outs and icons are larger).
inline bool IsBox(const engine::Rect& r) {
    const float side = engine::Screen::height() * 0.04f;
    return r.width >= side && r.height >= side;
}

// What a player would see wrong with what the whole UI draws: a large picture that is only a blank white
// box (no picture of its own and nothing written on it), and a caption that hardly stands out from the
// picture it is written on (a contrast below 3 : 1, the least for large text).
inline std::vector<std::string> Unreadable(const engine::Engine& engine) {
    std::vector<std::string> out;
    const std::vector<Drawn> drawn = DrawnGraphics(engine);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const engine::GameObject& go = drawn[i].graphic->gameObject();
        if (auto* image = dynamic_cast<engine::Image*>(drawn[i].graphic)) {
            const std::optional<engine::Color> c = DrawnColour(*image);
            if (!c || c->r < 0.9f || c->g < 0.9f || c->b < 0.9f || image->EffectiveAlpha() < 0.5f) continue;
            if (image->type() == engine::Image::Type::Filled && image->fillAmount() < 0.01f)
                continue;  // drawn empty
            if (!IsBox(drawn[i].rect)) continue;
            const bool written = std::any_of(drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, drawn.end(),
                                             [&](const Drawn& d) {
                                                 return dynamic_cast<engine::RichTextLabel*>(d.graphic) &&
                                                        drawn[i].rect.Contains(d.rect.center());
                                             });
            if (!written) out.push_back(go.name() + " (a blank white box)");
            continue;
        }
        auto* label = dynamic_cast<engine::RichTextLabel*>(drawn[i].graphic);
        if (!label) continue;
        const engine::Image* under = PictureUnder(drawn, i);
        if (!under) continue;
        const std::optional<engine::Color> ground = DrawnColour(*under);
        if (ground && Contrast(label->color(), *ground) < 3)
            out.push_back(go.name() + " (its caption does not stand out from " + under->gameObject().name() +
                          ")");
    }
    return out;
}

// Whether the object is one a player taps: a button, or a dashboard button of the car.
inline bool Tappable(const engine::GameObject& go) {
    return go.GetComponent<engine::Button>() || go.GetComponent<engine::DashboardButton>();
}

// The tappable object a tap at the point reaches first: the nearest one from the topmost graphic up; or the
// topmost graphic itself when no tappable holds it.
inline engine::GameObject* TopTaker(engine::Vector2 at) {
    engine::GameObject* top = engine::EventSystem::current()->RaycastTop(at);
    for (engine::GameObject* go = top; go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        if (Tappable(*go)) return go;
    return top;
}

inline bool Within(const engine::GameObject& inner, const engine::GameObject& outer) {
    for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
        if (t == &outer.transform()) return true;
    return false;
}

// Whether the object is the placeholder of an ad view the SDK stand-ins show (it floats over the game).
inline bool AdView(const engine::GameObject& go) {
    const engine::Transform* parent = go.transform().parent();
    return parent && parent->gameObject().name() == "AdStandInViews";
}

// Pairs of tappable buttons shown at once anywhere on the screen that lie over one another, so a finger
// meant for one may meet the other, and buttons an ad view stands over. A button under a veil that takes
// the taps is not shown to the finger.
inline std::vector<std::string> OverlappingButtons(const engine::Engine& engine) {
    std::vector<std::pair<engine::GameObject*, engine::Rect>> shown, ads;
    for (const Drawn& d : DrawnGraphics(engine)) {
        engine::GameObject& go = d.graphic->gameObject();
        if (AdView(go)) ads.emplace_back(&go, d.rect);
        if (!Tappable(go) || !d.graphic->raycastTarget() || !engine::CanvasGroup::AllowsRaycasts(go))
            continue;
        engine::GameObject* taker = TopTaker(d.rect.center());
        if (taker && !Tappable(*taker) && !Within(*taker, go)) continue;  // veiled
        shown.emplace_back(&go, d.rect);
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (Within(*shown[i].first, *shown[j].first) || Within(*shown[j].first, *shown[i].first))
                continue;
            if (SharedArea(shown[i].second, shown[j].second) > 1)
                out.push_back(shown[i].first->name() + " over " + shown[j].first->name());
        }
    for (const auto& [ad, at] : ads)
        for (const auto& [button, place] : shown)
            if (SharedArea(at, place) > 1) out.push_back(button->name() + " under the ad " + ad->name());
    return out;
}

// Where a point of the world lands on the screen through the camera (y up), or nothing behind it.
inline std::optional<engine::Vector2> ToScreen(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Transform& t = camera.transform();
    const engine::Vector3 p = t.rotation().Inverse() * (world - t.position());
    if (p.z <= camera.nearClipPlane()) return std::nullopt;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    const float f = 1 / std::tan(camera.fieldOfView() * 3.14159265f / 360);
    return engine::Vector2{(p.x * f / (w / h) / p.z + 1) * 0.5f * w, (p.y * f / p.z + 1) * 0.5f * h};
}

// The screen rectangle a model's meshes cover through the camera (nothing when none is in front of it).
inline std::optional<engine::Rect> ModelOnScreen(const engine::Camera& camera,
                                                 const engine::GameObject& model) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto* renderer : model.GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->isVisible()) continue;
        std::shared_ptr<engine::Mesh> mesh;
        if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer))
            mesh = skinned->sharedMesh();
        else if (auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>())
            mesh = filter->sharedMesh();
        if (!mesh) continue;
        for (const engine::Vector3& v : mesh->vertices())
            if (auto at = ToScreen(camera, renderer->transform().TransformPoint(v))) {
                x0 = std::min(x0, at->x), y0 = std::min(y0, at->y);
                x1 = std::max(x1, at->x), y1 = std::max(y1, at->y);
            }
    }
    if (x1 < x0) return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The camera that draws the scene onto the screen: the main one, else the deepest active base camera
// without a target texture.
inline engine::Camera* SceneCamera(const engine::Engine& engine) {
    if (engine::Camera* main = engine::Camera::main(); main && main->isActiveAndEnabled()) return main;
    engine::Camera* best = nullptr;
    for (engine::Camera* camera : engine.FindObjectsOfType<engine::Camera>())
        if (camera->isActiveAndEnabled() && camera->renderType() == engine::CameraRenderType::Base &&
            !camera->targetTexture() && (!best || camera->depth() >= best->depth()))
            best = camera;
    return best;
}

// The shown captions that stand straight over one of the scene's 3D models (a car, the driver), with no
// picture of the UI between to write them on, so the model's colours run through the words.
inline std::vector<std::string> ModelsOverLabels(const engine::Engine& engine, const engine::Camera& camera,
                                                 const std::vector<const engine::GameObject*>& models) {
    std::vector<std::string> out;
    const std::vector<Drawn> drawn = DrawnGraphics(engine);
    for (const engine::GameObject* model : models) {
        if (!model || !model->activeInHierarchy()) continue;
        const std::optional<engine::Rect> on = ModelOnScreen(camera, *model);
        if (!on) continue;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (dynamic_cast<engine::RichTextLabel*>(drawn[i].graphic) &&
                drawn[i].graphic->EffectiveAlpha() >= 0.6f && !PictureUnder(drawn, i) &&
                SharedArea(*on, drawn[i].rect) > 0)
                out.push_back(model->name() + " under " + drawn[i].graphic->gameObject().name());
    }
    return out;
}

// Everything the whole screen shows wrong at once: buttons over one another or under an ad, blank white
// boxes, captions that do not stand out, and captions straight over one of the models (through the scene's
// camera, when there is one).
inline std::vector<std::string> ScreenFaults(const engine::Engine& engine,
                                             const std::vector<const engine::GameObject*>& models = {}) {
    std::vector<std::string> out = OverlappingButtons(engine);
    for (std::string& fault : Unreadable(engine)) out.push_back(std::move(fault));
    if (engine::Camera* camera = SceneCamera(engine))
        for (std::string& fault : ModelsOverLabels(engine, *camera, models)) out.push_back(std::move(fault));
    return out;
}

}  // namespace screen_checks
