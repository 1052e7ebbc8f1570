#pragma once

#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/UserData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

// The one owner of the player's save record. It loads the record at launch (a first launch stores a new
// one at once), answers every question about the player's coins, gems, distance, items, upgrades, mission
// levels, achievement claims, car health and pick-up cool-downs, applies every change and stores the whole
// record after most of them. The first service records itself as Instance and keeps its object across
// scene loads; any later one removes its own object without touching the record.
//
// A stored record that cannot be read is never stored over on its own: the service plays on a new record
// in memory, leaves the stored one (and the save store's copy of it) in place, and stores the new record
// only once the player has changed something. Main thread only.
class UserDataManager : public engine::Component {
  public:
    // The key the record is stored under.
    static constexpr const char* kSaveKey = "user_data";
    // The car shown, and the parts it wears, until the player has chosen a first car.
    static constexpr int kTryOutCar = 10;

    // The live service; empty when there is none (a destroyed service counts as absent).
    static engine::Handle<UserDataManager> Instance;

    // Raised with (previous, new) after every coin change, before the record is stored.
    engine::Event<int, int> OnCoinChanged;
    // Raised with (previous, new) after every gem change, before the record is stored.
    engine::Event<int, int> OnGemChanged;

    // Loads the stored record, or builds a new one and stores it. An unreadable one is kept, not replaced.
    void LoadData();
    // Stores the whole record under "user_data" (held back while it would replace an unreadable record
    // that the player has not yet changed anything over).
    void SaveData();
    // Appends the cars that records from before cars 15 to 19 existed lack. Nothing calls it.
    void AddCarForOldVersion();

    // Coins owned.
    int GetUserCoin() const;
    // Gems owned.
    int GetUserGem() const;
    // Distance driven, in kilometres.
    float GetUserKm() const;
    // Adds a signed amount of coins (spending passes a negative one), tells OnCoinChanged, stores.
    void SetUserCoin(int value);
    // Adds a signed amount of gems, tells OnGemChanged, stores.
    void SetUserGem(int value);
    // Adds a distance driven, in kilometres, and stores.
    void SetUserKm(float km);
    // True when at least value coins are owned.
    bool IsEnoughCoin(int value) const;
    // True when at least value gems are owned.
    bool IsEnoughGem(int value) const;
    // True when at least value kilometres have been driven.
    bool IsEnoughKm(float value) const;

    // The equipped id of a kind (car parts on the current car); the try-out car until a first car is chosen.
    int GetCurrentItemUserUse(ItemType type) const;
    // Equips an id of a kind, in memory only: it is stored with the next change that stores the record.
    void SetCurrentItemUserUse(ItemType type, int id);
    // The equipped part of a kind on the car with that id (the try-out parts until a first car is chosen);
    // for kinds that are not car parts, id itself.
    int GetItemFollowCar(ItemType type, int id) const;
    // The owned entry of a kind with that id, or nullptr (for Car: the car, owned or not). Valid until the
    // next change to the record.
    const UserItemBaseData* GetUserItemData(ItemType type, int id) const;
    // True when the player owns the item.
    bool IsItemUnlocked(ItemType itemType, int id) const;
    // Makes the item owned, equips it and stores the record.
    void UnlockItem(ItemType itemType, int id);
    // Every car of the record, for reading.
    const std::vector<UserCarData>& GetUserCarList() const;
    // The colour the car with that id was first painted in; 0 for an unknown car.
    int GetDefaultColor(int id) const;

    // The level of a stat on the car with that id.
    int GetCarUpgrade(UpgradeType upgradeType, int id) const;
    // Raises the level of a stat on the car with that id by one and stores the record.
    void SetCarUpgrade(UpgradeType upgradeType, int id);
    // The next level to play of a mission kind.
    int GetMissionLevel(MissionType missionType) const;
    // Sets the next level to play of a mission kind and stores the record.
    void SetMissionLevel(MissionType missionType, int level);
    // The health of the car with that id.
    int GetCarHp(int id) const;
    // Sets the health of the car with that id and stores the record.
    void SetCarHp(int id, int value);
    // True when the distance achievement with that id has been claimed.
    bool GetClaimAchievement(int id) const;
    // Sets the claim mark of a distance achievement (adding its entry when needed) and stores the record.
    void SetClaimAchievement(int id, bool claim);

    // The saved cool-down of a pick-up, recording currentTime for a pick-up seen for the first time (in
    // memory only). Always 0 for repair points, which keep none.
    int GetCollectItemTime(CollectItemType type, int id, int currentTime);
    // Records a pick-up's remaining cool-down, in memory only; a pick-up never seen before is ignored.
    void SetCollectItemTime(CollectItemType type, int id, int currentTime);
    // The same, for a city pick-up passing itself (its kind, id and remaining seconds are read).
    template <class Pickup>
    requires requires(const Pickup& p) {
        p.collectItemType;
        p.id;
        p.currentTime;
    }
    int GetCollectItemTime(const Pickup& item) {
        return GetCollectItemTime(item.collectItemType, item.id, item.currentTime);
    }
    // The same, for a city pick-up passing itself.
    template <class Pickup>
    requires requires(const Pickup& p) {
        p.collectItemType;
        p.id;
        p.currentTime;
    }
    void SetCollectItemTime(const Pickup& item) {
        SetCollectItemTime(item.collectItemType, item.id, item.currentTime);
    }

    // The record as it is in memory, for reading.
    const Base::Korvath::UserData& userData() const { return _userData; }
    // True while the stored record could not be read and has not been stored over.
    bool isHoldingUnreadableRecord() const { return holdingUnreadable_; }

  protected:
    void Awake() override;

  private:
    // Applies a change to the record; while an unreadable stored record is held back, notes whether the
    // change made a difference, which is what allows storing over it.
    template <class Change>
    void Apply(Change&& change);
    // The first car with that id, or nullptr.
    UserCarData* FindCar(int id);
    const UserCarData* FindCar(int id) const;
    // The equipped field of a kind (on the current car or the wardrobe), or nullptr.
    int* EquippedField(ItemType type);
    // The owned list of a kind (on the current car or the wardrobe), or nullptr; not for Car.
    std::vector<UserItemBaseData>* OwnedList(ItemType type);
    const std::vector<UserItemBaseData>* OwnedList(ItemType type) const;
    // The cool-down list of a pick-up kind, or nullptr.
    std::vector<CollectItemData>* CollectList(CollectItemType type);
    // The level counter of a mission kind, or nullptr.
    int* MissionCounter(MissionType type);
    const int* MissionCounter(MissionType type) const;
    // Decides whether a store may replace the unreadable stored record; logs why not.
    bool MayStoreOverUnreadable();

    Base::Korvath::UserData _userData;
    // The stored record could not be read and is still in place.
    bool holdingUnreadable_ = false;
    // The player has changed the record since it was found unreadable.
    bool changedSinceUnreadable_ = false;
    // Where the save store kept a copy of the unreadable record (empty when none could be made).
    std::string unreadableBackupKey_;
};
