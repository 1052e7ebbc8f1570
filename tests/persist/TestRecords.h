#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Records shaped like the game's save record: a base record, a derived one with lists of the base, and an
// outer record holding both, plus every kind of field the save store can hold.

enum class Tier : int { Bronze = 0, Silver = 1, Gold = 7 };

struct Item {
    int id = 0;
    bool isUnlocked = false;
    Item() = default;
    Item(int id, bool isUnlocked) : id(id), isUnlocked(isUnlocked) {}
    bool operator==(const Item&) const = default;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("isUnlocked", isUnlocked);
    }
};

struct Car : Item {
    int colorID = 0;
    int hp = 100;
    std::vector<Item> color{Item(0, true)};
    bool operator==(const Car&) const = default;

    template <class V>
    void Fields(V& v) {
        Item::Fields(v);
        v("colorID", colorID);
        v("hp", hp);
        v("color", color);
    }
};

struct Profile {
    int coin = 2000;
    float km = 0;
    double precise = 0;
    std::int64_t ticks = 0;
    std::uint32_t flags = 0;
    Tier tier = Tier::Bronze;
    std::string name = "player";
    std::optional<int> rival;
    std::vector<int> levels;
    std::vector<std::string> notes;
    std::vector<Car> cars{Car{}, Car{}};
    Car favourite;
    bool operator==(const Profile&) const = default;

    template <class V>
    void Fields(V& v) {
        v("coin", coin);
        v("km", km);
        v("precise", precise);
        v("ticks", ticks);
        v("flags", flags);
        v("tier", tier);
        v("name", name);
        v("rival", rival);
        v("levels", levels);
        v("notes", notes);
        v("cars", cars);
        v("favourite", favourite);
    }
};
