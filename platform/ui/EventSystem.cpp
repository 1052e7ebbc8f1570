/*
 * Turns pointer calls into handler calls on UI objects. Each press, move or release raycasts the
 * graphics, updates the hovered object, and looks up the hierarchy from the hit for a component
 * that handles the event. State per pointer id carries the press, drag and hover targets from one
 * call to the next. Handlers run synchronously and may destroy objects or disable this component,
 * so targets are held as handles and acceptsInput is asked again between steps.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Being a handle, the slot yields null once the event system in it is destroyed, with no clearing
// needed.
Handle<EventSystem>& CurrentSlot() {
    static Handle<EventSystem> current;
    return current;
}

// A pointer id the synthetic presses use, out of the way of real touches.
constexpr int kPressPointer = 1 << 20;

bool Handles(Component* c, PointerHandler* h, PointerEventType t) {
    return IsAlive(c) && c->isActiveAndEnabled() && (h->handledPointerEvents() & static_cast<unsigned>(t));
}

// The first object from go upwards with an enabled handler for t.
GameObject* FindHandler(GameObject* go, PointerEventType t) {
    // Events bubble: a press on a label inside a button finds the button when the label itself
    // doesn't handle the event.
    for (Transform* tr = go ? &go->transform() : nullptr; tr; tr = tr->parent()) {
        for (PointerHandler* h : tr->gameObject().GetComponents<PointerHandler>())
            if (Handles(dynamic_cast<Component*>(h), h, t)) return &tr->gameObject();
    }
    return nullptr;
}

// Runs every handler for t on one object; true when there was one.
bool Execute(GameObject* go, PointerEventType t, PointerEventData& e) {
    if (!IsAlive(go)) return false;
    bool any = false;
    // The targets are collected before any handler runs, because a handler may destroy or add
    // components; each is resolved and tested again just before its call.
    std::vector<Handle<Component>> targets;
    for (PointerHandler* h : go->GetComponents<PointerHandler>())
        targets.emplace_back(dynamic_cast<Component*>(h));
    for (auto& target : targets) {
        Component* c = target.get();
        if (!c) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!Handles(c, h, t)) continue;
        any = true;
        switch (t) {
            case PointerEventType::Down:
                h->OnPointerDown(e);
                break;
            case PointerEventType::Up:
                h->OnPointerUp(e);
                break;
            case PointerEventType::Click:
                h->OnPointerClick(e);
                break;
            case PointerEventType::Enter:
                h->OnPointerEnter(e);
                break;
            case PointerEventType::Exit:
                h->OnPointerExit(e);
                break;
            case PointerEventType::BeginDrag:
                h->OnBeginDrag(e);
                break;
            case PointerEventType::Drag:
                h->OnDrag(e);
                break;
            case PointerEventType::EndDrag:
                h->OnEndDrag(e);
                break;
        }
    }
    return any;
}

// The object and its ancestors, nearest first.
std::vector<Handle<GameObject>> Chain(GameObject* go) {
    std::vector<Handle<GameObject>> out;
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        out.emplace_back(&t->gameObject());
    return out;
}
}  // namespace

EventSystem* EventSystem::current() {
    return CurrentSlot().get();
}

void EventSystem::Awake() {
    CurrentSlot() = Handle<EventSystem>(this);
}
void EventSystem::OnEnable() {
    // Enabling claims the slot again, so the latest one enabled wins; disabling doesn't give it
    // up.
    CurrentSlot() = Handle<EventSystem>(this);
}
void EventSystem::OnDisable() {
    // Forgetting the pointers means a release arriving after input is back on finds no press and
    // is ignored.
    pointers_.clear();
}

std::vector<GameObject*> EventSystem::RaycastAll(const Vector2& pos) const {
    struct Hit {
        GameObject* go;
        int sort;
        int order;
    };
    std::vector<Hit> hits;
    int order = 0;
    gameObject().engine().VisitObjects(false, [&](GameObject& go) {
        // Counts every visited object, hit or not, so a larger number means visited later, which
        // the sort below puts on top within equal canvas orders.
        ++order;
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
            Canvas* canvas = g->canvas();
            if (!canvas || !canvas->isActiveAndEnabled()) continue;
            if (canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) continue;
            if (!CanvasGroup::AllowsRaycasts(go)) continue;
            if (!g->Raycast(pos.x, pos.y)) continue;
            hits.push_back({&go, canvas->EffectiveSortingOrder(), order});
            // One hit per object is enough, even when several of its graphics lie under the point.
            break;
        }
        return true;
    });
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.sort != b.sort ? a.sort > b.sort : a.order > b.order;
    });
    std::vector<GameObject*> out;
    for (auto& h : hits) out.push_back(h.go);
    return out;
}

GameObject* EventSystem::RaycastTop(const Vector2& pos) const {
    auto all = RaycastAll(pos);
    return all.empty() ? nullptr : all.front();
}

void EventSystem::UpdateHover(PointerEventData& e, GameObject* hit) {
    GameObject* old = e.pointerEnter.get();
    if (old == hit) return;
    // Both chains are taken before any handler runs, since a handler may reparent or destroy what
    // they contain.
    auto oldChain = Chain(old), newChain = Chain(hit);
    auto inChain = [](const std::vector<Handle<GameObject>>& chain, GameObject* go) {
        return std::any_of(chain.begin(), chain.end(),
                           [&](const Handle<GameObject>& h) { return h.get() == go; });
    };
    // Stored before the handlers run, so they already see the new hover target.
    e.pointerEnter = Handle<GameObject>(hit);
    for (auto& h : oldChain) {
        GameObject* go = h.get();
        if (!go) continue;
        // From the first shared ancestor up, the pointer hasn't left. Moving between two buttons
        // in one panel sends Exit to the first and Enter to the second, and nothing to the panel.
        if (inChain(newChain, go)) break;
        Execute(go, PointerEventType::Exit, e);
    }
    for (auto& h : newChain) {
        GameObject* go = h.get();
        if (!go) continue;
        if (inChain(oldChain, go)) break;
        Execute(go, PointerEventType::Enter, e);
    }
}

// Each call works on a copy of the pointer's state, because a handler may switch input off (which
// forgets every pointer) or feed another pointer; the copy is stored back only while input is still on.
bool EventSystem::PointerDown(int pointerId, const Vector2& pos) {
    if (!acceptsInput()) return false;
    PointerState s;
    // Only the hover target survives from the earlier state, so a mouse already over a widget gets
    // no second Enter, while old press and drag data is dropped.
    if (auto it = pointers_.find(pointerId); it != pointers_.end())
        s.data.pointerEnter = it->second.data.pointerEnter;
    PointerEventData& e = s.data;
    e.pointerId = pointerId;
    e.position = pos;
    e.pressPosition = pos;
    e.eligibleForClick = true;
    s.down = true;
    GameObject* hit = RaycastTop(pos);
    UpdateHover(e, hit);
    e.rawPointerPress = Handle<GameObject>(hit);
    // The hover handlers just run may have disabled input, in which case no Down is sent.
    GameObject* press = acceptsInput() ? FindHandler(hit, PointerEventType::Down) : nullptr;
    // Without a Down handler the nearest click handler becomes the press target, so that PointerUp
    // has something to compare with.
    if (press)
        Execute(press, PointerEventType::Down, e);
    else
        press = FindHandler(hit, PointerEventType::Click);
    e.pointerPress = Handle<GameObject>(press);
    e.pointerDrag = Handle<GameObject>(FindHandler(hit, PointerEventType::Drag));
    if (acceptsInput()) pointers_[pointerId] = s;
    return hit != nullptr;
}

void EventSystem::ProcessMove(PointerState& s, const Vector2& pos) {
    PointerEventData& e = s.data;
    // Taken before the position is overwritten, so it holds the movement since the previous event.
    e.delta = pos - e.position;
    e.position = pos;
    UpdateHover(e, RaycastTop(pos));
    if (!s.down || !e.pointerDrag || !acceptsInput()) return;
    // Measured from the press point, not the last move: with the default threshold of 10, going
    // from (0, 0) to (6, 8) starts a drag.
    if (!e.dragging && (pos - e.pressPosition).Magnitude() >= dragThreshold_) {
        Execute(e.pointerDrag.get(), PointerEventType::BeginDrag, e);
        e.dragging = true;
        // A drag taken by another object (a scroll list under a button) cancels the press.
        if (e.pointerPress.get() != e.pointerDrag.get()) {
            Execute(e.pointerPress.get(), PointerEventType::Up, e);
            e.eligibleForClick = false;
            // The old target has now had its Up; clearing it keeps PointerUp from sending another.
            e.pointerPress.reset();
        }
    }
    // The move that starts a drag also delivers its first Drag, right after BeginDrag.
    if (e.dragging && acceptsInput()) Execute(e.pointerDrag.get(), PointerEventType::Drag, e);
}

void EventSystem::PointerMove(int pointerId, const Vector2& pos) {
    if (!acceptsInput()) return;
    PointerState s;
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        s = it->second;
    } else {
        if (pointerId >= 0) return;  // a touch that is not down does not exist
        s.data.pointerId = pointerId;
        // Starting at the current point makes the first delta of a newly seen mouse zero.
        s.data.position = pos;
    }
    ProcessMove(s, pos);
    if (acceptsInput()) pointers_[pointerId] = s;
}

bool EventSystem::PointerUp(int pointerId, const Vector2& pos) {
    if (!acceptsInput()) return false;
    auto it = pointers_.find(pointerId);
    // A hovering mouse has an entry too, so being present isn't enough; it must be down.
    if (it == pointers_.end() || !it->second.down) return false;
    PointerState s = it->second;
    PointerEventData& e = s.data;
    // Brings hover and drag up to the release point first; this can cancel the press, so the press
    // target is read afterwards.
    ProcessMove(s, pos);
    GameObject* press = e.pointerPress.get();
    if (acceptsInput()) Execute(press, PointerEventType::Up, e);
    // A click needs the release to resolve to the pressed object: sliding off a button cancels it,
    // but ending on another child of the same button still counts.
    GameObject* click = FindHandler(e.pointerEnter.get(), PointerEventType::Click);
    if (acceptsInput() && press && press == click && e.eligibleForClick && IsAlive(press)) {
        // Recorded before the handlers run, so they can already read it through lastClicked.
        lastClicked_ = Handle<GameObject>(press);
        Execute(press, PointerEventType::Click, e);
    }
    // EndDrag comes last, after Up and a possible Click.
    if (e.dragging && acceptsInput()) Execute(e.pointerDrag.get(), PointerEventType::EndDrag, e);
    e.dragging = false;
    e.pointerPress.reset();
    e.pointerDrag.reset();
    s.down = false;
    if (pointerId >= 0) {
        if (acceptsInput()) UpdateHover(e, nullptr);
        // Erased by key, because the iterator from above may be stale if a handler cleared the
        // map.
        pointers_.erase(pointerId);
    } else if (acceptsInput()) {
        pointers_[pointerId] = s;
    }
    return true;
}

bool EventSystem::Tap(const Vector2& pos, int pointerId) {
    if (!acceptsInput()) return false;
    // Cleared first, so that a click from an earlier tap can't be taken for this one's result.
    lastClicked_.reset();
    PointerDown(pointerId, pos);
    PointerUp(pointerId, pos);
    return lastClicked_.get() != nullptr;
}

bool EventSystem::Press(const GameObject& widget) {
    if (!acceptsInput() || !IsAlive(&widget) || !widget.activeInHierarchy()) return false;
    auto* rt = widget.GetComponent<RectTransform>();
    if (!rt) return false;
    Vector2 center = rt->ScreenCenter();
    // This id isn't negative, so it counts as a touch and its state is gone after the release.
    Tap(center, kPressPointer);
    // The tap may have clicked something covering the centre, or a parent, so the receiver is
    // compared with the widget.
    return lastClicked_.get() == &widget;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter.get() != nullptr;
}

int EventSystem::pressedPointerCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](auto& p) { return p.second.down; }));
}

}  // namespace engine
