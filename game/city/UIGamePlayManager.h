#pragma once

#include <deque>

#include "game/data/GameEnums.h"
#include "game/ui/ScreenRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class CanvasGroup;
class DashboardButton;
class GameObject;
class Image;
class RichTextLabel;
class UIParticleEffect;
}  // namespace engine

class UISpeedDetail;
class UIScoreTitle;
class UISuggestCursor;
class CarComponent;
// The HUD's panels and popups, each with a code file of its own.
class UICrash;
class AnimCollect;
class UIGameOtherGift;
class MissionCall;
class UIRadaMission;
class UIShowInterInCity;
class UICarHeal;
class UIStartMission;
class AchievementAnim;
class UIAfterCutScene;
class UICopChase;
class UIGroupWord;
class WantedStars;
class UITrafficFine;
class UICormercialGift;

// The hub of the city's heads-up display: it holds every HUD panel and in-city popup, hides and shows the
// HUD for screens and cut scenes, handles the HUD buttons, credits the coin bursts and runs the
// mission-offer timer. The city, the missions and the result, pause and gift screens reach the HUD through
// its public fields and calls, so their names stay as they are. A scene singleton: the first hub of a city
// load records itself, a later one removes its own object, and the hub of a city that has gone counts as
// absent.
class UIGamePlayManager : public engine::Component {
  public:
    // The hub of the loaded city; empty outside the city.
    static engine::Handle<UIGamePlayManager> Instance;

    // Real seconds of the HUD's fades out and in, and of the first visit's fade out.
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFirstVisitFadeSeconds = 0.3f;
    // Game seconds the white flash stays.
    static constexpr float kFlashSeconds = 0.05f;
    // The coins a burst of each kind pays, and the currency source it is reported with.
    static int BurstCoins(ParCoinType type);
    static const char* BurstSource(ParCoinType type);

    engine::Handle<UISpeedDetail> uISpeedDetail;           // speedometer and distance
    engine::Handle<engine::Image> imgNos;                  // nitro gauge, filled to the car's nitro / 100
    engine::Handle<engine::GameObject> uiDis;              // distance panel, hidden in the time trial
    engine::Handle<engine::GameObject> mobileDrag;         // on-screen steering control
    ScreenRef<UICrash> uICrash;                            // crash and repair popup
    engine::Handle<AnimCollect> animCollect;               // reward card animation
    ScreenRef<UIGameOtherGift> uIGameOtherGift;            // in-city gift popup
    ScreenRef<MissionCall> missionCall;                    // mission offer popup and its timer
    ScreenRef<UIRadaMission> uiRadaMission;                // time-trial score panel
    ScreenRef<UIShowInterInCity> uIShowInterInCity;        // in-city ad-break popup
    engine::Handle<engine::GameObject> time;               // mission timer panel
    engine::Handle<engine::RichTextLabel> txtTime;         // mission timer text, written by the countdown
    engine::Handle<CarComponent> carComponent;             // the player car's component
    engine::Handle<engine::CanvasGroup> gameUi;            // the whole HUD group, faded and switched
    engine::Handle<engine::GameObject> flash;              // white flash image
    ScreenRef<UICarHeal> uICarHeal;                        // car health readout
    ScreenRef<UIStartMission> uIStartMission;              // mission 3-2-1-GO
    engine::Handle<AchievementAnim> achievementAnim;       // distance-achievement banner
    engine::Handle<engine::GameObject> btnReSpawn;         // respawn button
    engine::Handle<engine::GameObject> btnPause;           // pause button
    engine::Handle<engine::GameObject> vitrualCamera;      // city follow camera
    engine::Handle<UIAfterCutScene> uiAfterCutScene;       // story dialogue
    engine::Handle<engine::GameObject> uiCutScene;         // cut-scene overlay
    engine::Handle<engine::GameObject> dockCam;            // dock cut-scene camera
    engine::Handle<engine::GameObject> policeCam;          // wanted cut-scene camera
    engine::Handle<engine::Image> layerBlack;              // HUD black layer (fades use the root's)
    engine::Handle<engine::GameObject> layerNative;        // layer behind the in-city native ad
    ScreenRef<UICopChase> uiCopChase;                      // police chase and low-health overlay
    engine::Coroutine missionShowCall;                     // the running mission-offer timer, if any
    engine::Handle<UIScoreTitle> uIScoreTitle;             // stunt counters
    engine::Handle<engine::GameObject> currencyManager;    // coin and gem counters
    engine::Handle<engine::GameObject> btnDailyhunt;       // daily-hunt button
    engine::Handle<UISuggestCursor> nitroSuggestCursor;    // hint cursor on the nitro button
    engine::Handle<engine::UIParticleEffect> speedEffect;  // speed lines while nitro burns
    ScreenRef<UIGroupWord> uIGroupWord;                    // letter-hunt word panel
    engine::Handle<engine::UIParticleEffect> parCoin;      // the coin burst
    ScreenRef<WantedStars> wantedStars;                    // wanted-level stars
    ScreenRef<UITrafficFine> uITrafficFine;                // traffic fine popup
    ScreenRef<UICormercialGift> uICormercialGift;          // gift after the ad break
    ParCoinType parCoinType = ParCoinType::None;           // kind of the latest burst in flight
    engine::Handle<engine::DashboardButton> btnHeadlight;  // headlight button of the car dashboard
    engine::Handle<engine::CanvasGroup> notiDestroyCar;    // the destroyed-car notice

