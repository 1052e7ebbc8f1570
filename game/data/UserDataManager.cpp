/*
 * Keeps the player's record in memory, loads it when the component wakes and writes it back as one
 * whole record. The switch helpers turn an item, upgrade, mission or pick-up kind into a pointer
 * to the matching field or list, so getters and setters share one mapping. Setters change the
 * record inside Apply and mostly call SaveData afterwards; equipping an item and updating a
 * cool-down stay in memory until a later store. If the stored record could not be read, Apply
 * notes whether anything really changed, and SaveData uses that note to decide whether the stored
 * record may be replaced.
 */
#include "game/data/UserDataManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "game/data/PlayerPreb.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/save/SaveStore.h"

using Base::Korvath::UserData;

engine::Handle<UserDataManager> UserDataManager::Instance;

namespace {

// The parts the try-out car wears until the player has chosen a first car.
int TryOutPart(ItemType type) {
    switch (type) {
        case ItemType::DishBrake:
            return 8;
        case ItemType::Tire:
            return 11;
        case ItemType::Rim:
            return 14;
        case ItemType::Smoke:
            return 10;
        case ItemType::Color:
            return 9;
        case ItemType::Skin:
            return 17;
        default:
            // Other kinds have no try-out part; GetItemFollowCar filters them out with IsCarPart
            // before asking.
            return 0;
    }
}

// The kinds listed here must match those in CarPartField and CarPartList. GetItemFollowCar
// dereferences the result of CarPartField without a null check because this test has passed, so a
// kind added only here would make it read through a null pointer.
bool IsCarPart(ItemType type) {
    switch (type) {
        case ItemType::DishBrake:
        case ItemType::Tire:
        case ItemType::Rim:
        case ItemType::Smoke:
        case ItemType::Color:
        case ItemType::Skin:
            return true;
        default:
            return false;
    }
}

// True until the player has chosen a first car; the game then shows the try-out car.
bool IsTryingOut() {
    return PlayerPreb::FirstTimeTryCar() == 0;
}

// Returns a pointer so that one switch serves both reading and equipping. It points into the car
// itself, so it must not be kept once the list of cars may have been changed or replaced.
int* CarPartField(UserCarData& car, ItemType type) {
    switch (type) {
        case ItemType::DishBrake:
            return &car.dishBrakeID;
        case ItemType::Tire:
            return &car.tireID;
        case ItemType::Rim:
            return &car.rimID;
        case ItemType::Smoke:
            return &car.smokeID;
        case ItemType::Color:
            return &car.colorID;
        case ItemType::Skin:
            return &car.skinID;
        default:
            return nullptr;
    }
}

// The owned parts of the same kinds that CarPartField handles. UnlockItem appends here and then
// equips through the field, so a new kind needs a case in both switches.
std::vector<UserItemBaseData>* CarPartList(UserCarData& car, ItemType type) {
    switch (type) {
        case ItemType::DishBrake:
            return &car.dishBrakes;
        case ItemType::Tire:
            return &car.tires;
        case ItemType::Rim:
            return &car.rims;
        case ItemType::Smoke:
            return &car.smoke;
        case ItemType::Color:
            return &car.color;
        case ItemType::Skin:
            return &car.skin;
        default:
            return nullptr;
    }
}

// The wardrobe belongs to the player, not to a car, so these ids stay the same when the current
// car changes. Car and other kinds not listed give nullptr.
int* WardrobeField(UserCharacterData& wardrobe, ItemType type) {
    switch (type) {
        case ItemType::Glasses:
            return &wardrobe.glassesID;
        case ItemType::Hair:
            return &wardrobe.hairID;
        case ItemType::Set:
            return &wardrobe.setID;
        case ItemType::Shirt:
            return &wardrobe.shirtID;
        case ItemType::Mask:
            return &wardrobe.maskID;
        case ItemType::Pants:
            return &wardrobe.pantID;
        case ItemType::Shoes:
            return &wardrobe.shoesID;
        case ItemType::HairColor:
            return &wardrobe.hairColorID;
        default:
            return nullptr;
    }
}

// Pairs with WardrobeField: a kind with a list but no field could be owned but never equipped.
// OwnedList relies on the default case to get nullptr for Car.
std::vector<UserItemBaseData>* WardrobeList(UserCharacterData& wardrobe, ItemType type) {
    switch (type) {
        case ItemType::Glasses:
            return &wardrobe.glasses;
        case ItemType::Hair:
            return &wardrobe.hair;
        case ItemType::Set:
            return &wardrobe.set;
        case ItemType::Shirt:
            return &wardrobe.shirt;
        case ItemType::Mask:
            return &wardrobe.mask;
        case ItemType::Pants:
            return &wardrobe.pant;
        case ItemType::Shoes:
            return &wardrobe.shoes;
        case ItemType::HairColor:
            return &wardrobe.hairColor;
        default:
            return nullptr;
    }
}

// Returns nullptr for an unlisted stat, which GetCarUpgrade reads as level 0 and SetCarUpgrade
// treats as nothing to raise.
int* UpgradeField(UserCarData& car, UpgradeType type) {
    switch (type) {
        case UpgradeType::Speed:
            return &car.topSpeedLv;
        case UpgradeType::Accel:
            return &car.accelLv;
        case UpgradeType::Handling:
            return &car.handlingLv;
        case UpgradeType::Nitro:
            return &car.nitroLv;
        default:
            return nullptr;
    }
}

// The first entry with that id, or nullptr.
template <class Entry>
Entry* FindById(std::vector<Entry>& list, int id) {
    for (Entry& e : list) {
        // The address points into the vector, so adding entries to the list can leave it dangling.
        if (e.id == id) return &e;
    }
    return nullptr;
}

// a + b, held inside the range of int: a balance that wraps round would turn a fortune into a debt.
int ClampedSum(int a, int b) {
    // Widening one operand makes the whole addition 64-bit, so the sum itself cannot overflow. For
    // example, 2147483000 + 1000 gives 2147484000, which is above the limit and comes back as
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// --- Lifetime ---

void UserDataManager::Awake() {
    // A recorded service whose destruction has already been requested does not block a newcomer,
    // so a replacement can take over before the old one is gone.
    UserDataManager* recorded = Instance.get();
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        // A second service must not load or store: the first one's changes in memory would be overtaken.
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    // Recorded before loading, so a service that wakes later finds this one and removes itself.
    Instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    LoadData();
}

void UserDataManager::LoadData() {
    // Clears what an earlier load left behind, so the guard in SaveData reflects only the result
    // of this load.
    holdingUnreadable_ = false;
    changedSinceUnreadable_ = false;
    unreadableBackupKey_.clear();
    engine::SaveStore* store = engine::SaveStore::Current();
    if (!store) {
        _userData = UserData();
        engine::Log::Error("UserDataManager: no save store; the player record is not kept");
        return;
    }
    engine::LoadResult<UserData> result = store->Load<UserData>(kSaveKey);
    switch (result.status) {
        case engine::LoadStatus::Loaded:
            _userData = std::move(result.value);
            break;
        case engine::LoadStatus::Missing:
            _userData = UserData();
            break;
        case engine::LoadStatus::Unreadable:
            // The player's progress is in there even if this build cannot read it: keep it and play on a
            // new record until the player has something of their own to store.
            _userData = UserData();
            // From here on SaveData has to pass MayStoreOverUnreadable, and Apply starts watching
            // for a real change.
            holdingUnreadable_ = true;
            unreadableBackupKey_ = result.backupKey;
            if (unreadableBackupKey_.empty())
                engine::Log::Error(
                    "UserDataManager: the saved player record could not be read (" + result.problem +
                    ") and no copy of it could be made; it stays in place and play goes on with "
                    "a new record");
            else
                engine::Log::Error("UserDataManager: the saved player record could not be read (" +
                                   result.problem + "); it stays in place, with a copy under " +
                                   Quoted(unreadableBackupKey_) +
                                   ", and play goes on with a new record that is stored only once the player "
                                   "changes something");
            // Returns rather than breaks, so the SaveData call below the switch is not reached and
            // the stored record is left alone.
            return;
    }
    // Reached after Loaded and Missing only. A first launch gets its record stored here, and a
    // loaded record is written straight back.
    SaveData();
}

void UserDataManager::SaveData() {
    engine::SaveStore* store = engine::SaveStore::Current();
    if (!store) {
        engine::Log::Error("UserDataManager: no save store; the player record is not kept");
        return;
    }
    // While the guard refuses, the changes stay in memory and the next SaveData asks again.
    if (holdingUnreadable_ && !MayStoreOverUnreadable()) return;
    // Read after the guard because MayStoreOverUnreadable clears the flag when the stored record
    // turns out to be missing. The warning below, which names the backup key, is then skipped,
    // since there is no copy to name.
    const bool replacingUnreadable = holdingUnreadable_;
    // On failure the store has logged it and keeps the record, writing it at its next chance.
    if (!store->Save(kSaveKey, _userData)) return;
    // The flag is dropped only after a successful store. If Save fails, the method has already
    // returned and the guard still applies to the next attempt.
    if (replacingUnreadable) {
        holdingUnreadable_ = false;
        engine::Log::Warning(
            "UserDataManager: stored the new player record under \"user_data\" over the one "
            "that could not be read; that one is kept under " +
            Quoted(unreadableBackupKey_));
    }
}

// Called only from SaveData, which has already checked that a store exists, so Current() is used
// here without a null check. It agrees once the record has changed and either a copy of the
// unreadable record exists or nothing is stored under the key any more.
bool UserDataManager::MayStoreOverUnreadable() {
    if (!changedSinceUnreadable_) {
        engine::Log::Info(
            "UserDataManager: the new player record is not stored yet: the saved one could not "
            "be read and nothing has changed since");
        return false;
    }
    if (!unreadableBackupKey_.empty()) return true;
    // No copy was made at launch (the database could not even be read then); try once more now, since
    // storing without one would lose the saved record for good.
    engine::LoadResult<UserData> again = engine::SaveStore::Current()->Load<UserData>(kSaveKey);
    // Loading again is what gives the store another chance to make a copy. The loaded value is not
    // used, only the status and the backup key.
    if (again.status == engine::LoadStatus::Unreadable && !again.backupKey.empty()) {
        unreadableBackupKey_ = again.backupKey;
        return true;
    }
    if (again.status == engine::LoadStatus::Missing) {
        holdingUnreadable_ = false;  // nothing left to protect
        return true;
    }
    // Both remaining cases refuse and leave the flags as they are. If the record can be read now,
    // it is not swapped in either; play goes on with the one in memory.
    engine::Log::Error(
        again.status == engine::LoadStatus::Loaded
            ? "UserDataManager: the new player record is not stored: the saved one can be read "
              "now and storing would replace it"
            : "UserDataManager: the new player record is not stored: the saved one could not be "
              "read and no copy of it could be made, so storing would lose it");
    return false;
}

template <class Change>
void UserDataManager::Apply(Change&& change) {
    // The copy and comparison below are needed only while an unreadable record is held and no
    // difference has been seen yet. After the first real change the flag stays set until the next
    // LoadData.
    if (!holdingUnreadable_ || changedSinceUnreadable_) {
        change();
        return;
    }
    const UserData before = _userData;
    change();
    // Compares the whole record, so a call that alters nothing does not count: SetUserCoin(0)
    // leaves the coins equal and the stored record protected. In a nested call, such as UnlockItem
    // equipping its item, the outer Apply writes the flag last, from a copy taken before both
    // steps.
    changedSinceUnreadable_ = !(before == _userData);
}

void UserDataManager::AddCarForOldVersion() {
    Apply([&] { _userData.AddCarForOldVersion(); });
}

// --- Currencies and distance ---

int UserDataManager::GetUserCoin() const {
    return _userData.coin;
}

int UserDataManager::GetUserGem() const {
    return _userData.gem;
}

float UserDataManager::GetUserKm() const {
    return _userData.km;
}

// Adds to the balance rather than replacing it: with 100 coins, -30 leaves 70 and listeners
// receive (100, 70). The record is changed before the event, so a listener that calls GetUserCoin
// already sees the new balance. The amount is not compared with the balance here; IsEnoughCoin is
// the separate question for that.
void UserDataManager::SetUserCoin(int value) {
    const int previous = _userData.coin;
    const int next = ClampedSum(previous, value);
    Apply([&] { _userData.coin = next; });
    OnCoinChanged.Invoke(previous, next);
    SaveData();
}

// Works like SetUserCoin, with the same clamping and the same order: record, event, store.
void UserDataManager::SetUserGem(int value) {
    const int previous = _userData.gem;
    const int next = ClampedSum(previous, value);
    Apply([&] { _userData.gem = next; });
    OnGemChanged.Invoke(previous, next);
    SaveData();
}

void UserDataManager::SetUserKm(float km) {
    // Rejects infinities as well as NaN. Adding either would stick, because no later finite
    // distance could bring the sum back to a finite number.
    if (!std::isfinite(km)) {
        // One bad reading would leave the total unusable for every distance unlock from then on.
        engine::Log::Warning("UserDataManager: a distance that is not a number was not added");
        return;
    }
    Apply([&] { _userData.km += km; });
    SaveData();
}

bool UserDataManager::IsEnoughCoin(int value) const {
    return _userData.coin >= value;
}

bool UserDataManager::IsEnoughGem(int value) const {
    return _userData.gem >= value;
}

bool UserDataManager::IsEnoughKm(float value) const {
    return value <= _userData.km;
}

// --- Items ---

UserCarData* UserDataManager::FindCar(int id) {
    return FindById(_userData.cars, id);
}

const UserCarData* UserDataManager::FindCar(int id) const {
    // Reuses the non-const search. The cast only selects that overload; nothing is modified and
    // the result is const again.
    return const_cast<UserDataManager*>(this)->FindCar(id);
}

int* UserDataManager::EquippedField(ItemType type) {
    if (type == ItemType::Car) return &_userData.currentCar;
    if (IsCarPart(type)) {
        // Parts are looked up on the current car, so if currentCar names no car in the record the
        // result is nullptr and callers read 0 or skip the write.
        UserCarData* car = FindCar(_userData.currentCar);
        return car ? CarPartField(*car, type) : nullptr;
    }
    return WardrobeField(_userData.character, type);
}

std::vector<UserItemBaseData>* UserDataManager::OwnedList(ItemType type) {
    if (IsCarPart(type)) {
        UserCarData* car = FindCar(_userData.currentCar);
        return car ? CarPartList(*car, type) : nullptr;
    }
    // Car also ends up here, since it is not a car part, and gets nullptr from WardrobeList.
    // Callers handle cars separately through FindCar.
    return WardrobeList(_userData.character, type);
}

const std::vector<UserItemBaseData>* UserDataManager::OwnedList(ItemType type) const {
    return const_cast<UserDataManager*>(this)->OwnedList(type);
}

int UserDataManager::GetCurrentItemUserUse(ItemType type) const {
    // Only the car id is replaced during the try-out. Part kinds still come from the recorded
    // current car; GetItemFollowCar is the method that answers with the try-out parts.
    if (type == ItemType::Car && IsTryingOut()) return kTryOutCar;
    const int* field = const_cast<UserDataManager*>(this)->EquippedField(type);
    return field ? *field : 0;
}

void UserDataManager::SetCurrentItemUserUse(ItemType type, int id) {
    // Equipping a car the record does not hold would leave no current car to put parts on.
    if (type == ItemType::Car && !FindCar(id)) return;
    Apply([&] {
        if (int* field = EquippedField(type)) *field = id;
    });
    // Glasses and masks share one flag, and a set shares another with shirts and pants, so the
    // last one equipped decides its value. These flags are set through PlayerPreb and are not part
    // of _userData, so they play no role in the comparison made by Apply.
    switch (type) {
        case ItemType::Glasses:
            PlayerPreb::SetUsingGlass(1);
            break;
        case ItemType::Mask:
            PlayerPreb::SetUsingGlass(0);
            break;
        case ItemType::Set:
            PlayerPreb::SetUsingSet(1);
            break;
        case ItemType::Shirt:
        case ItemType::Pants:
            PlayerPreb::SetUsingSet(0);
            break;
        default:
            break;
    }
}

int UserDataManager::GetItemFollowCar(ItemType type, int id) const {
    if (!IsCarPart(type)) return id;
    // During the try-out the id is ignored, so the same parts come back for whichever car is asked
    // about.
    if (IsTryingOut()) return TryOutPart(type);
    UserCarData* car = const_cast<UserDataManager*>(this)->FindCar(id);
    // An unknown car gives 0. The inner pointer is not checked because IsCarPart has already
    // limited the kind to those CarPartField handles.
    return car ? *CarPartField(*car, type) : 0;
}

const UserItemBaseData* UserDataManager::GetUserItemData(ItemType type, int id) const {
    if (type == ItemType::Car) return FindCar(id);
    // For car parts this is the list of the current car only, so IsItemUnlocked can answer
    // differently for the same tire after the player switches cars.
    const std::vector<UserItemBaseData>* list = OwnedList(type);
    if (!list) return nullptr;
    return FindById(const_cast<std::vector<UserItemBaseData>&>(*list), id);
}

bool UserDataManager::IsItemUnlocked(ItemType itemType, int id) const {
    const UserItemBaseData* entry = GetUserItemData(itemType, id);
    return entry && entry->isUnlocked;
}

void UserDataManager::UnlockItem(ItemType itemType, int id) {
    // Owning and equipping are one change, followed by a single store, since SetCurrentItemUserUse
    // does not store by itself. Unlocking tire 12, for example, appends it to the current car's
    // tires and then sets tireID to 12. A car is already in the record, so it is only marked as
    // owned.
    Apply([&] {
        if (itemType == ItemType::Car) {
            if (UserCarData* car = FindCar(id)) car->isUnlocked = true;
        } else if (std::vector<UserItemBaseData>* list = OwnedList(itemType)) {
            list->emplace_back(id, true);
        }
        SetCurrentItemUserUse(itemType, id);
    });
    SaveData();
}

const std::vector<UserCarData>& UserDataManager::GetUserCarList() const {
    return _userData.cars;
}

int UserDataManager::GetDefaultColor(int id) const {
    const UserCarData* car = FindCar(id);
    // UnlockItem appends new colours at the end, so buying more does not move the first one. A car
    // with an empty colour list also gives 0.
    return car && !car->color.empty() ? car->color.front().id : 0;
}

// --- Upgrades, missions, health and achievements ---

int* UserDataManager::MissionCounter(MissionType type) {
    switch (type) {
        case MissionType::CatchRob:
            return &_userData.catchRopLevelID;
        case MissionType::RopeBank:
            return &_userData.bankRopLevelID;
        case MissionType::Shipper:
            return &_userData.shipperLevelID;
        case MissionType::Rada:
            return &_userData.radaLevelID;
        case MissionType::MegaRamp:
            return &_userData.megaRampLevelID;
        case MissionType::ZigZag:
            return &_userData.zigzagLevelID;
        default:
            return nullptr;
    }
}

const int* UserDataManager::MissionCounter(MissionType type) const {
    return const_cast<UserDataManager*>(this)->MissionCounter(type);
}

int UserDataManager::GetCarUpgrade(UpgradeType upgradeType, int id) const {
    UserCarData* car = const_cast<UserDataManager*>(this)->FindCar(id);
    const int* level = car ? UpgradeField(*car, upgradeType) : nullptr;
    return level ? *level : 0;
}

// Takes no level, because it moves up one step at a time: a speed level of 2 becomes 3. No upper
// limit is applied here, and an unknown car or stat changes nothing.
void UserDataManager::SetCarUpgrade(UpgradeType upgradeType, int id) {
    Apply([&] {
        UserCarData* car = FindCar(id);
        if (int* level = car ? UpgradeField(*car, upgradeType) : nullptr) ++*level;
    });
    SaveData();
}

int UserDataManager::GetMissionLevel(MissionType missionType) const {
    const int* counter = MissionCounter(missionType);
    return counter ? *counter : 0;
}

void UserDataManager::SetMissionLevel(MissionType missionType, int level) {
    Apply([&] {
        if (int* counter = MissionCounter(missionType)) *counter = level;
    });
    SaveData();
}

int UserDataManager::GetCarHp(int id) const {
    const UserCarData* car = FindCar(id);
    return car ? car->hp : 0;
}

void UserDataManager::SetCarHp(int id, int value) {
    Apply([&] {
        if (UserCarData* car = FindCar(id)) car->hp = value;
    });
    SaveData();
}

// An achievement without an entry counts as unclaimed, so entries need to exist only once
// SetClaimAchievement has been called for them.
bool UserDataManager::GetClaimAchievement(int id) const {
    const UserAchievementData* entry =
        FindById(const_cast<std::vector<UserAchievementData>&>(_userData.achievements), id);
    return entry && entry->isCollected;
}

void UserDataManager::SetClaimAchievement(int id, bool claim) {
    Apply([&] {
        if (UserAchievementData* entry = FindById(_userData.achievements, id))
            entry->isCollected = claim;
        else
            _userData.achievements.emplace_back(id, claim);
    });
    SaveData();
}

// --- Pick-up cool-downs ---

std::vector<CollectItemData>* UserDataManager::CollectList(CollectItemType type) {
    switch (type) {
        case CollectItemType::Nitro:
            return &_userData.nitros;
        case CollectItemType::MoutainMoney:
            return &_userData.moutainMoneys;
        case CollectItemType::Gem:
            return &_userData.gems;
        case CollectItemType::Mission:
            return &_userData.mission;
        default:
            return nullptr;
    }
}

// currentTime matters only on the first call for an id. If pick-up 4 first asks with 30, 30 is
// recorded and returned; asking again with 12 still returns 30 until SetCollectItemTime changes
// it. The new entry bypasses Apply, so it cannot by itself allow an unreadable record to be
// replaced.
int UserDataManager::GetCollectItemTime(CollectItemType type, int id, int currentTime) {
    std::vector<CollectItemData>* list = CollectList(type);
    if (!list) return 0;
    if (CollectItemData* entry = FindById(*list, id)) return entry->time;
    // A pick-up asking for the first time is bookkeeping, not a change by the player.
    list->emplace_back(id, currentTime);
    return currentTime;
}

// Updates existing entries only, so GetCollectItemTime has to have seen the pick-up first. There
// is no store here; the new time is written with the next SaveData.
void UserDataManager::SetCollectItemTime(CollectItemType type, int id, int currentTime) {
    Apply([&] {
        std::vector<CollectItemData>* list = CollectList(type);
        if (CollectItemData* entry = list ? FindById(*list, id) : nullptr) entry->time = currentTime;
    });
}
