#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/AnimType.h"
#include "framework/ui/MovePosition.h"
#include "framework/ui/NavigationType.h"
#include "framework/ui/UIAnimStatus.h"
#include "platform/engine/BoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Ease.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

// An animated screen or popup: slides in from a screen edge (or fades in with a canvas group), runs its
// start and completion actions, shows and hides its child panels with itself and deactivates its object
// once hidden. Panels animate on unscaled time, so they play while the game is paused.
class UIAnim : public engine::Component {
  public:
    // Handler of status changes.
    using OnStatusChangedDelegate = std::function<void(UIAnimStatus status)>;
    // An action without arguments handed to Show and Hide.
    using Action = std::function<void()>;

    // Whether the panel takes part in the screen or popup exclusion.
    NavigationType navigation = NavigationType::None;
    // A parent panel shows and hides this panel with itself.
    bool playWithParent = true;
    // Show on the first frame instead of hiding (a panel shown before its first frame stays shown).
    bool playAnimAtStart = false;
    // Raised on every status change, with the new status.
    engine::Event<UIAnimStatus> OnAnimStatusChanged;
    // How the panel comes in; a fade here gives the panel a canvas group.
    AnimType animationIn = AnimType::SlideIn;
    // Easing of the show.
    engine::Ease easeIn = engine::Ease::OutCubic;
    // Where a show starts.
    MovePosition positionStart = MovePosition::BottomScreenEdge;
    // Length of the show, in seconds.
    float timeAnimationIn = 0.25f;
    // Wait before the show moves, in seconds.
    float timeDelayIn = 0;
    // Raised when the show begins to move.
    engine::BoundEvent<> onShowStart;
    // Raised when the show has completed.
    engine::BoundEvent<> onShowCompleted;
    // How the panel goes out; a fade here gives the panel a canvas group.
    AnimType animationOut = AnimType::SlideOut;
    // Easing of the hide.
    engine::Ease easeOut = engine::Ease::InCubic;
    // Where a hide ends.
    MovePosition positionOut = MovePosition::BottomScreenEdge;
    // Length of the hide, in seconds.
    float timeAnimationOut = 0.175f;
    // Wait before the hide moves, in seconds.
    float timeDelayOut = 0;
    // Raised when a hide has completed.
    engine::BoundEvent<> onHideCompleted;
    // The panel's own UI rectangle.
    engine::Handle<engine::RectTransform> rectTransform;
    // The panel's canvas group when it fades; empty when it slides.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Run by the next completed hide, then cleared.
    Action actionOnHideCompleted;
    // Child panels that follow this one, collected on first use.
    std::vector<engine::Handle<UIAnim>> listAnimation;

    // The current status.
    UIAnimStatus status() const { return _status; }
    // Changes the status, raising OnAnimStatusChanged when it differs.
    void SetStatus(UIAnimStatus value);
    // True while a show or a hide is moving.
    bool isAnimation() const {
        return _status == UIAnimStatus::IsShowing || _status == UIAnimStatus::IsHiding;
    }

    // Shows the panel: onShowStart when the motion begins, onShowCompleted when it ends; onHideCompleted is
    // kept for the next completed hide.
    void Show(Action actionOnShowStart = {}, Action actionOnShowCompleted = {},
              Action actionOnHideCompleted = {});
    // Hides the panel, running onCompleted at the end; force hides again also when hidden or hiding.
    void Hide(Action onCompleted = {}, bool force = false);
    // Show without actions, for buttons bound in scene data.
    void SetShow() { Show(); }
    // Hide without an action, for buttons bound in scene data.
    void SetHide(bool force = false) { Hide({}, force); }
    // Activates or deactivates the panel's object.
    void SetActive(bool active);

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool RefusedByOtherOfKind() const;
    void CollectChildren();
    void ShowChildren();
    void HideChildren();
    void OnShowComplete(const Action& actionOnShowCompleted);
    void OnHideComplete(const Action& onCompleted);

    UIAnimStatus _status = UIAnimStatus::IsHide;
};