    // Fades the HUD out and switches it off, fades the mini-map out, mutes the car and effect sounds and
    // hides the steering control.
    void OffGameUI();
    // The same, but the mini-map stays.
    void OffGameUIWitthoutMiMap();
    // Brings the HUD back: sounds, the group faded in, the mini-map (not in the ramp course), steering.
    void OnGameUI();

    // Starts the mission-offer timer in free roam while the car is whole; a timer already running is
    // stopped first, so only one ever runs.
    void StartCountDownShowCall();
    // Stops the mission-offer timer.
    void StopCountDownShowCall();

    // The pause button.
    void ClickPause();
    // The shop button.
    void ClickShop();
    // The daily-hunt button.
    void OpenDailyHunt();
    // The respawn button: the crash popup for a broken car, else the car back on its wheels.
    void Click_ReSpawnCar();
    // The repair button: the crash popup when the car's health is below 80.
    void ClickRepairCar();
    // The wanted stars: the traffic fine popup while there are stars.
    void OpenTrafficFine();

    // A white flash for a moment.
    void PlayFlash();
    // The root's black layer in and out.
    void BlackEffect();
    // Plays a coin burst of a kind; its coins are credited when the burst ends.
    void SpawnParCoin(ParCoinType parCoinType);
    // True while a coin burst has coins still to credit (they arrive at the burst's end).
    bool BurstsPending() const { return !pendingBursts_.empty(); }
    // True while the bursts' coins are being credited (the city's own pick-ups and wrecks, not a screen's).
    bool CreditingBursts() const { return creditingBursts_; }
    // Credits every burst played since the last credit, each with its own kind and amount.
    void BonusCoin();
    // The notice of a wrecked traffic car, followed by its coin burst.
    void ShowNotiDestroyCar();

    // The HUD's first-frame work, run once. The city controller runs it before its own first frame, so the
    // HUD reads "FirstTimeOpen" before the controller stores it, whatever order the scene holds them in.
    void EnsureFirstFrame();
    // True once the first-frame work has run.
    bool firstFrameDone() const { return firstFrameDone_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

  private:
    struct CoinBurst {
        ParCoinType type;
        int coins;
    };
    void HideGroup();
    void FadeGroup(float alpha, float seconds);
    engine::Routine FlashRoutine();
    std::deque<CoinBurst> pendingBursts_;
    bool creditingBursts_ = false;
    engine::EventToken parCoinToken_ = 0;
    engine::Handle<engine::UIParticleEffect> subscribedParCoin_;
    bool firstFrameDone_ = false;
};
