/*
 * Plays the score rows of a result screen one after another. PlayRows hands each figure to Init,
 * which shows the row and starts AnimateNumber; each tween step writes the label through Text,
 * whose wording depends on scoreTitle.
 */
#include "game/screens/ChildWin.h"

#include "game/ui/UIInstance.h"
#include "platform/app/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LabelFormat.h"
#include "platform/ui/RichTextLabel.h"

// The rows are taken by value so that the list outlives the waits. A missing row is skipped but
// keeps its 2 s. The routine ends as the third row starts, before that row's count has finished.
engine::Routine ChildWin::PlayRows(std::vector<engine::Handle<ChildWin>> rows, bool isBest) {
    auto row = [&rows, isBest](std::size_t i, float value) {
        if (i < rows.size() && rows[i]) rows[i]->Init(value, isBest);
    };
    // The run's figures are read as each row starts.
    UIInstance* root = UIInstance::Instance.get();
    row(0, root ? root->coutTime : 0);
    co_await engine::WaitForSeconds{2};
    // Looked up again after each wait, because the UI root may have gone; the figure is then 0.
    root = UIInstance::Instance.get();
    row(1, root ? root->obtacle : 0);
    co_await engine::WaitForSeconds{2};
    root = UIInstance::Instance.get();
    row(2, root ? root->airTime : 0);
}

// The cast drops the fraction: 3725.9 becomes 3725 and reads "TIME: 01:02:05".
std::string ChildWin::TimeText(float totalSeconds) {
    const int seconds = static_cast<int>(totalSeconds);
    return engine::LabelFormat::Format("TIME: {0:D2}:{1:D2}:{2:D2}",
                                       {seconds / 3600, (seconds % 3600) / 60, seconds % 60});
}

std::string ChildWin::Text(float value) const {
    switch (scoreTitle) {
        case ScoreTitleType::DestroyObstacle:
            return engine::LabelFormat::Format("Obstacle(s) Break: {0:0}", {value});
        case ScoreTitleType::AirTime:
            return engine::LabelFormat::Format("Air Time: {0:2}", {value});
        default:
            return TimeText(value);
    }
}

void ChildWin::UpdateTimeText(float totalSeconds) {
    if (txtDes) txtDes->SetText(TimeText(totalSeconds));
}

void ChildWin::Init(float value, bool isBest) {
    if (txtBest) txtBest->SetActive(false);
    gameObject().SetActive(true);
    AnimateNumber(0, value, 1, isBest);
}

void ChildWin::AnimateNumber(float from, float to, float duration, bool isBest) {
    // Ends a count still running on this row, so two tweens never write the same label.
    engine::Tweens::Kill(this);
    engine::Handle<ChildWin> self(this);
    engine::Tweens::Value(from, to, duration,
                          [self](float v) {
                              if (self && self->txtDes) self->txtDes->SetText(self->Text(v));
                          })
        ->SetEase(engine::Ease::Linear)
        .SetTarget(this, *this)
        .OnComplete([self, isBest, to] {
            if (!self || !self->txtBest) return;
            // The range excludes 2, so the draw is 0 or 1.
            const bool best = isBest && to > 0 && engine::Random::Shared().Range(0, 2) == 1;
            self->txtBest->SetActive(best);
        });
}
