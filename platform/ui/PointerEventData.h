#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace engine {

// The kinds of pointer events the event system sends.
enum class PointerEventType : unsigned {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    Enter = 1u << 3,
    Exit = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
};

// A set of pointer event kinds.
using PointerEventMask = unsigned;
constexpr PointerEventMask operator|(PointerEventType a, PointerEventType b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventType b) {
    return a | static_cast<unsigned>(b);
}
// Every kind.
constexpr PointerEventMask kAllPointerEvents = 0xFFu;

// What a handler learns about the pointer it is told of. One instance lives per pointer while it is down.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<GameObject> pointerEnter;     // the object under the pointer (the hit graphic's)
    Handle<GameObject> pointerPress;     // the object that took the press
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    Handle<GameObject> rawPointerPress;  // the hit object when the press began
    // Set by a handler that has consumed the event (scroll lists, for one).
    bool used = false;
};

}  // namespace engine
