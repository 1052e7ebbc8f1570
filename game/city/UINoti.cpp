/*
 * Shows the notice through the UIAnim beside it, if any.
 */
#include "game/city/UINoti.h"

#include "framework/ui/UIAnim.h"
#include "platform/engine/GameObject.h"

void UINoti::Init(int) {
    if (UIAnim* panel = gameObject().GetComponent<UIAnim>()) panel->Show();
}
