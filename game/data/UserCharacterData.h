#pragma once

#include <vector>

#include "game/data/UserItemBaseData.h"

// The driver's wardrobe in the player's record: the pieces worn and the pieces owned. The equipped ids are
// stored in a different order (hair colour last) from the owned lists (hair colour third).
struct UserCharacterData : UserItemBaseData {
    int glassesID = 0;                        // glasses worn
    int hairID = 0;                           // hair style
    int setID = -1;                           // full set worn, -1 for none
    int shirtID = 0;                          // shirt worn
    int maskID = 0;                           // mask worn
    int pantID = 0;                           // trousers worn
    int shoesID = 15;                         // shoes worn
    int hairColorID = 0;                      // hair colour
    std::vector<UserItemBaseData> glasses;    // owned glasses
    std::vector<UserItemBaseData> hair;       // owned hair styles
    std::vector<UserItemBaseData> hairColor;  // owned hair colours
    std::vector<UserItemBaseData> set;        // owned full sets
    std::vector<UserItemBaseData> shirt;      // owned shirts
    std::vector<UserItemBaseData> mask;       // owned masks
    std::vector<UserItemBaseData> pant;       // owned trousers
    std::vector<UserItemBaseData> shoes;      // owned shoes

    // The starting wardrobe, not marked owned: shoes 15, no set, piece 0 of every other kind.
    UserCharacterData();
    // The starting wardrobe with the given id and ownership.
    UserCharacterData(int id, bool isUnlocked);

    // Marks the wardrobe owned and adds every piece of every kind to the owned lists, keeping what it had.
    void UnlockAll();

    // Field-by-field equality, list orders included.
    bool operator==(const UserCharacterData&) const = default;

    // The stored fields, in their stored order (the inherited ones first).
    template <class Visitor>
    void Fields(Visitor& v) {
        UserItemBaseData::Fields(v);
        v("glassesID", glassesID);
        v("hairID", hairID);
        v("setID", setID);
        v("shirtID", shirtID);
        v("maskID", maskID);
        v("pantID", pantID);
        v("shoesID", shoesID);
        v("hairColorID", hairColorID);
        v("glasses", glasses);
        v("hair", hair);
        v("hairColor", hairColor);
        v("set", set);
        v("shirt", shirt);
        v("mask", mask);
        v("pant", pant);
        v("shoes", shoes);
    }
};
