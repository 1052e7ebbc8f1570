/*
 * Counts offences into wanted stars and drives the police chase from them. The stars live in
 * PlayerPreb and the progress toward the next one in UIInstance, so the images are only a view
 * that Init can redraw. PoliceCarOnDelay opens the gate for offences, CaculateStar adds them, and
 * PoliceCarOn turns the stored stars into banners, warning and chasers. EndWanted undoes all of
 * it. The main entry points return early while the meter is idle.
 */
#include "game/city/WantedStars.h"

#include <algorithm>

#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/PoliceCarAI.h"
#include "game/city/UICrash.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UISuggestCursor.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {

// A missing UIInstance does not count as idle, so the meter keeps working without one.
bool Idle() {
    UIInstance* root = UIInstance::Instance.get();
    return root && root->isWanted;
}

bool InChallenge() {
    UIInstance* root = UIInstance::Instance.get();
    return root && root->currentMission != MissionType::None;
}

// Without a UIInstance this reads 0 and SetCount drops its value, so no progress builds up.
float Count() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->countForWantedStar : 0;
}

void SetCount(float value) {
    if (UIInstance* root = UIInstance::Instance.get()) root->countForWantedStar = value;
}

// Repairs the player car as the crash popup's repair does: health 100, a fresh copy in place, and the
// daily achievement of repairs. The crash popup's own repair is used once it is in the city.
void RepairCar() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uICrash) {
        hud->uICrash->FixCar();
        return;
    }
    GameManager* city = GameManager::Instance.get();
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    if (car)
        if (CarHP* health = car->gameObject().GetComponent<CarHP>()) health->hp = 100;
    // The repaired health is also saved for the car in use, not just set on the live one.
    if (UserDataManager* data = UserDataManager::Instance.get())
        data->SetCarHp(data->GetCurrentItemUserUse(ItemType::Car), 100);
    if (city) {
        city->isCarBreak = false;
        city->TurnCar(false);
    }
    // The enum value is the index of the daily counter, which is read and written back one higher.
    const int repair = static_cast<int>(AchievementType::RepairCar);
    PlayerPreb::SetDailyAchievement(repair, PlayerPreb::GetDailyAchievement(repair) + 1);
}

}  // namespace

engine::Handle<WantedStars> WantedStars::Current() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    return hud ? hud->wantedStars.handle() : engine::Handle<WantedStars>();
}

void WantedStars::HideCursor() {
    if (uISuggestCursor) uISuggestCursor->gameObject().SetActive(false);
}

void WantedStars::WarningOff() {
    if (warning) warning->SetActive(false);
}

// Banner scales run on the transform, banner fades on the CanvasGroup and punches on the star's
// transform, so these are killed separately.
void WantedStars::OnDestroy() {
    for (const auto& banner : {wantedRect, wantedLv5Rect})
        if (banner) {
            engine::Tweens::Kill(&banner->transform());
            if (auto* group = banner->GetComponent<engine::CanvasGroup>()) engine::Tweens::Kill(group);
        }
    for (const auto& s : stars)
        if (s) engine::Tweens::Kill(&s->transform());
    startCheckWanted = false;
}

void WantedStars::SetStarSprites(const engine::SpriteRef& sprite) {
    for (const auto& s : stars)
        if (s) s->SetSprite(sprite);
}

// Redraws from the stored values. With 3 stars and 4 offences, images 0 to 2 are full, image 3 is
// filled to 0.4 and image 4 is empty.
void WantedStars::Init() {
    if (Idle()) return;
    gameObject().SetActive(true);
    for (const auto& s : stars)
        if (s) s->SetFillAmount(0);
    // Keeps an out-of-range stored value from filling more than five stars.
    const int wanted = std::clamp(PlayerPreb::WantedStars(), 0, kMaxStars);
    for (int i = 0; i < wanted && i < static_cast<int>(stars.size()); ++i) {
        if (!stars[i]) continue;
        stars[i]->SetFillAmount(1);
        if (wanted == kMaxStars) stars[i]->SetSprite(redStar);
    }
    // The image after the last full star shows the partial progress; at five stars there is no
    // next star to fill.
    if (wanted < kMaxStars && wanted < static_cast<int>(stars.size()) && stars[wanted])
        stars[wanted]->SetFillAmount(Count() / kOffencesPerStar);
    if (GameManager* city = GameManager::Instance.get()) city->StartCountWanted();
}

engine::Routine WantedStars::PoliceCarOnDelay() {
    // The meter can be destroyed during the wait, so the handle is tested before any member is
    // touched.
    engine::Handle<WantedStars> self = this;
    co_await engine::WaitForSeconds{kStartDelay};
    if (!self) co_return;
    startCheckWanted = true;
    // Stars stored from before bring the police back without a new offence.
    PoliceCarOn();
}

