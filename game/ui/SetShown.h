#pragma once

#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// Shows or hides what a screen field refers to (an object, or the object of a component), doing nothing when
// the field is empty or its target is gone: screens are built with optional parts.
template <class T>
void SetShown(const engine::Handle<T>& h, bool shown) {
    if (!h) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        h->SetActive(shown);
    else
        h->gameObject().SetActive(shown);
}
