#pragma once

// The saved cool-down of one city pick-up, so a pick-up taken just before leaving the city is still cooling
// when the player comes back.
struct CollectItemData {
    int id = 0;    // the id the pick-up carries in the city scene
    int time = 0;  // its remaining cool-down in seconds as last reported; 0 or less means available

    // An entry with id 0 and no cool-down.
    CollectItemData() = default;
    // An entry for a pick-up with its remaining seconds.
    CollectItemData(int id, int time) : id(id), time(time) {}

    // Field-by-field equality.
    bool operator==(const CollectItemData&) const = default;

    // The stored fields, in their stored order.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("id", id);
        v("time", time);
    }
};