// Adds one offence. At 1 star with a count of 9, the count becomes 10, the second image fills to
// 1, the count returns to 0 and 2 stars are stored. Challenges, the start delay and a full meter
// make it do nothing.
void WantedStars::CaculateStar() {
    if (Idle() || InChallenge() || !startCheckWanted || isMax) return;
    SetCount(Count() + 1);
    int wanted = PlayerPreb::WantedStars();
    // A stored value of five or more is normalised to five and skips the progress step;
    // PoliceCarOn below then sets isMax.
    if (wanted > kMaxStars - 1) {
        wanted = kMaxStars;
        PlayerPreb::SetWantedStars(wanted);
    }
    if (wanted < kMaxStars) {
        engine::Image* star = wanted < static_cast<int>(stars.size()) ? stars[wanted].get() : nullptr;
        if (star) star->SetFillAmount(Count() / kOffencesPerStar);
        if (Count() >= kOffencesPerStar) {
            if (star) {
                // Ends a punch still running on this star so that two do not work on the same
                // scale.
                engine::Tweens::Kill(&star->transform(), true);
                engine::Tweens::PunchScale(star->transform(), {0.2f, 0.2f, 0.2f}, 0.4f, 1, 1)
                    ->SetLoops(2, engine::LoopType::Yoyo);
            }
            // The count must be 0 before PoliceCarOn runs, as that is how it recognises a freshly
            // won first star.
            SetCount(0);
            PlayerPreb::SetWantedStars(++wanted);
        }
    }
    // Called on each counted offence, not just on a new star, so police cars that joined the
    // traffic since can take up the chase.
    PoliceCarOn();
    // PoliceCarOn has set isMax by now, so later offences stop at the top and this effect is not
    // repeated.
    if (PlayerPreb::WantedStars() > kMaxStars - 1)
        if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get())
            hud->SpawnParCoin(ParCoinType::Wanted);
}

// Shrinks the banner from 1.5 to 1 in 0.8 s, waits fadeDelay, fades it in 1.5 s, then hides it and
// starts the hint. That takes 2.3 s for the first star and 3.8 s for five stars.
void WantedStars::ShowBanner(engine::GameObject& banner, float fadeDelay) {
    engine::Transform& t = banner.transform();
    // A banner shown again while still animating starts over; its old scale and fade must not run
    // on beside the new ones.
    engine::Tweens::Kill(&t);
    banner.SetActive(true);
    t.SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::CanvasGroup* group = banner.GetComponent<engine::CanvasGroup>();
    if (group) {
        engine::Tweens::Kill(group);
        // An earlier fade left the alpha at 0, which would make the banner invisible.
        group->SetAlpha(1);
    }
    engine::Handle<engine::GameObject> shown = &banner;
    engine::Handle<WantedStars> self = this;
    engine::Tweens::Scale(t, 1, 0.8f)->SetEase(engine::Ease::OutBack).OnComplete([shown, self, fadeDelay] {
        if (!shown) return;
        // The shared ending for both cases: after the fade, or straight after the scale when there
        // is no CanvasGroup to fade.
        auto hide = [shown, self] {
            if (shown) shown->SetActive(false);
            if (self && self->uISuggestCursor) self->uISuggestCursor->Init();
        };
        engine::CanvasGroup* fade = shown->GetComponent<engine::CanvasGroup>();
        if (!fade) {
            hide();
            return;
        }
        engine::Tweens::Fade(*fade, 0, 1.5f)
            ->SetEase(engine::Ease::Linear)
            .SetDelay(fadeDelay)
            .OnComplete(hide);
    });
}

void WantedStars::PoliceCarOn() {
    if (Idle()) return;
    const int wanted = PlayerPreb::WantedStars();
    if (wanted <= 0) return;
    GameManager* city = GameManager::Instance.get();
    if (city) city->isPoliceStarChase = true;
    // True when the first star has just been won, and also after a load with one star and no
    // progress. One star with 3 offences shows no banner.
    if (Count() == 0 && wanted == 1 && wantedRect) ShowBanner(*wantedRect, 0);
    if (wanted >= kMaxStars) {
        // From here CaculateStar ignores offences until PoliceCarOff clears the flag.
        isMax = true;
        if (wantedLv5Rect) ShowBanner(*wantedLv5Rect, 1.5f);
        SetStarSprites(redStar);
        if (warning) warning->SetActive(true);
    }
    ActiveNumberOfPoliceCar();
}

void WantedStars::ActiveNumberOfPoliceCar() {
    GameManager* city = GameManager::Instance.get();
    engine::CityTraffic* traffic = city ? city->trafficComponent.get() : nullptr;
    if (!traffic) return;
    // A car that turns into a chaser leaves the traffic's list, so walk a copy.
    std::vector<engine::Handle<engine::TrafficCar>> cars;
    for (engine::TrafficCar* car : traffic->activeVehicles()) cars.emplace_back(car);
    for (const auto& car : cars) {
        if (!car || !car->isPolice) continue;
        PoliceCarAI* police = car->gameObject().GetComponent<PoliceCarAI>();
        // Cars already chasing are left alone, so repeated calls do not activate them again.
        if (police && !police->policeOn) police->ActivePoliceCar();
    }
}

void WantedStars::PoliceCarOff() {
    if (Idle()) return;
    for (PoliceCarAI* police : PoliceCarAI::All())
        if (police->policeOn) police->DeactivePoliceCar();
    // Lets offences count again after a full meter.
    isMax = false;
}

void WantedStars::EndWanted() {
    if (Idle()) return;
    if (GameManager* city = GameManager::Instance.get()) city->isPoliceStarChase = false;
    // Stars and count are zeroed before Init because Init draws from both; in the other order the
    // old meter would reappear.
    PlayerPreb::SetWantedStars(0);
    SetCount(0);
    Init();
    RepairCar();
    if (warning) warning->SetActive(false);
    // Init only ever sets the red sprite, so the white one has to be restored here.
    SetStarSprites(whiteStar);
    PoliceCarOff();
    if (uISuggestCursor) uISuggestCursor->gameObject().SetActive(false);
}
