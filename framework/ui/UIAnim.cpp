/*
 * Moves a panel through IsHide, IsShowing, IsShow and IsHiding, using a tween on its canvas group
 * or its rectangle for each move. Show and Hide set the moving status and start the tween; the
 * tween's completion callback sets the resting status, then runs the actions and events. Child
 * panels are shown once their parent has arrived and hidden as their parent starts to leave.
 * Screens and popups are also checked against the lists on UIAnimManager, which supplies the
 * off-screen positions too.
 */
#include "framework/ui/UIAnim.h"

#include <algorithm>
#include <utility>

#include "framework/ui/UIAnimManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

// The list a panel of this kind is checked against, or nullptr for panels outside the exclusion (and when
// no manager keeps the lists).
std::vector<engine::Handle<UIAnim>>* ListOfKind(NavigationType navigation) {
    UIAnimManager* manager = UIAnimManager::instance.get();
    if (!manager) return nullptr;
    switch (navigation) {
        case NavigationType::Screen:
            return &manager->ScreenList;
        case NavigationType::Popup:
            return &manager->PopupList;
        default:
            return nullptr;
    }
}

}  // namespace

// The new status is stored before the event is raised, so a handler that reads status() sees the
// new value. Setting the same status again raises nothing.
void UIAnim::SetStatus(UIAnimStatus value) {
    if (_status == value) return;
    _status = value;
    OnAnimStatusChanged.Invoke(value);
}

void UIAnim::SetActive(bool active) {
    gameObject().SetActive(active);
}

void UIAnim::Awake() {
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
    // One fade in either direction is enough to create the group, and Show and Hide choose by the
    // group, not by the AnimType. With FadeIn and SlideOut, the panel therefore fades both ways.
    if (animationIn == AnimType::FadeIn || animationOut == AnimType::FadeOut)
        canvasGroup = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // A panel built inactive wakes inside its first Show: that show stands (the status starts hidden).
}

void UIAnim::Start() {
    if (playAnimAtStart)
        Show();
    else if (_status == UIAnimStatus::IsHide)  // a show asked for before this first frame stands
        SetActive(false);
}

bool UIAnim::RefusedByOtherOfKind() const {
    auto* list = ListOfKind(navigation);
    if (!list) return false;
    // Destroyed panels test empty; they must not block their kind for the rest of the run.
    std::erase_if(*list, [](const engine::Handle<UIAnim>& h) { return !h; });
    // Only a panel still at IsShowing blocks. If popup A has reached IsShow, popup B may start;
    // during A's 0.25 s slide, B is refused. The purge above leaves live handles, so each can be
    // followed here.
    return std::any_of(list->begin(), list->end(), [this](const engine::Handle<UIAnim>& other) {
        return other.get() != this && other->status() == UIAnimStatus::IsShowing;
    });
}

// Works only from IsHide. A refused call logs a warning and drops its three actions; nothing is
// queued for later.
void UIAnim::Show(Action actionOnShowStart, Action actionOnShowCompleted, Action actionOnHideCompleted) {
    if (_status != UIAnimStatus::IsHide || RefusedByOtherOfKind()) {
        engine::Log::Warning(name() + " Show " + UIAnimStatusName(_status));
        return;
    }
    // Set before the object is activated, so that a Start running afterwards finds IsShowing and
    // does not switch the panel off again.
    SetStatus(UIAnimStatus::IsShowing);
    // A panel stays listed after it hides, so the search keeps a second Show from adding it twice.
    if (auto* list = ListOfKind(navigation)) {
        engine::Handle<UIAnim> self(this);
        if (std::find(list->begin(), list->end(), self) == list->end()) list->push_back(self);
    }
    if (canvasGroup) canvasGroup->SetAlpha(0);
    SetActive(true);

    // Read after activation, because a panel built inactive gets its rectangle and canvas group in
    // Awake, which runs inside SetActive(true).
    engine::RectTransform* rect = rectTransform.get();
    if (rect) {
        engine::Tweens::Complete(rect);
        rect->SetAnchoredPosition(UIAnimManager::GetPosBy(rect, positionStart));
    } else {
        UIAnimManager::GetPosBy(rect, positionStart);
    }

    // The callbacks hold a weak handle instead of this, as the panel may be destroyed while the
    // tween waits or runs.
    engine::Handle<UIAnim> self(this);
    auto onStart = [self, actionOnShowStart = std::move(actionOnShowStart)] {
        if (actionOnShowStart) actionOnShowStart();
        if (self) self->onShowStart.Invoke();
    };
    auto onComplete = [self, actionOnShowCompleted = std::move(actionOnShowCompleted)] {
        if (self) self->OnShowComplete(actionOnShowCompleted);
    };
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::Tweens::Complete(group);
        engine::Tweens::Fade(*group, 1, timeAnimationIn)
            ->SetDelay(timeDelayIn)
            .SetEase(easeIn)
            .SetUnscaled(true)
            .OnStart(std::move(onStart))
            .OnComplete(std::move(onComplete));
    } else if (rect) {
        // The slide ends at anchored position (0, 0), so a panel's resting place is set by its
        // anchors and not by where it was laid out.
        engine::Tweens::AnchorPos(*rect, engine::Vector2{0, 0}, timeAnimationIn)
            ->SetDelay(timeDelayIn)
            .SetEase(easeIn)
            .SetUnscaled(true)
            .OnStart(std::move(onStart))
            .OnComplete(std::move(onComplete));
    }
    // Replaces whatever an earlier Show left, even when the new action is empty.
    this->actionOnHideCompleted = std::move(actionOnHideCompleted);
}

