#pragma once

#include <vector>

#include "game/data/CollectItemData.h"
#include "game/data/UserAchievementData.h"
#include "game/data/UserCarData.h"
#include "game/data/UserCharacterData.h"

namespace Base::Korvath {

// The player's whole progress, stored whole under "user_data". The field names, their types and their
// order are the stored format: renaming, retyping or moving a field makes every existing save unreadable
// or silently loses a value, so they never change.
struct UserData {
    int coin = 2000;                                // coins owned
    int gem = 0;                                    // gems owned
    float km = 0;                                   // distance driven, in kilometres
    int currentCar = 0;                             // id of the equipped car
    int radaLevelID = 0;                            // next level of the checkpoint time trial
    int shipperLevelID = 0;                         // next level of the delivery run
    int bankRopLevelID = 0;                         // next level of the bank-robbery chase
    int catchRopLevelID = 0;                        // next level of the robber catch
    int megaRampLevelID = 0;                        // next level of the mega ramp
    int zigzagLevelID = 0;                          // next level of the zig-zag course
    std::vector<CollectItemData> moutainMoneys;     // cool-downs of the coin pick-ups
    std::vector<CollectItemData> nitros;            // cool-downs of the nitro pick-ups
    std::vector<CollectItemData> gems;              // cool-downs of the gem pick-ups
    std::vector<CollectItemData> mission;           // cool-downs of the mission markers
    std::vector<UserAchievementData> achievements;  // claim marks of the distance achievements
    std::vector<UserCarData> cars;                  // every car of the game, by id
    UserCharacterData character;                    // the driver's wardrobe

    // The new player's record: 2000 coins, the 24 cars locked in their first colours, car 0 equipped and
    // the starting wardrobe.
    UserData();

    // Appends the locked cars 15 to 19 that a record from before they existed lacks.
    void AddCarForOldVersion();

    // Field-by-field equality, list orders included.
    bool operator==(const UserData&) const = default;

    // The stored fields, in their stored order.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("coin", coin);
        v("gem", gem);
        v("km", km);
        v("currentCar", currentCar);
        v("radaLevelID", radaLevelID);
        v("shipperLevelID", shipperLevelID);
        v("bankRopLevelID", bankRopLevelID);
        v("catchRopLevelID", catchRopLevelID);
        v("megaRampLevelID", megaRampLevelID);
        v("zigzagLevelID", zigzagLevelID);
        v("moutainMoneys", moutainMoneys);
        v("nitros", nitros);
        v("gems", gems);
        v("mission", mission);
        v("achievements", achievements);
        v("cars", cars);
        v("character", character);
    }
};

}  // namespace Base::Korvath
