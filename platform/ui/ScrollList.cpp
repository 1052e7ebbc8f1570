#include "platform/ui/ScrollList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollList::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

Vector2 ScrollList::Travel() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector2 cs = c->size(), vs = v->size();
    return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

// Normalised 0 is the content's left and top edges on the viewport's; scrolling moves the content left
// (x decreases) or up (y increases) by up to the travel.
Vector2 ScrollList::normalizedPosition() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector2 travel = Travel();
    auto cc = c->GetWorldCorners(), vc = v->GetWorldCorners();
    float scale = std::max(1e-6f, c->transform().lossyScale().x);
    float left = (vc[0].x - cc[0].x) / scale;  // how far the content's left edge is past the viewport's
    float top = (cc[1].y - vc[1].y) / scale;   // how far the content's top edge is above the viewport's
    return {travel.x > 0 ? std::clamp(left / travel.x, 0.0f, 1.0f) : 0,
            travel.y > 0 ? std::clamp(top / travel.y, 0.0f, 1.0f) : 0};
}

void ScrollList::SetNormalizedPosition(const Vector2& p) {
    Vector2 now = normalizedPosition(), travel = Travel();
    ScrollBy({-(p.x - now.x) * travel.x, (p.y - now.y) * travel.y});
}

void ScrollList::ScrollBy(const Vector2& delta) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 d{horizontal_ ? delta.x : 0, vertical_ ? delta.y : 0};
    c->SetAnchoredPosition(c->anchoredPosition() + d);
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollList::Clamp() {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Vector2 travel = Travel();
    auto cc = c->GetWorldCorners(), vc = v->GetWorldCorners();
    float scale = std::max(1e-6f, c->transform().lossyScale().x);
    float left = (vc[0].x - cc[0].x) / scale, top = (cc[1].y - vc[1].y) / scale;
    Vector2 fix{std::clamp(left, 0.0f, travel.x) - left, std::clamp(top, 0.0f, travel.y) - top};
    if (fix.x != 0 || fix.y != 0) c->SetAnchoredPosition(c->anchoredPosition() + Vector2(-fix.x, fix.y));
}

void ScrollList::OnDrag(PointerEventData& e) {
    RectTransform* c = content_.get();
    if (!c) return;
    float scale = std::max(1e-6f, c->transform().lossyScale().x);
    ScrollBy(e.delta / scale);
    e.used = true;
}

}  // namespace engine
