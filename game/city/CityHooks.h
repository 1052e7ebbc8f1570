#pragma once

#include <functional>

#include "game/data/GameEnums.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

// The calls that the HUD, the city controller and the player car make into city screens and city parts
// that are built on their own (popups, overlays, the wanted level, the letter hunt, the mission offer).
// Each slot stands for one call, named in its comment, and is set by that part when it is built; an empty
// slot does nothing. When a part lands, its callers call it directly and its slot goes.
struct CityHooks {
    CityHooks() = delete;

    // Shows the free-reward shop screen.
    static inline std::function<void()> shopShow;
    // Shows the daily-hunt screen on its goals tab.
    static inline std::function<void()> dailyHuntShowGoals;
    // UICrash.Init: opens the crash and repair popup.
    static inline std::function<void()> crashInit;
    // UITrafficFine.Init: opens the traffic fine popup.
    static inline std::function<void()> trafficFineInit;
    // Hides the wanted stars' hint cursor.
    static inline std::function<void()> wantedHideCursor;
    // WantedStars.CaculateStar: counts one offence toward the next wanted star.
    static inline std::function<void()> wantedCaculateStar;
    // WantedStars.Init: starts the wanted meter of a free-roam visit.
    static inline std::function<void()> wantedInit;
    // Switches the wanted meter's warning object off.
    static inline std::function<void()> wantedWarningOff;
    // UIGroupWord.Init: starts the letter-hunt word panel.
    static inline std::function<void()> groupWordInit;
    // GameManager.SpawnLetterItem's work: places the letters of the current word.
    static inline std::function<void()> spawnLetterItem;
    // MissionCall.CountTimeShow: the mission-offer timer routine, run on the HUD.
    static inline std::function<engine::Routine()> missionCallCountTimeShow;
    // UICopChase.Init: asks for an overlay (the low-health one from the car).
    static inline std::function<void(UIFeeling)> copChaseInit;
    // UICarHeal.showHP: shows the car's health.
    static inline std::function<void(float)> carHealShowHP;
    // The direction arrow above the car, turned each physics step in the delivery and time-trial runs.
    static inline std::function<void()> directionArrowShipper;
    static inline std::function<void()> directionArrowRada;

    // UIGameOtherGift.ShowBonusCoin: the in-city bonus-coin offer after a coin pick-up.
    static inline std::function<void()> giftShowBonusCoin;
    // UICrash.FixCar: repairs the player car as the crash popup does (the paid traffic fine uses it too).
    static inline std::function<void()> crashFixCar;

    // The police delay routine of the wanted meter, run on the city controller.
    static inline std::function<engine::Routine()> wantedCountDown;
    // The running challenge's level start point (its levelManager.startPos), where the mission car spawns.
    static inline std::function<engine::GameObject*()> missionStartPos;
    // Plays the running level's intro timeline (the ramp and zig-zag courses).
    static inline std::function<void()> missionPlayLevelTimeline;

    // Empties every slot (tests, and a fresh start).
    static void Reset();
};
