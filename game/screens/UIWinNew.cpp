/*
 * Ends a won challenge and plays the opening of its result screen, from the titles through a
 * message to the chest phase. BeginWin, StopPlay and LogWin keep no state of this screen, which
 * lets UIWin share them. Init guards against reopening, stops play, resets the phases and titles
 * while the panel is still hidden, then shows it and starts the tweens. Each later step is started
 * by the completion of the one before, ending in uIWinPhaseOne's Init. Close has to put the panel
 * back into its hidden state before Init can run again.
 */
#include "game/screens/UIWinNew.h"

#include "ads/AdsManager.h"
#include "framework/GameStateManager.h"
#include "framework/services/FirebaseManager.h"
#include "game/city/CarComponent.h"
#include "game/city/GameManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// Turns an empty handle into a null object, which SetShown skips, so phases not set in the scene
// need no test by the caller.
template <class T>
engine::GameObject* ObjectOf(const engine::Handle<T>& h) {
    return h ? &h->gameObject() : nullptr;
}
}  // namespace

// An empty name means the type has no win event, and LogWin then sends nothing.
std::string UIWinNew::WinEvent(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return FirebaseEvent::LEVEL_ROPEBANK_WIN;
        case MissionType::Shipper:
            return FirebaseEvent::LEVEL_SHIP_WIN;
        case MissionType::Rada:
            return FirebaseEvent::LEVEL_RADA_WIN;
        case MissionType::MegaRamp:
            return FirebaseEvent::LEVEL_MEGARAMP_WIN;
        case MissionType::ZigZag:
            return FirebaseEvent::LEVEL_ZIGZAG_WIN;
        default:
            return "";
    }
}

// Takes the player's car out of play and sets the HUD and camera for the result. A mission outside
// the cases, such as None, still stops the vehicle and the clock but leaves the HUD and camera as
// they are.
void UIWinNew::StopPlay(MissionType mission) {
    if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle()) {
        car->canControl = false;
        car->Stop();
    }
    // Every result stops the running challenge's clock, so a countdown ending under the screen opens
    // nothing more.
    if (MissionManager* running = MissionManager::Running()) running->EndCountTime();
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    // This is the HUD's CarComponent, which plays the win camera, not the CarController stopped
    // above. Without a HUD it is null and the camera step is skipped.
    CarComponent* car = hud ? hud->carComponent.get() : nullptr;
    switch (mission) {
        case MissionType::RopeBank:
            if (car) car->PlayCamWin();
            if (GameManager* city = GameManager::Instance.get(); city && city->missionBankManager)
                city->missionBankManager->StopAICar();
            if (hud) hud->OffGameUI();
            break;
        case MissionType::Shipper:
        case MissionType::Rada:
        case MissionType::ZigZag:
            if (hud) hud->OffGameUI();
            if (car) car->PlayCamWin();
            break;
        case MissionType::MegaRamp:
            // The ramp uses its own HUD call in place of OffGameUI, and the drag control is
            // switched off separately.
            if (hud) hud->OffGameUIWitthoutMiMap();
            if (car) car->PlayCamWin();
            if (hud && hud->mobileDrag) hud->mobileDrag->SetActive(false);
            break;
        default:
            break;
    }
}

// The common start of both win screens. Callers run it before showing their panel, so play has
// stopped by the time the result is visible.
void UIWinNew::BeginWin(MissionType mission) {
    GameStateManager::Complete();
    if (UIInstance* root = UIInstance::Instance.get()) root->stopBreakCar = true;
    StopPlay(mission);
}

// The level is read at the moment of the call, so the order against CountWin decides the number
// sent: at level 3 it logs 3 before the raise and 4 after it. Init in this class calls it without
// a CountWin of its own before it.
void UIWinNew::LogWin(MissionType mission) {
    const std::string event = WinEvent(mission);
    if (!event.empty() && UserDataManager::Instance)
        Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(
            event, {{FirebaseEvent::PARAM_LEVEL,
                     std::to_string(UserDataManager::Instance->GetMissionLevel(mission))}});
}

