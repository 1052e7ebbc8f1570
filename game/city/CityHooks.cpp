/*
 * Clears the shared callbacks through which city code reaches separately built screens. The slots
 * are static and outlive a scene, so a stale callback stays callable until it is replaced or
 * reset.
 */
#include "game/city/CityHooks.h"

// A new slot needs its own line here.
void CityHooks::Reset() {
    shopShow = nullptr;
    dailyHuntShowGoals = nullptr;
    crashInit = nullptr;
    trafficFineInit = nullptr;
    wantedHideCursor = nullptr;
    wantedCaculateStar = nullptr;
    wantedInit = nullptr;
    wantedWarningOff = nullptr;
    groupWordInit = nullptr;
    spawnLetterItem = nullptr;
    missionCallCountTimeShow = nullptr;
    copChaseInit = nullptr;
    carHealShowHP = nullptr;
    directionArrowShipper = nullptr;
    directionArrowRada = nullptr;
    wantedCountDown = nullptr;
    giftShowBonusCoin = nullptr;
    crashFixCar = nullptr;
    missionStartPos = nullptr;
    missionPlayLevelTimeline = nullptr;
}
