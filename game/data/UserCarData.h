#pragma once

#include <vector>

#include "game/data/UserItemBaseData.h"

// One car in the player's record: owned or not, the parts it has on, its upgrade levels, its health and
// the parts bought for it. The inherited id is the car's catalogue id, isUnlocked whether it is owned.
struct UserCarData : UserItemBaseData {
    int brakeID = 0;                           // equipped brake (nothing equips one)
    int tireID = 0;                            // equipped tyres
    int rimID = 0;                             // equipped rims
    int skinID = 0;                            // equipped skin
    int colorID = 0;                           // equipped paint colour
    int smokeID = 1;                           // equipped tyre smoke
    int dishBrakeID = 0;                       // equipped brake discs
    int topSpeedLv = 0;                        // top-speed upgrades bought
    int accelLv = 0;                           // acceleration upgrades bought
    int handlingLv = 0;                        // handling upgrades bought
    int nitroLv = 0;                           // nitro upgrades bought
    int hp = 100;                              // health
    std::vector<UserItemBaseData> skin;        // owned skins
    std::vector<UserItemBaseData> color;       // owned colours
    std::vector<UserItemBaseData> smoke;       // owned smokes
    std::vector<UserItemBaseData> tires;       // owned tyres
    std::vector<UserItemBaseData> rims;        // owned rims
    std::vector<UserItemBaseData> dishBrakes;  // owned brake discs

    // A car as the game first hands it out: full health, smoke 1, the given colour equipped and owned, and
    // part 0 of every other kind owned.
    UserCarData(int id, bool isUnlocked, int colorID, UserItemBaseData colorItem);
    // A locked car 0 in colour 0, the starting point the save store fills a stored car into.
    UserCarData();

    // Marks the car owned and adds every skin, colour, smoke, tyre, rim and brake disc to its owned lists,
    // keeping what it had (an id owned before is then listed twice; lookups take the first).
    void UnlockAll();

    // Field-by-field equality, list orders included.
    bool operator==(const UserCarData&) const = default;

    // The stored fields, in their stored order (the inherited ones first).
    template <class Visitor>
    void Fields(Visitor& v) {
        UserItemBaseData::Fields(v);
        v("brakeID", brakeID);
        v("tireID", tireID);
        v("rimID", rimID);
        v("skinID", skinID);
        v("colorID", colorID);
        v("smokeID", smokeID);
        v("dishBrakeID", dishBrakeID);
        v("topSpeedLv", topSpeedLv);
        v("accelLv", accelLv);
        v("handlingLv", handlingLv);
        v("nitroLv", nitroLv);
        v("hp", hp);
        v("skin", skin);
        v("color", color);
        v("smoke", smoke);
        v("tires", tires);
        v("rims", rims);
        v("dishBrakes", dishBrakes);
    }
};
