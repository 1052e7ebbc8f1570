#include "game/data/UserData.h"

#include <array>
#include <cstddef>

namespace Base::Korvath {

namespace {

// The colour each car is first painted in, by car id.
constexpr std::array<int, 24> kFirstColours = {2, 17, 13, 12, 18, 7,  6, 13, 12, 19, 12, 7,
                                               5, 11, 7,  19, 6,  18, 6, 17, 13, 6,  12, 19};

// The cars that came later, with their first colours, for records made before them.
constexpr int kOldVersionFirstCar = 15;
constexpr std::array<int, 5> kOldVersionColours = {6, 7, 3, 10, 4};

}  // namespace

UserData::UserData() {
    cars.reserve(kFirstColours.size());
    for (std::size_t id = 0; id < kFirstColours.size(); ++id) {
        const int colour = kFirstColours[id];
        cars.emplace_back(static_cast<int>(id), false, colour, UserItemBaseData(colour, true));
    }
}

void UserData::AddCarForOldVersion() {
    for (std::size_t i = 0; i < kOldVersionColours.size(); ++i) {
        const int colour = kOldVersionColours[i];
        cars.emplace_back(kOldVersionFirstCar + static_cast<int>(i), false, colour,
                          UserItemBaseData(colour, true));
    }
}

}  // namespace Base::Korvath
