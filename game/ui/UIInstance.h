#pragma once

#include <array>

#include "game/data/BaseItemData.h"
#include "game/data/GameEnums.h"
#include "game/ui/ScreenRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class Camera;
class EventSystem;
class Image;
}  // namespace engine

// The screens the root holds; each is its own component, built with the screen's scene content.
class UIGaraCustom;
class UIGaraManager;
class UIPause;
class UIShop;
class UIDailyReward;
class UIWinNew;
class UIFail;
class UILoading;
class UISetting;
class UIChooseCar;
class UIDailyHunt;
class UICharacterStore;
class UITryCharacter;
class UISuggestCursor;
class UINoti;
class UIRate;

// The persistent UI root: one object kept across scene loads that holds every global screen and the small
// pieces of run state that the screens and the city share. Its public fields are read and written directly
// by the city, the garage and the screens, so their names stay as they are. The first root records itself
// as Instance and keeps its object across loads; a later one removes its own object and does nothing else.
class UIInstance : public engine::Component {
  public:
    // The live root; empty when there is none (a destroyed root counts as absent).
    static engine::Handle<UIInstance> Instance;

    engine::Handle<engine::Camera> uiCam;             // the UI camera, stacked onto the city's and garage's
    engine::Handle<UIGaraCustom> uiGaraCustom;        // car customisation
    engine::Handle<UIGaraManager> uiGara;             // the garage screen, shown when the root is enabled
    engine::Handle<UIPause> uIPause;                  // pause
    ScreenRef<UIShop> uIShop;                         // the free-reward shop
    ScreenRef<UIDailyReward> uIDailyRewardFirstWeek;  // the daily login reward of the first week
    ScreenRef<UIDailyReward> uIDailyReward;           // the daily login reward of later weeks
    engine::Handle<UIWinNew> uiWin;                   // the mission win flow
    engine::Handle<UIFail> uiFail;                    // the mission fail flow
    ScreenRef<UILoading> uiLoading;           // the loading screen; every scene change goes through it
    ScreenRef<UISetting> uISetting;           // settings
    engine::Handle<UIChooseCar> uIChooseCar;  // the first-run car choice
    ScreenRef<UIDailyHunt> uIDailyHunt;       // daily goals and achievements
    engine::Handle<UICharacterStore> uICharacterStore;  // the driver wardrobe
    engine::Handle<UITryCharacter> uITryCharacter;      // the driver try-out
    // The mission being played, None in free roam. It survives the reload of the city that starts or ends
    // a mission, which is how the city learns what to set up.
    MissionType currentMission = MissionType::None;
    engine::Handle<engine::Image> layerBlack;  // full-screen black layer for fades
    // Raised by the garage when a car or part is selected; shown tiles and panels listen while enabled.
    engine::Event<const BaseItemData&> onItemChanged;
    // The same for wardrobe pieces.
    engine::Event<const BaseItemData&> onItemChangedCharacter;
    // While true the player car ignores collisions: no damage, no offences.
    bool stopBreakCar = false;
    // How long BtnDelay keeps the UI input off, in real time.
    engine::WaitForSecondsRealtime waitTime{0.6f};
    // Hint cursors of the garage and daily-hunt screens: 0 upgrade, 1 unlock, 2 customise, 3 ad.
    std::array<ScreenRef<UISuggestCursor>, 4> suggestCursor;
    // Show the nitro-button hint in the next city HUD.
    bool nitroCursor = false;
    // The MissionType number of the mission to guide the player to; -1 for none.
    int missionSuggest = -1;
    ScreenRef<UINoti> uINoti;  // the notice popup
    // Offences counted toward the next wanted star; not stored.
    float countForWantedStar = 0;
    ScreenRef<UIRate> uIRate;  // the review prompt
    // True after the first in-city ad break; later breaks come at the shorter interval.
    bool isInterCityNext = false;
    // Set on the object: while true the wanted level does nothing.
    bool isWanted = false;
    // Seconds of air time since the application started.
    float airTime = 0;
    // Obstacles destroyed since the application started.
    float obtacle = 0;
    // Seconds left on the countdown of the last mission.
    float coutTime = 0;

    // Switches the shared UI input off for waitTime of real time, against double clicks during screen
    // changes. A call while the block runs starts it again.
    void BtnDelay();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // True for the recorded root; a duplicate about to go does nothing.
    bool IsInstance() const;
    // The input block: off, wait, on again.
    engine::Routine BtnDelayRoutine();

    engine::EventToken stateToken_ = 0;
    engine::Coroutine inputBlock_;
    engine::Handle<engine::EventSystem> blockedInput_;
};
