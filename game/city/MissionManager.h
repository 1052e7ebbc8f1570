#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/Level.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

class LevelManager;

// The shared part of the five challenge managers. Each manager sits on its own scene object, which the
// city controller activates for the running challenge; its first frame builds the level the player's saved
// mission level selects and has the controller place the car at the level's start. The 3-2-1-GO starts
// the countdown; the result flows stop it.
class MissionManager : public engine::Component {
  public:
    engine::Handle<LevelManager> levelManager;  // the built level
    engine::WaitForSeconds oneSecondtime{1};    // one second of game time, the countdown's step
    int time = 60;                              // the countdown's length in seconds
    engine::Coroutine countDown;                // the running countdown
    // The scene template a level list entry names (set by the scene); an empty template when unknown.
    std::function<engine::Prefab(const std::string& name)> levelTemplates;

    // Starts the countdown (a running one is stopped first, so only one ever counts).
    void StartCountTime();
    // Stops the countdown when one runs.
    void EndCountTime();
    // What happens when the countdown runs out: the fail flow with the reason TimeOut.
    virtual void EndTime();
    // The seconds the countdown shows now.
    int count() const { return count_; }

    // The manager of the running challenge (UIInstance.currentMission), or nullptr.
    static MissionManager* Running();
    // The challenge's name in the offer's question ("" for a type without one).
    static std::string Title(MissionType type);
    // The challenge's analytics value ("" for a type without one).
    static std::string AnalyticsValue(MissionType type);
    // The countdown's text: "{0:00}:{1:00}:{2:00}" with 0, seconds / 60 and seconds % 60.
    static std::string TimeText(int seconds);
    // The number of levels of a challenge; the saved level wraps to 0 there.
    static int LevelCount(MissionType type);
    // Opens the win flow (UIWinNew.Init on UIInstance.uiWin).
    static void OpenWin();
    // Opens the fail flow with its reason (UIFail.Init on UIInstance.uiFail).
    static void OpenFail(LoseReason reason);
    // The level list of a challenge in the catalogue, or nullptr without a catalogue.
    static const std::vector<Level>* LevelList(MissionType type);

  protected:
    // The first frame: the play-start count, then each manager's own set-up.
    void Start() override;
    void OnDisable() override;

    // The challenge this manager runs.
    virtual MissionType Type() const = 0;
    // The play-start count: while "PlayerSession" is 9 or less, its event and the stored value + 1.
    void PlayStartCount();
    // Wraps the saved level (10 or more, 30 for the ramp course, becomes 0) and builds it; true when a
    // level was built.
    bool BuildLevel();
    // Logs "x_screen_mission" and the challenge's level start event.
    void LogLevelStart();

  private:
    engine::Routine CountDownRoutine();
    void ShowTime() const;
    int count_ = 0;
};
