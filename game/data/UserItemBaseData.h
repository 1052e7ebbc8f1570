#pragma once

// One item in the player's record: its id and whether the player owns it. Owned-part and wardrobe lists
// only ever hold owned entries, so for those being in the list is what counts.
struct UserItemBaseData {
    int id = 0;               // the item's catalogue id
    bool isUnlocked = false;  // owned

    // An entry with id 0, not owned.
    UserItemBaseData() = default;
    // An entry with the given id and ownership.
    UserItemBaseData(int id, bool isUnlocked) : id(id), isUnlocked(isUnlocked) {}

    // Field-by-field equality, list orders included.
    bool operator==(const UserItemBaseData&) const = default;

    // The stored fields, in their stored order.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("id", id);
        v("isUnlocked", isUnlocked);
    }
};
