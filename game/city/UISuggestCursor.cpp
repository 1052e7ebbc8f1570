/*
 * Shows a hint and swings its cursor between where it stands and the target's position.
 */
#include "game/city/UISuggestCursor.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

void UISuggestCursor::Init() {
    gameObject().SetActive(true);
    if (!cursor || !target) return;
    // A second Init would otherwise leave two endless tweens moving the same cursor.
    engine::Tweens::Kill(cursor.get());
    engine::Tweens::AnchorPos(*cursor, target->anchoredPosition(), kSeconds)
        ->SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UISuggestCursor::OnDestroy() {
    if (cursor) engine::Tweens::Kill(cursor.get());
}
