#include "game/city/CityHooks.h"

void CityHooks::Reset() {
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
    crashFixCar = nullptr;
    missionStartPos = nullptr;
    missionPlayLevelTimeline = nullptr;
}
