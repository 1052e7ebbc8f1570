/*
 * Animates a number in a label: the public forms only choose duration, format and clock, and Count
 * does the work. Count first finishes what still runs on the label, then starts a value tween that
 * writes formatted text at each step. When that ends, the label grows to 1.1, shrinks back to 1,
 * and then the caller's action runs. Count and punch share one clock, unscaled or game time.
 */
#include "framework/ui/TextExtension.h"

#include <string>
#include <utility>

#include "platform/engine/Handle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LabelFormat.h"
#include "platform/ui/RichTextLabel.h"

namespace {

// The tag of a label's counts: one label, one running count.
engine::TweenId CountId(const engine::RichTextLabel& label) {
    // The instance id keeps the tags of different labels apart, so finishing one label's count
    // leaves the others running.
    return engine::TweenId("TextExtension.DONumber#" + std::to_string(label.InstanceId()));
}

}  // namespace

void TextExtension::DONumber(engine::RichTextLabel* target, float startValue, float endValue,
                             const std::string& format, Action actionOnDone) {
    Count(target, startValue, endValue, 0.5f, format, std::move(actionOnDone), true);
}

void TextExtension::DONumber(engine::RichTextLabel* target, float startValue, float endValue, float duration,
                             const std::string& format, Action actionOnDone) {
    Count(target, startValue, endValue, duration, format, std::move(actionOnDone), true);
}

void TextExtension::DONumberOnGameTime(engine::RichTextLabel* target, float startValue, float endValue,
                                       Action actionOnDone) {
    Count(target, startValue, endValue, 0.5f, "#0", std::move(actionOnDone), false);
}

void TextExtension::DONumberOnGameTime(engine::RichTextLabel* target, float startValue, float endValue,
                                       float duration, const std::string& format, Action actionOnDone) {
    Count(target, startValue, endValue, duration, format, std::move(actionOnDone), false);
}

void TextExtension::Count(engine::RichTextLabel* target, float startValue, float endValue, float duration,
                          const std::string& format, Action actionOnDone, bool unscaled) {
    // A label that is not alive gets no count, and actionOnDone is not run.
    if (!engine::IsAlive(target)) return;
    engine::TweenId id = CountId(*target);
    // The earlier count ends on its own number (its punch and action follow), so the label always shows
    // the latest end value.
    engine::Tweens::CompleteById(id);
    engine::Tweens::Complete(target);
    // Has to follow the calls above: finishing the earlier count starts its scale-up on this
    // transform, and only a later call can finish that.
    engine::Tweens::Complete(&target->transform());

    engine::Handle<engine::RichTextLabel> label(target);
    // The closure holds its own copy of format, since the caller's string may be gone while the
    // tween still writes. The handle is tested at each step because the label can be destroyed
    // during the count.
    auto write = [label, format, unscaled](float value) {
        engine::RichTextLabel* l = label.get();
        if (!l) return;
        l->SetText(engine::LabelFormat::FormatValue(engine::FormatArg(value), format));
        if (unscaled) l->ForceUpdate();
    };
    // The punch adds 0.125 s up and 0.25 s down, so after a 0.5 s count the action runs at about
    // 0.875 s. If the label is gone when the count or the scale-up ends, the chain stops there and
    // the action does not run.
    auto punch = [label, unscaled, actionOnDone = std::move(actionOnDone)] {
        engine::RichTextLabel* l = label.get();
        if (!l) return;
        engine::Transform* t = &l->transform();
        engine::Tweens::Scale(*t, 1.1f, 0.125f)
            ->SetEase(engine::Ease::InCubic)
            .SetUnscaled(unscaled)
            .OnComplete([label, unscaled, actionOnDone] {
                if (!label) return;
                engine::Tweens::Scale(label->transform(), 1.0f, 0.25f)
                    ->SetEase(engine::Ease::OutCubic)
                    .SetUnscaled(unscaled)
                    .OnComplete([actionOnDone] {
                        if (actionOnDone) actionOnDone();
                    });
            });
    };
    engine::Tweens::Value(startValue, endValue, duration, std::move(write))
        ->SetId(id)
        .SetTarget(target, *target)
        .SetUnscaled(unscaled)
        .OnComplete(std::move(punch));
}