void UIWinNew::Init() {
    UIInstance* root = UIInstance::Instance.get();
    if (root) {
        // A fail screen already up keeps the result: a finish reached afterwards does not turn it
        // into a win.
        if (root->uiFail && root->uiFail->gameObject().activeSelf()) return;
    }
    // A second finish entry while the screen plays would restart it and pay the chest and the level again.
    if (gameObject().activeSelf()) return;
    const MissionType mission = root ? root->currentMission : MissionType::None;

    BeginWin(mission);
    // Phases left over from an earlier opening are put back: only phase zero, which precedes the
    // chest, is visible at the start.
    SetShown(ObjectOf(uIWinPhaseOne), false);
    SetShown(ObjectOf(uIWinPhaseTwo), false);
    SetShown(uIWinPhaseZero.get(), true);

    using namespace Korvath::Base::Ads;
    AdsManager::Instance()->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::CenterLeft, {0, 0},
                                     "Default");

    engine::Image* titleImage = title ? title->gameObject().GetComponent<engine::Image>() : nullptr;
    engine::RichTextLabel* titleLabel =
        title2 ? title2->gameObject().GetComponent<engine::RichTextLabel>() : nullptr;
    // The titles are made transparent and moved to opposite sides before the panel is shown, so
    // they are not seen at the places where the last opening left them.
    if (titleImage) titleImage->SetColor(engine::Color(1, 1, 1, 0));
    if (mess) mess->SetAlpha(0);
    if (titleLabel) titleLabel->SetAlpha(0);
    if (title) title->SetAnchoredPosition({-kTitleStartX, title->anchoredPosition().y});
    if (title2) title2->SetAnchoredPosition({kTitleStartX, title2->anchoredPosition().y});

    // Counts openings since the last Close, which sets it back to 0.
    ++opened;

    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);
    LogWin(mission);

    if (titleLabel) engine::Tweens::Fade(*titleLabel, 1, 1);
    if (titleImage) engine::Tweens::Fade(*titleImage, 1, 1);
    if (title) engine::Tweens::AnchorPosX(*title, 0, 1);
    engine::Handle<UIWinNew> self(this);
    if (!title2) {
        ShowMess();
        return;
    }
    // The raw pointers are wrapped in handles because the callback runs a second later and has to
    // test whether the picture and label still exist.
    engine::Handle<engine::Image> image(titleImage);
    engine::Handle<engine::RichTextLabel> label(titleLabel);
    // The second title's move drives the sequence: 1 s to slide in, a 1 s pause and a 1 s fade
    // out, so the message starts about 3 s after the tweens begin. Without a label there is no
    // fade to wait for and the message follows at once.
    engine::Tweens::AnchorPosX(*title2, 0, 1)->OnComplete([self, image, label] {
        if (!self) return;
        if (image) engine::Tweens::Fade(*image, 0, 1)->SetDelay(1);
        if (label)
            engine::Tweens::Fade(*label, 0, 1)->SetDelay(1).OnComplete([self] {
                if (self) self->ShowMess();
            });
        else
            self->ShowMess();
    });
}

void UIWinNew::ShowMess() {
    engine::Handle<UIWinNew> self(this);
    // The step to the chest is kept in one function because it is reached in two ways, directly
    // when there is no message and otherwise after the message has been shown.
    auto toChest = [self] {
        if (!self) return;
        SetShown(self->uIWinPhaseZero.get(), false);
        if (self->uIWinPhaseOne) self->uIWinPhaseOne->Init();
    };
    if (!mess) {
        toChest();
        return;
    }
    engine::Handle<engine::CanvasGroup> group = mess;
    engine::Tweens::Fade(*mess, 1, 1)->OnComplete([group, toChest] {
        if (!group) return;
        // Only the completion of this tween matters: it holds the message for 1 s after its 1 s
        // fade in, before the chest phase takes over.
        engine::Tweens::Scale(group->transform(), 1.0f, 1)->OnComplete(toChest);
    });
}

void UIWinNew::Close() {
    opened = 0;
    // The panel must read as hidden, or the next opening's show would be refused.
    if (UIAnim* panel = ScreenPanel::Of(this)) panel->SetStatus(UIAnimStatus::IsHide);
    // Deactivating the object is also what lets Init run again, as it returns early while the
    // object is active.
    gameObject().SetActive(false);
}
