#pragma once

#include <vector>

#include "game/city/CollectItem.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/Engine.h"
#include "tests/city/CityFixture.h"

namespace pickups_test {

// The built city on a later visit, with lookups of its pick-ups.
class PickupCity : public city_test::CityFixture {
  protected:
    void Visit() {
        PlayerPreb::SetFirstTimeOpenGame(1);
        // The long waits of these tests would otherwise meet the mission offer, which reloads the city.
        PlayerPreb::SetTimeToShowPopUpMission(100000);
        StartCity();
    }
    // The city's pick-ups of one component type and, optionally, one kind.
    template <class T>
    std::vector<T*> Items(std::optional<CollectItemType> kind = std::nullopt) {
        std::vector<T*> out;
        for (T* item : world.engine().FindObjectsOfType<T>(true))
            if (!kind || item->collectItemType == *kind) out.push_back(item);
        return out;
    }
    template <class T>
    T* Item(CollectItemType kind, int id) {
        for (T* item : Items<T>(kind))
            if (item->id == id) return item;
        return nullptr;
    }
    GameManager& City() { return *GameManager::Instance; }
};

}  // namespace pickups_test
