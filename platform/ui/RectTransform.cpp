/*
 * Keeps a UI placement and its Transform in step in both directions. Before a position is read or
 * changed, any move made directly on the Transform is folded into the anchored position;
 * afterwards the local position is computed again from the parent's rectangle and written back.
 * The last written position is the shared record that tells an outside move from the class's own
 * write. Rectangles are not cached, so each read works its way up through the parents. An object
 * with a driving canvas lets that canvas act first and never writes its own position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // A parent without a RectTransform ends the UI chain, even if one sits further up.
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return Rect();
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::AdoptTransformMove() const {
    if (drivingCanvas_) drivingCanvas_->DriveRoot(const_cast<RectTransform&>(*this));
    // Before the first write there is no position to compare with, so nothing counts as a move.
    if (!hasWritten_) return;
    Vector3 now = transform().localPosition();
    if (now == written_) return;
    anchoredPosition_ += Vector2(now.x - written_.x, now.y - written_.y);
    // Without this the same move would be added again on the next read.
    written_ = now;
}

void RectTransform::WriteLocalPosition() const {
    if (drivingCanvas_) return;  // a root canvas places itself
    Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    // Depth isn't part of the placement, so z is carried over unchanged.
    Vector3 next{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (!(next == lp)) transform().SetLocalPosition(next);
    written_ = next;
    hasWritten_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    AdoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    AdoptTransformMove();
    anchoredPosition_ = p;
    WriteLocalPosition();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

// Moves the lower-left corner and holds the upper-right one. With size 100 and pivot 0.5, going
// from -50 to -30 makes the size 80 and shifts the pivot by 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + Vector2(offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)));
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

// The mirror case: the lower-left corner holds, so the pivot shifts by its own share of the
// growth.
void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + Vector2(offset.x * pivot_.x, offset.y * pivot_.y));
}

Rect RectTransform::rect() const {
    if (drivingCanvas_) drivingCanvas_->DriveRoot(const_cast<RectTransform&>(*this));
    Rect pr = ParentRect();
    // Anchors at 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180.
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Rect pr = ParentRect();
    float span = At(pr.size(), a) * (At(anchorMax_, a) - At(anchorMin_, a));
    // The inverse of the sum in rect(): to be 150 wide while stretched over a parent of 200, the
    // delta becomes -50.
    At(sizeDelta_, a) = size - span;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // The write at the end covers both axes, so a pending move on the other axis must be taken in
    // first or it would be lost.
    AdoptTransformMove();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    float piv = At(pivot_, axis);
    // Right edge, inset 10, size 100, pivot 0.5: the pivot lands at -60 and the rectangle's edge
    // at -10.
    At(anchoredPosition_, axis) = end ? -inset - size * (1 - piv) : inset + size * piv;
    WriteLocalPosition();
}

void RectTransform::SyncTransforms() const {
    if (RectTransform* p = parentRect()) p->SyncTransforms();
    // Adopting comes before writing; the other way round, the write would erase a move made on the
    // Transform.
    AdoptTransformMove();
    WriteLocalPosition();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncTransforms();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    SyncTransforms();
    Vector3 local =
        transform().InverseTransformPoint({screenPoint.x, screenPoint.y, transform().position().z});
    return rect().Contains({local.x, local.y});
}

Vector2 RectTransform::ScreenCenter() const {
    auto c = GetWorldCorners();
    // Opposite corners, so their midpoint is the centre even when the rectangle is rotated.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void RectTransform::OnDestroy() {
    drivingCanvas_ = nullptr;
}

}  // namespace engine
