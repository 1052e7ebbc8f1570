#include "game/city/CityHooks.h"

void CityHooks::Reset() {
    pauseInit = nullptr;
    shopShow = nullptr;
    crashInit = nullptr;
    trafficFineInit = nullptr;
    wantedHideCursor = nullptr;
    wantedCaculateStar = nullptr;
    wantedInit = nullptr;
    wantedWarningOff = nullptr;
    achievementAnimInit = nullptr;
    groupWordInit = nullptr;
    spawnLetterItem = nullptr;
    missionCallCountTimeShow = nullptr;
    copChaseInit = nullptr;
    carHealShowHP = nullptr;
    failInit = nullptr;
    afterCutSceneInit = nullptr;
    directionArrowShipper = nullptr;
    directionArrowRada = nullptr;
    wantedCountDown = nullptr;
    crashFixCar = nullptr;
    animCollectInit = nullptr;
    missionStartPos = nullptr;
    missionPlayLevelTimeline = nullptr;
}
