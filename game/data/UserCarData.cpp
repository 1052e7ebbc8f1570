/*
 * Gives a car record its starting parts and, on unlocking, the full range of each kind.
 */
#include "game/data/UserCarData.h"

namespace {

// Appends owned entries first..last to a list.
void AppendOwned(std::vector<UserItemBaseData>& list, int first, int last) {
    for (int id = first; id <= last; ++id) list.emplace_back(id, true);
}

}  // namespace

// Smoke starts with id 1 to match the default smokeID, so the equipped smoke is an owned one.
UserCarData::UserCarData(int id, bool isUnlocked, int colorID, UserItemBaseData colorItem)
    : UserItemBaseData(id, isUnlocked),
      colorID(colorID),
      skin{UserItemBaseData(0, true)},
      color{colorItem},
      smoke{UserItemBaseData(1, true)},
      tires{UserItemBaseData(0, true)},
      rims{UserItemBaseData(0, true)},
      dishBrakes{UserItemBaseData(0, true)} {}

UserCarData::UserCarData() : UserCarData(0, false, 0, UserItemBaseData(0, true)) {}

void UserCarData::UnlockAll() {
    isUnlocked = true;
    // Both ends count: 0 to 20 appends 21 entries.
    AppendOwned(skin, 0, 20);
    AppendOwned(color, 0, 20);
    AppendOwned(smoke, 0, 20);
    AppendOwned(tires, 0, 14);
    AppendOwned(rims, 0, 14);
    AppendOwned(dishBrakes, 0, 9);
}
