/*
 * Keeps stored numbers usable by checking them on access. The getters write the repair back into
 * the field, so they are not const, and a later pass of Fields sees the repaired number.
 */
#include "framework/base/GameConfigBase.h"

int GameConfigBase::adShowFromLevel() {
    if (_adShowFromLevel < 0) _adShowFromLevel = 0;
    return _adShowFromLevel;
}

int GameConfigBase::rewardLevel() {
    // Zero counts as unset here, whereas adShowFromLevel and the revice getters accept it as a
    // real value.
    if (_rewardLevel <= 0) _rewardLevel = 10;
    return _rewardLevel;
}

void GameConfigBase::SetRewardLevel(int value) {
    // A refused value leaves the old one: after 50, passing -1 still reads 50.
    if (value > 0) _rewardLevel = value;
}

int GameConfigBase::rewardByAd() {
    if (_rewardByAd <= 0) _rewardByAd = 100;
    return _rewardByAd;
}

void GameConfigBase::SetRewardByAd(int value) {
    if (value > 0) _rewardByAd = value;
}

float GameConfigBase::rewardLevelScale() {
    if (_rewardLevelScale <= 0) _rewardLevelScale = 0.05f;
    return _rewardLevelScale;
}

void GameConfigBase::SetRewardLevelScale(float value) {
    if (value > 0) _rewardLevelScale = value;
}

int GameConfigBase::reviceCountDown() {
    if (_reviceCountDown < 0) _reviceCountDown = 5;
    return _reviceCountDown;
}

int GameConfigBase::reviceCountMax() {
    if (_reviceCountMax < 0) _reviceCountMax = 0;
    return _reviceCountMax;
}

int GameConfigBase::reviceNoThankCountDown() {
    if (_reviceNoThankCountDown < 0) _reviceNoThankCountDown = 2;
    return _reviceNoThankCountDown;
}
