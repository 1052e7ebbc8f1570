/*
 * Shows health as a number and a coloured icon, and drives the icon's endless fade. showHP starts
 * the fade when the icon turns red; EndEffect or the component's destruction ends it.
 */
#include "game/city/UICarHeal.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace {

engine::CanvasGroup* GroupOf(const engine::Handle<engine::Image>& image) {
    return image ? image->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

void UICarHeal::showHP(float value) {
    if (hp) hp->SetText("{0}", value);
    if (!imghp) return;
    const engine::SpriteRef before = imghp->sprite();
    if (value > 70)
        imghp->SetSprite(hpGreen);
    else if (value > 40 && value < 70)
        imghp->SetSprite(hpYellow);
    else if (value < 40)
        imghp->SetSprite(hpRed);
    // Only the change into red starts the fade: for 45, 35, 30 it begins at 35, and 30 leaves it
    // running undisturbed.
    if (imghp->sprite() == hpRed && before != hpRed) {
        if (engine::CanvasGroup* group = GroupOf(imghp)) {
            // An earlier fade still running would fight the new one over the same alpha.
            engine::Tweens::Kill(group);
            engine::Tweens::Fade(*group, 0, kBlinkSeconds)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaled(true);
        }
    }
}

bool UICarHeal::blinking() const {
    engine::CanvasGroup* group = GroupOf(imghp);
    return group && engine::Tweens::IsTweening(group);
}

void UICarHeal::EndEffect() {
    if (engine::CanvasGroup* group = GroupOf(imghp)) {
        engine::Tweens::Kill(group);
        // A killed fade leaves the alpha wherever it was, so full opacity is set by hand.
        group->SetAlpha(1);
    }
}

void UICarHeal::OnDestroy() {
    if (engine::CanvasGroup* group = GroupOf(imghp)) engine::Tweens::Kill(group);
}
