#pragma once

// The claim mark of one distance achievement.
struct UserAchievementData {
    int id = 0;                // the id in the distance-achievement catalogue
    bool isCollected = false;  // its reward has been claimed

    // An unclaimed entry with id 0 (the save store builds list entries from this before reading them).
    UserAchievementData() = default;
    // An entry for an achievement with its claim mark.
    UserAchievementData(int id, bool isCollected) : id(id), isCollected(isCollected) {}

    // Field-by-field equality.
    bool operator==(const UserAchievementData&) const = default;

    // The stored fields, in their stored order.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("id", id);
        v("isCollected", isCollected);
    }
};
