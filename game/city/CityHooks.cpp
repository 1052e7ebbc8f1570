#include "game/city/CityHooks.h"

void CityHooks::Reset() {
    pauseInit = nullptr;
    shopShow = nullptr;
    dailyHuntShowGoals = nullptr;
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
    directionArrowShipper = nullptr;
    directionArrowRada = nullptr;
    wantedCountDown = nullptr;
    giftShowBonusCoin = nullptr;
    crashFixCar = nullptr;
    animCollectInit = nullptr;
    missionStartPos = nullptr;
    missionPlayLevelTimeline = nullptr;
}
