/*
 * Smooths the unscaled frame time by a tenth per update and shows its reciprocal, rounded up.
 */
#include "game/city/showFPS.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/RichTextLabel.h"

void showFPS::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (!txtFPS || deltaTime <= 0) return;
    txtFPS->SetText("FPS: {0}", static_cast<int>(std::ceil(1.0f / deltaTime)));
}
