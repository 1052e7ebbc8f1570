/*
 * Sets up the driver's starting wardrobe and, on unlocking, appends the full range of each kind.
 */
#include "game/data/UserCharacterData.h"

namespace {

// Appends owned entries first..last to a list.
void AppendOwned(std::vector<UserItemBaseData>& list, int first, int last) {
    for (int id = first; id <= last; ++id) list.emplace_back(id, true);
}

}  // namespace

UserCharacterData::UserCharacterData() : UserCharacterData(0, false) {}

// Shoes start with id 15 to match the default shoesID; set stays empty, as setID -1 wears none.
UserCharacterData::UserCharacterData(int id, bool isUnlocked)
    : UserItemBaseData(id, isUnlocked),
      glasses{UserItemBaseData(0, true)},
      hair{UserItemBaseData(0, true)},
      hairColor{UserItemBaseData(0, true)},
      shirt{UserItemBaseData(0, true)},
      mask{UserItemBaseData(0, true)},
      pant{UserItemBaseData(0, true)},
      shoes{UserItemBaseData(15, true)} {}

void UserCharacterData::UnlockAll() {
    isUnlocked = true;
    AppendOwned(glasses, 0, 11);
    AppendOwned(hair, 0, 15);
    AppendOwned(hairColor, 0, 19);
    // A starting wardrobe owns no set, so this first fill lists ids 0 to 5 once each.
    AppendOwned(set, 0, 5);
    AppendOwned(shirt, 0, 29);
    AppendOwned(mask, 0, 17);
    AppendOwned(pant, 0, 28);
    AppendOwned(shoes, 0, 27);
}
