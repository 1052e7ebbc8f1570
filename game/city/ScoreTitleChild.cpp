/*
 * Counts one stunt and animates its title. Init adds to value and rewrites the label, Show claims
 * a ScoreChildPos in the column, and Done releases it, books air time and slides the title out.
 * index ties the title to its place between Show and Done. An obstacle title reaches Done by
 * itself through CloseObstacle; the other kinds need a caller to end them.
 */
#include "game/city/ScoreTitleChild.h"

#include "game/city/ScoreChildPos.h"
#include "game/city/UIScoreTitle.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

const char* ScoreTitleChild::LabelFormat(ScoreTitleType type) {
    switch (type) {
        case ScoreTitleType::AirTime:
            return "AIR TIME: {0:2} s";
        case ScoreTitleType::NitroTime:
            return "NITRO POWER: {0:2} N";
        case ScoreTitleType::DestroyObstacle:
            return "DESTROY OBSTACLE<b><size=32> X{0}</size></b>";
        case ScoreTitleType::Drift:
            return "DRIFT DISTANCE: {0:1} M";
    }
    // Reached only by a value outside the listed kinds, which then shows as a bare number.
    return "{0}";
}

// The parent search runs once and its result is kept; it is repeated only while the handle is
// empty.
UIScoreTitle* ScoreTitleChild::Column() {
    if (!column_) column_ = gameObject().GetComponentInParent<UIScoreTitle>();
    return column_.get();
}

void ScoreTitleChild::Init(ScoreTitleType type, float amount) {
    value += amount;
    scoreTitle = type;
    // The label shows the running count, not the step: adding 1.5 and then 0.5 shows 2.
    if (txtTitle) txtTitle->SetText(LabelFormat(type), value);
    UIInstance* root = UIInstance::Instance.get();
    // The run's total takes the step, not value. Steps of 1.5 and 0.5 add 2 in all, where adding
    // value each time would give 1.5 + 2 = 3.5.
    if (type == ScoreTitleType::AirTime && root) root->airTime += amount;
    if (type != ScoreTitleType::DestroyObstacle) return;
    if (root) root->obtacle += amount;
    // Each obstacle restarts the wait: hits at 0 s and 0.6 s close the title at 1.6 s, not at 1 s.
    if (coroutineObstacle) StopCoroutine(coroutineObstacle);
    coroutineObstacle = {};
    // A title left hidden for want of a place is inactive and cannot run the close itself; its column can.
    if (gameObject().activeInHierarchy()) {
        coroutineObstacle = StartCoroutine(CloseObstacle());
    } else if (UIScoreTitle* column = Column(); column && column->gameObject().activeInHierarchy()) {
        coroutineObstacle = column->StartCoroutine(CloseObstacle());
    }
}

engine::Routine ScoreTitleChild::CloseObstacle() {
    co_await engine::WaitForSeconds{kObstacleCloseSeconds};
    // Cleared before Done, which can switch the title off and so run OnDisable; that must not stop
    // the routine it is being called from.
    coroutineObstacle = {};
    Done();
}

void ScoreTitleChild::Show() {
    UIScoreTitle* column = Column();
    if (!column) return;
    ScoreChildPos* place = nullptr;
    for (int i = 0; i < static_cast<int>(column->scoreChildPos.size()); ++i) {
        ScoreChildPos* candidate = column->scoreChildPos[i].get();
        if (candidate && !candidate->isUse) {
            place = candidate;
            index = i;
            break;
        }
    }
    if (!place) return;
    place->isUse = true;
    // A slide-out still running would switch the title off when it ends.
    if (canvasGroup) engine::Tweens::Kill(canvasGroup.get());
    if (rectTransform) engine::Tweens::Kill(rectTransform.get());
    transform().SetParent(&place->transform(), false);
    // The offset is set before the title is switched on, so it does not appear at its old position
    // before sliding in.
    if (rectTransform) rectTransform->SetAnchoredPosition({kSlideOffset, 0});
    gameObject().SetActive(true);
    if (canvasGroup) engine::Tweens::Fade(*canvasGroup, 1, kSlideSeconds)->SetUnscaled();
    if (rectTransform) engine::Tweens::AnchorPosX(*rectTransform, 0, kSlideSeconds)->SetUnscaled();
}

void ScoreTitleChild::Done() {
    // Air time reaches the daily records only here, as one sum. Since value is reset below, a
    // second Done without a new Init adds nothing.
    if (scoreTitle == ScoreTitleType::AirTime && value != 0) {
        const int goal = static_cast<int>(GoalType::AirTime);
        const int achievement = static_cast<int>(AchievementType::AirTime);
        PlayerPreb::SetDailyGoal(goal, PlayerPreb::GetDailyGoal(goal) + value);
        PlayerPreb::SetDailyAchievement(achievement, PlayerPreb::GetDailyAchievement(achievement) + value);
    }
    // The range check covers a title that never got a place, whose index is still -1.
    if (UIScoreTitle* column = Column();
        column && index >= 0 && index < static_cast<int>(column->scoreChildPos.size())) {
        // The place is free as soon as the slide-out starts, so a new title can slide in while
        // this one is still fading.
        if (ScoreChildPos* place = column->scoreChildPos[index].get()) place->isUse = false;
    }
    index = -1;
    value = 0;
    if (canvasGroup) {
        engine::Tweens::Kill(canvasGroup.get());
        // The title may be destroyed before the fade ends, so the callback holds a handle and
        // tests it instead of capturing this.
        engine::Handle<engine::GameObject> self = &gameObject();
        engine::Tweens::Fade(*canvasGroup, 0, kSlideSeconds)->SetUnscaled().OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
    if (rectTransform) {
        engine::Tweens::Kill(rectTransform.get());
        engine::Tweens::AnchorPosX(*rectTransform, kSlideOffset, kSlideSeconds)->SetUnscaled();
    }
}

// A title switched off from outside must not be faded, moved or closed later by something still
// running for it.
void ScoreTitleChild::OnDisable() {
    if (canvasGroup) engine::Tweens::Kill(canvasGroup.get());
    if (rectTransform) engine::Tweens::Kill(rectTransform.get());
    // The close may run on the column; a handle stops its routine whoever owns it.
    if (coroutineObstacle) StopCoroutine(coroutineObstacle);
    coroutineObstacle = {};
}
