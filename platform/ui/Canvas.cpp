/*
 * Ties a canvas to its RectTransform and to the frame loop. Awake marks the rectangle as driven by
 * this canvas, and while enabled a render-phase hook rebuilds the layout from the root canvas
 * down. DriveRoot then gives a root screen-space canvas its size, position and scale from the
 * screen and the scale factor. Nested canvases skip both steps and may inherit their sort order.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor();
    return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || p->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() {
    // The walk goes on past the first canvas found, so the last one met, the topmost, wins.
    Canvas* c = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* up = p->gameObject().GetComponent<Canvas>()) c = up;
    return c;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    // Not being a root guarantees a parent with a canvas on or above it, so neither pointer is
    // null; the recursion ends at an overriding or root canvas.
    return transform().parent()->gameObject().GetComponentInParent<Canvas>()->EffectiveSortingOrder();
}

void Canvas::Awake() {
    auto* rt = gameObject().GetOrAddComponent<RectTransform>();
    rt->drivingCanvas_ = this;
}

void Canvas::OnEnable() {
    // Layouts settle once per frame before drawing, as the renderer would see them.
    layoutHook_ = gameObject().engine().AddHook(FramePhase::Render, [this] {
        // Tested every frame, since reparenting can turn a root into a nested canvas while the
        // hook stays registered.
        if (!isRootCanvas()) return;
        if (auto* rt = gameObject().GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    });
    hooked_ = true;
}

void Canvas::OnDisable() {
    if (hooked_) gameObject().engine().RemoveHook(FramePhase::Render, layoutHook_);
    hooked_ = false;
}

void Canvas::OnDestroy() {
    // Another canvas may have claimed the rectangle since, and its claim must survive.
    if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->drivingCanvas_ == this)
        rt->drivingCanvas_ = nullptr;
}

void Canvas::DriveRoot(RectTransform& rt) const {
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    float sf = scaleFactor();
    // Keeps the divisions below away from zero and the scale positive.
    if (sf <= 0) sf = 1;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt.anchorMin_ = Vector2(0, 0);
    rt.anchorMax_ = Vector2(0, 0);
    rt.pivot_ = Vector2(0.5f, 0.5f);
    // A 1920x1080 screen at factor 2 gives 960x540 units, which the scale of 2 turns back into
    // 1920x1080 pixels centred on (960, 540).
    rt.sizeDelta_ = Vector2(w / sf, h / sf);
    rt.anchoredPosition_ = Vector2(w * 0.5f, h * 0.5f);
    Transform& t = rt.transform();
    Vector3 pos{w * 0.5f, h * 0.5f, 0};
    if (!(t.position() == pos)) t.SetPosition(pos);
    Vector3 scale{sf, sf, sf};
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
}

}  // namespace engine
