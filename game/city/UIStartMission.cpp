/*
 * Plays a staged countdown and then starts the selected challenge. Enabling the object queues the
 * four pictures one second apart, and the end of the last one's fade leads to StartGame. That
 * method reads the current mission from UIInstance, wakes the matching manager, returns control of
 * the car and deactivates this object. The last picture carries the start, so a path on which it
 * cannot be animated has to call StartGame itself.
 */
#include "game/city/UIStartMission.h"

#include <vector>

#include "game/city/CarComponent.h"
#include "game/city/GameManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCheckPointManager.h"
#include "game/city/MissionShipperManager.h"
#include "game/city/MissionZigZagManager.h"
#include "game/city/UICopChase.h"
#include "game/city/UIGamePlayManager.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {

// Without a UIInstance the mission counts as None, so StartGame still turns the traffic on but
// starts no timer.
MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}

engine::Image* ImageOf(engine::RectTransform* rect) {
    return rect ? rect->gameObject().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// The delays of 0 to 3 s match the 0.2 s slide plus 0.8 s fade, so one picture is gone when the
// next arrives and the game starts after about 4 s. The respawn button is hidden first because a
// missing imgGO makes the last Slide call StartGame at once, which shows the button again.
void UIStartMission::OnEnable() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->btnReSpawn)
        hud->btnReSpawn->SetActive(false);
    Slide(img3.get(), kEnd3, 0, false);
    Slide(img2.get(), kEnd2, 1, false);
    Slide(img1.get(), kEnd1, 2, false);
    Slide(imgGO.get(), kEndGo, 3, true);
}

// Runs one picture from off screen to x, then fades it out; last marks the picture whose end
// starts the challenge.
void UIStartMission::Slide(engine::RectTransform* rect, float x, float delay, bool last) {
    if (!rect) {
        if (last) StartGame();
        return;
    }
    const engine::Vector2 at = rect->anchoredPosition();
    // A previous run leaves the picture at its end position, so it goes back to the start; only x
    // changes and the layout's y is kept.
    rect->SetAnchoredPosition({last ? kStartXGo : kStartX, at.y});
    engine::Handle<engine::Image> image = ImageOf(rect);
    // Restores the opacity that the last fade took away; without this a replay would slide an
    // invisible picture.
    if (image) image->SetColor(engine::Color::white());
    // The word written on the picture comes and goes with it.
    std::vector<engine::Handle<engine::RichTextLabel>> words;
    for (engine::RichTextLabel* word : rect->gameObject().GetComponentsInChildren<engine::RichTextLabel>()) {
        engine::Color c = word->color();
        c.a = 1;
        word->SetColor(c);
        words.emplace_back(word);
    }
    // The callbacks run seconds later, when the objects may be gone, so they hold handles and test
    // them before use.
    engine::Handle<UIStartMission> self = this;
    engine::Tweens::AnchorPosX(*rect, x, kSlideSeconds)
        ->SetDelay(delay)
        .OnComplete([image, words, last, self] {
            // With no image there is no fade to wait for, so the last picture starts the game
            // directly.
            if (!image) {
                if (last && self) self->StartGame();
                return;
            }
            for (const auto& word : words)
                if (word) engine::Tweens::Fade(*word, 0, kFadeSeconds);
            engine::Tweens::Fade(*image, 0, kFadeSeconds)->OnComplete([last, self] {
                if (last && self) self->StartGame();
            });
        });
}

void UIStartMission::OnDisable() {
    for (const auto& rect : {img3, img2, img1, imgGO}) {
        if (!rect) continue;
        // The slide is bound to the rect and the fades to the image and the words, so all of these
        // targets have to be killed.
        engine::Tweens::Kill(rect.get());
        if (engine::Image* image = ImageOf(rect.get())) engine::Tweens::Kill(image);
        for (engine::RichTextLabel* word :
             rect->gameObject().GetComponentsInChildren<engine::RichTextLabel>())
            engine::Tweens::Kill(word);
    }
}

// Tolerates missing managers: each is tested, and the car and buttons are still handed over when
// one is absent.
void UIStartMission::StartGame() {
    const MissionType mission = CurrentMission();
    GameManager* city = GameManager::Instance.get();
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    // MegaRamp and RopeBank leave the ambient traffic as it is; the other missions, None included,
    // switch it on.
    if (city && city->trafficComponent && mission != MissionType::MegaRamp &&
        mission != MissionType::RopeBank)
        city->trafficComponent->gameObject().SetActive(true);
    switch (mission) {
        case MissionType::RopeBank:
            if (city && city->missionBankManager) {
                city->missionBankManager->StartCountTime();
                city->missionBankManager->StartAiCar();
            }
            if (hud && hud->uiCopChase) hud->uiCopChase->Init(UIFeeling::CopChase);
            break;
        case MissionType::Shipper:
            if (city && city->missionShipperManager) city->missionShipperManager->StartCountTime();
            break;
        case MissionType::Rada:
            if (city && city->missionCheckPointManager) city->missionCheckPointManager->StartCountTime();
            break;
        case MissionType::ZigZag:
            if (city && city->missionZigZagManager) city->missionZigZagManager->StartCountTime();
            break;
        default:
            break;
    }
    // A car broken during the intro is refused control and shows its break-down flow again.
    if (engine::CarController* player = engine::CarSceneManager::PlayerVehicle()) {
        // GiveControl may refuse a broken car, so canControl is written directly only for a car
        // without a CarComponent.
        if (CarComponent* car = player->gameObject().GetComponent<CarComponent>())
            car->GiveControl();
        else
            player->canControl = true;
    }
    if (hud) {
        if (hud->btnReSpawn) hud->btnReSpawn->SetActive(true);
        if (hud->btnPause) hud->btnPause->SetActive(true);
    }
    // Comes last because switching the object off ends the countdown through OnDisable.
    gameObject().SetActive(false);
}
