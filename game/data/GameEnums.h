#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The enumerations shared across the game. Their numbers are stored (preference keys end with them, the
// save record and the catalogues hold them, arrays are indexed by them): never renumber a value. The names
// are used too: ad position labels are built from them and the catalogue files spell values by name.

// The kind of a catalogue item; selects the owned list and equipped field of the save record.
enum class ItemType {
    None = 0,
    Car = 1,
    DishBrake = 2,
    Brake = 3,
    Tire = 4,
    Rim = 5,
    Smoke = 6,
    Light = 7,
    Color = 8,
    Skin = 9,
    Glasses = 10,
    Hair = 11,
    Set = 12,
    Shirt = 13,
    Mask = 14,
    Pants = 15,
    Shoes = 16,
    HairColor = 17,
};

// The kinds of play: free roam and the challenges. The number ends the "GoalMission" preference keys.
enum class MissionType {
    None = 0,
    CatchRob = 1,
    RopeBank = 2,
    Shipper = 3,
    Rada = 4,
    MegaRamp = 5,
    ZigZag = 6,
};

// The four upgradable stats of a car.
enum class UpgradeType {
    None = 0,
    Speed = 1,
    Accel = 2,
    Handling = 3,
    Nitro = 4,
};

// The ways an item can be unlocked.
enum class UnlockType {
    None = 0,
    Coins = 1,
    Ads = 2,
    Km = 3,
    DailyLogin = 4,
    Gems = 5,
};

// What a reward pays.
enum class RewardType {
    None = 0,
    Coin = 1,
    Gem = 2,
    Car = 3,
    Skin = 4,
};

// The daily goal kinds. The number ends the "DailyGoal" preference keys.
enum class GoalType {
    UpgradeCar = 0,
    UseNitro = 1,
    CustomizeCar = 2,
    UnlockCar = 3,
    AirTime = 4,
    PassKM = 5,
    PlayMission = 6,
    WatchAds = 7,
};

// The daily achievement kinds. The number ends the "AchievementDaily" and "AchievementDailyLV" keys.
enum class AchievementType {
    UseNitro = 0,
    UnlockCar = 1,
    AirTime = 2,
    FinishMission = 3,
    WatchAds = 4,
    UpgradeSpeed = 5,
    UpgradeHandling = 6,
    UpgradeAccel = 7,
    UpgradeNitro = 8,
    CrashObstacles = 9,
    CollectCoin = 10,
    RepairCar = 11,
};

// How a wardrobe piece restyles its model.
enum class CusItemType {
    None = 0,
    Color = 1,
    Texture = 2,
};

// The stunt counters of the HUD and the result rows.
enum class ScoreTitleType {
    AirTime = 0,
    NitroTime = 1,
    DestroyObstacle = 2,
    Drift = 3,
};

// Why a mission was lost.
enum class LoseReason {
    TimeOut = 0,
    DeadZone = 1,
    CarBroke = 2,
};

// The kind of coin burst the HUD credits.
enum class ParCoinType {
    None = 0,
    Wanted = 1,
    Comercial = 2,
    ComercialX2 = 3,
    DestroyAiCar = 4,
};

// The story cut scenes of the city.
enum class CutSceneType {
    Dock = 0,
    DemoCarFirstOpen = 1,
    PoliceWanted = 2,
    MiniGame = 3,
};

// The full-screen feedback effect of the city overlays.
enum class UIFeeling {
    None = 0,
    LowHP = 1,
    CopChase = 2,
};

// The kinds of city pick-up.
enum class CollectItemType {
    Nitro = 0,
    MoutainMoney = 1,
    Gem = 2,
    Mission = 3,
    FixCar = 4,
};

// The letters of the hidden words, A 0 to Z 25.
enum class LetterType {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// The value names of each shared enumeration, indexed by value (every one of them runs 0, 1, 2, ...).
template <class E>
struct EnumNames;

template <>
struct EnumNames<ItemType> {
    static constexpr std::array<std::string_view, 18> names = {
        "None", "Car",     "DishBrake", "Brake", "Tire",  "Rim",  "Smoke", "Light", "Color",
        "Skin", "Glasses", "Hair",      "Set",   "Shirt", "Mask", "Pants", "Shoes", "HairColor"};
};
template <>
struct EnumNames<MissionType> {
    static constexpr std::array<std::string_view, 7> names = {"None", "CatchRob", "RopeBank", "Shipper",
                                                              "Rada", "MegaRamp", "ZigZag"};
};
template <>
struct EnumNames<UpgradeType> {
    static constexpr std::array<std::string_view, 5> names = {"None", "Speed", "Accel", "Handling", "Nitro"};
};
template <>
struct EnumNames<UnlockType> {
    static constexpr std::array<std::string_view, 6> names = {"None", "Coins",      "Ads",
                                                              "Km",   "DailyLogin", "Gems"};
};
template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::string_view, 5> names = {"None", "Coin", "Gem", "Car", "Skin"};
};
template <>
struct EnumNames<GoalType> {
    static constexpr std::array<std::string_view, 8> names = {"UpgradeCar",  "UseNitro", "CustomizeCar",
                                                              "UnlockCar",   "AirTime",  "PassKM",
                                                              "PlayMission", "WatchAds"};
};
template <>
struct EnumNames<AchievementType> {
    static constexpr std::array<std::string_view, 12> names = {
        "UseNitro",        "UnlockCar",    "AirTime",      "FinishMission",  "WatchAds",    "UpgradeSpeed",
        "UpgradeHandling", "UpgradeAccel", "UpgradeNitro", "CrashObstacles", "CollectCoin", "RepairCar"};
};
template <>
struct EnumNames<CusItemType> {
    static constexpr std::array<std::string_view, 3> names = {"None", "Color", "Texture"};
};
template <>
struct EnumNames<ScoreTitleType> {
    static constexpr std::array<std::string_view, 4> names = {"AirTime", "NitroTime", "DestroyObstacle",
                                                              "Drift"};
};
template <>
struct EnumNames<LoseReason> {
    static constexpr std::array<std::string_view, 3> names = {"TimeOut", "DeadZone", "CarBroke"};
};
template <>
struct EnumNames<ParCoinType> {
    static constexpr std::array<std::string_view, 5> names = {"None", "Wanted", "Comercial", "ComercialX2",
                                                              "DestroyAiCar"};
};
template <>
struct EnumNames<CutSceneType> {
    static constexpr std::array<std::string_view, 4> names = {"Dock", "DemoCarFirstOpen", "PoliceWanted",
                                                              "MiniGame"};
};
template <>
struct EnumNames<UIFeeling> {
    static constexpr std::array<std::string_view, 3> names = {"None", "LowHP", "CopChase"};
};
template <>
struct EnumNames<CollectItemType> {
    static constexpr std::array<std::string_view, 5> names = {"Nitro", "MoutainMoney", "Gem", "Mission",
                                                              "FixCar"};
};
template <>
struct EnumNames<LetterType> {
    static constexpr std::array<std::string_view, 26> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                               "S", "T", "U", "V", "W", "X", "Y", "Z"};
};

// The number of values of a shared enumeration.
template <class E>
constexpr std::size_t EnumCount() {
    return EnumNames<E>::names.size();
}

// The name of a value, as in ad labels ("GARA_CUSTOM_ITEM_" + name); the empty text for a number outside
// the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

// The value of a name (exact spelling), or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The number of a value, for preference keys and array indices.
template <class E>
constexpr int EnumNumber(E value) {
    return static_cast<int>(value);
}