// The status is already IsShow when the caller's action and the bound event run, so either may
// call Hide and be accepted.
void UIAnim::OnShowComplete(const Action& actionOnShowCompleted) {
    ShowChildren();
    SetStatus(UIAnimStatus::IsShow);
    if (actionOnShowCompleted) actionOnShowCompleted();
    onShowCompleted.Invoke();
}

// Accepted while showing or shown. Otherwise, without force, it returns at once and onCompleted is
// not run.
void UIAnim::Hide(Action onCompleted, bool force) {
    if ((_status == UIAnimStatus::IsHiding || _status == UIAnimStatus::IsHide) && !force) return;
    SetStatus(UIAnimStatus::IsHiding);

    engine::Handle<UIAnim> self(this);
    auto onStart = [self] {
        if (self) self->HideChildren();
    };
    auto onComplete = [self, onCompleted = std::move(onCompleted)] {
        if (self) self->OnHideComplete(onCompleted);
    };
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::Tweens::Complete(group);
        engine::Tweens::Fade(*group, 0, timeAnimationOut)
            ->SetDelay(timeDelayOut)
            .SetEase(easeOut)
            .SetUnscaled(true)
            .OnStart(std::move(onStart))
            .OnComplete(std::move(onComplete));
    } else {
        engine::RectTransform* rect = rectTransform.get();
        engine::Vector2 target = UIAnimManager::GetPosBy(rect, positionOut);
        if (rect) {
            engine::Tweens::Complete(rect);
            engine::Tweens::AnchorPos(*rect, target, timeAnimationOut)
                ->SetDelay(timeDelayOut)
                .SetEase(easeOut)
                .SetUnscaled(true)
                .OnStart(std::move(onStart))
                .OnComplete(std::move(onComplete));
        }
    }
}

void UIAnim::OnHideComplete(const Action& onCompleted) {
    SetStatus(UIAnimStatus::IsHide);
    // Taken out of the member before it runs, so it fires once and an action stored during the
    // call is not wiped afterwards.
    Action stored = std::move(actionOnHideCompleted);
    actionOnHideCompleted = nullptr;
    if (stored) stored();
    onHideCompleted.Invoke();
    if (onCompleted) onCompleted();
    SetActive(false);
}

// The list is kept while at least one entry is alive, so a child added later is not picked up
// until all the old ones are gone. Only direct children are searched; deeper panels follow their
// own parent panel.
void UIAnim::CollectChildren() {
    bool anyLive = std::any_of(listAnimation.begin(), listAnimation.end(),
                               [](const engine::Handle<UIAnim>& h) { return static_cast<bool>(h); });
    if (anyLive) return;
    listAnimation.clear();
    for (engine::Transform* child : transform().children()) {
        if (auto* anim = child->gameObject().GetComponent<UIAnim>(); anim && anim->playWithParent)
            listAnimation.emplace_back(anim);
    }
}

void UIAnim::ShowChildren() {
    CollectChildren();
    // Iterates over a copy, since a child's handlers could change listAnimation during the loop.
    auto children = listAnimation;
    for (auto& child : children)
        if (child) child->Show();
}

void UIAnim::HideChildren() {
    CollectChildren();
    auto children = listAnimation;
    for (auto& child : children)
        if (child) child->Hide();
}
