/*
 * Tweens a colour inside a property block and hands the block to the renderer at each step. The
 * callbacks share ownership of the block but hold the renderer through a handle.
 */
#include "framework/ui/MaterialPropertyBlockExtend.h"

#include <memory>

#include "platform/engine/Handle.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

void MaterialPropertyBlockExtend::DOColorBlock(engine::Renderer* target, const std::string& colorName,
                                               engine::Color fromColor, engine::Color toColor,
                                               float duration) {
    if (!engine::IsAlive(target)) return;
    auto block = std::make_shared<engine::MaterialPropertyBlock>();
    // Starts from the renderer's present block, so its other properties go along with each step.
    target->GetPropertyBlock(*block);
    // Set in the block only: the renderer shows it from the first step on.
    block->SetColor(colorName, fromColor);

    engine::Handle<engine::Renderer> renderer(target);
    auto apply = [block, renderer, colorName](engine::Color c) {
        block->SetColor(colorName, c);
        // A renderer destroyed during the tween is skipped, while the block still advances for the
        // getter.
        if (renderer) renderer->SetPropertyBlock(*block);
    };
    // The completion callback applies toColor itself, so the end colour does not depend on the
    // last step.
    engine::Tweens::To([block, colorName] { return block->GetColor(colorName); }, apply, toColor, duration)
        ->SetTarget(block.get(), *target)
        .OnComplete([apply, toColor] { apply(toColor); });
}
