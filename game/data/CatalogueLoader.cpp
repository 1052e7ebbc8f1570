#include "game/data/CatalogueLoader.h"

#include <concepts>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/CatalogueError.h"
#include "platform/resources/JsonNumber.h"
#include "platform/resources/Resources.h"

using nlohmann::json;

namespace {

// The field every catalogue object may carry for its authors.
constexpr std::string_view kCommentField = "comment";

// Where in which file a value stands, for error messages.
struct Where {
    // Only a reference is held: the string given to the Read method must outlive every Where made
    // from it.
    const std::string& resource;
    std::string path;

    // Being noreturn, it lets the readers below use a value straight after a check without an else
    // branch. At the root the path is empty, and the message then carries the resource name alone
    // as its prefix.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw CatalogueError(resource, path.empty() ? problem : path + ": " + problem);
    }
    // The dot is left out at the root. For example "playerCar", then Element(3), then
    // Field("speed") gives "playerCar[3].speed".
    Where Field(std::string_view key) const {
        return {resource, path.empty() ? std::string(key) : path + "." + std::string(key)};
    }
    Where Element(std::size_t index) const { return {resource, path + "[" + std::to_string(index) + "]"}; }
};

// The range of each number field, one per field wherever it stands (content/Data/README.md lists them
// beside the format). A value that fits its type but no game (an id of -1, a negative price, a top speed
// of 3.4e38) is refused like one that does not fit.
template <class T>
struct Range {
    T min;
    T max;
};
constexpr Range<int> kId{0, 999};              // every item, level, achievement and goal set
constexpr Range<int> kPiecePosition{-1, 999};  // idPos: -1 for no piece on the figure
constexpr Range<int> kPrice{0, 10'000'000};    // unlockPrice: coins, gems, km, ads or login day
constexpr Range<int> kAmount{0, 1'000'000};    // a reward's or a distance achievement's value
constexpr Range<int> kStars{0, 5};
// A car's base stats stay within the bars of the upgrade screen.
constexpr Range<float> kSpeed{1, 800};
constexpr Range<float> kAccel{1, 1000};
constexpr Range<float> kHandling{0, 100};
constexpr Range<float> kNitro{0, 8};
constexpr Range<float> kCondition{1, 1'000'000};  // a goal's or daily achievement's target

// Numbers go through the shared checked reader: a value the field's type cannot hold is refused, never
// narrowed (a float field of 1e39 would read as infinity, an int field of 2^64-1 as -1), and then one
// outside the field's range.
template <class T>
void ReadValue(const json& v, const Where& at, T& out, Range<T> range) {
    std::string why;
    std::optional<T> n = engine::JsonNumber::ReadWithin<T>(v, range.min, range.max, &why);
    if (!n) at.Fail(why);
    out = *n;
}

void ReadValue(const json& v, const Where& at, std::string& out) {
    if (!v.is_string()) at.Fail("expected a text");
    out = v.get<std::string>();
}

template <class E>
requires std::is_enum_v<E>
void ReadValue(const json& v, const Where& at, E& out) {
    if (!v.is_string()) at.Fail("expected a value name");
    const auto name = v.get<std::string>();
    const auto value = EnumFromName<E>(name);
    if (!value) at.Fail("\"" + name + "\" is not a known value");
    out = *value;
}

void ReadValue(const json& v, const Where& at, engine::Color& out) {
    if (!v.is_array() || v.size() != 4) at.Fail("expected a colour [r, g, b, a]");
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        std::string why;
        const std::optional<float> channel = engine::JsonNumber::Read<float>(v[i], &why);
        if (!channel) at.Element(i).Fail(why);
        if (*channel < 0 || *channel > 1) at.Element(i).Fail("colour channel outside 0..1");
        c[i] = *channel;
    }
    out = {c[0], c[1], c[2], c[3]};
}

template <class T>
void ReadValue(const json& v, const Where& at, std::vector<T>& out) {
    if (!v.is_array()) at.Fail("expected a list");
    out.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i) ReadValue(v[i], at.Element(i), out[i]);
}

// One JSON object being read: every field asked for must be there, and every field there must be asked
// for (or be the comment), so a misspelt field is an error rather than a silent default.
class ObjectReader {
  public:
    // The JSON object is held by reference and must outlive the reader. The check uses at_ because
    // the parameter has already been moved from.
    ObjectReader(const json& object, Where at) : object_(object), at_(std::move(at)) {
        if (!object_.is_object()) at_.Fail("expected an object");
    }
    // Refuses a field that nothing read.
    void Finish() const {
        // This catches surplus fields. A misspelt required field usually stops earlier, when Field
        // does not find the right name. The comment field may hold any JSON value, since its type
        // is not looked at.
        for (const auto& [key, value] : object_.items()) {
            if (key != kCommentField && !read_.contains(key)) at_.Field(key).Fail("unknown field");
        }
    }
    // A copy would keep its own record of the fields read, and Finish on the original would then
    // refuse fields that were read through the copy. Fill functions therefore have to take the
    // reader by reference.
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    // A text, a value name, a colour, a list or a nested record into out.
    template <class T>
    void Read(std::string_view key, T& out) {
        ReadValue(Field(key), at_.Field(key), out);
    }
    // A number into out, refused outside its field's range.
    template <class T>
    void Read(std::string_view key, T& out, Range<T> range) {
        ReadValue(Field(key), at_.Field(key), out, range);
    }

  private:
    // The one way to a field's value, which is what makes the record in read_ complete. The
    // returned reference points into the JSON tree.
    const json& Field(std::string_view key) {
        auto it = object_.find(key);
        if (it == object_.end()) at_.Fail("missing field \"" + std::string(key) + "\"");
        // Marked only once the field is known to exist. Reading the same key twice is harmless,
        // because the set keeps one entry.
        read_.insert(std::string(key));
        return *it;
    }

    const json& object_;
    Where at_;
    std::set<std::string> read_;
};

// A record is any type with a Fill(ObjectReader&, T&) below that reads its fields in order.
template <class T>
concept Record = requires(ObjectReader& r, T& value) {
    Fill(r, value);
};

// Reads one object into a record, then refuses any field that its Fill did not read.
template <Record T>
void ReadValue(const json& v, const Where& at, T& out) {
    ObjectReader r(v, at);
    Fill(r, out);
    r.Finish();
}

void Fill(ObjectReader& r, UnlockPrice& p) {
    r.Read("unlockType", p.unlockType);
    r.Read("unlockPrice", p.unlockPrice, kPrice);
}

void Fill(ObjectReader& r, Gift& g) {
    r.Read("rewardType", g.rewardType);
    r.Read("reward", g.reward, kAmount);
}

void Fill(ObjectReader& r, BaseItemData& item) {
    r.Read("itemType", item.itemType);
    r.Read("id", item.id, kId);
    r.Read("itemAvatar", item.itemAvatar);
    r.Read("unlockPrice", item.unlockPrice);
}

void Fill(ObjectReader& r, CarItemData& car) {
    Fill(r, static_cast<BaseItemData&>(car));
    r.Read("itemObject", car.itemObject);
    r.Read("name", car.name);
    r.Read("tier", car.tier);
    r.Read("star", car.star, kStars);
    r.Read("speed", car.speed, kSpeed);
    r.Read("accel", car.accel, kAccel);
    r.Read("handling", car.handling, kHandling);
    r.Read("nitro", car.nitro, kNitro);
}

// Tyres and brake discs: an item and its material.
template <class T>
requires std::same_as<T, TireItemData> || std::same_as<T, DishBrakeItemData>
void Fill(ObjectReader& r, T& item) {
    Fill(r, static_cast<BaseItemData&>(item));
    r.Read("material", item.material);
}

void Fill(ObjectReader& r, RimItemData& item) {
    Fill(r, static_cast<BaseItemData&>(item));
    r.Read("material", item.material);
    r.Read("mesh", item.mesh);
}

void Fill(ObjectReader& r, SkinItemData& item) {
    Fill(r, static_cast<BaseItemData&>(item));
    r.Read("texture", item.texture);
}

void Fill(ObjectReader& r, ColorItemData& item) {
    Fill(r, static_cast<BaseItemData&>(item));
    r.Read("color", item.color);
}

void Fill(ObjectReader& r, CharacterItem& item) {
    Fill(r, static_cast<BaseItemData&>(item));
    r.Read("cusItemType", item.cusItemType);
    r.Read("idPos", item.idPos, kPiecePosition);
    r.Read("texture", item.texture);
    r.Read("color", item.color);
}

void Fill(ObjectReader& r, Level& level) {
    r.Read("id", level.id, kId);
    r.Read("level", level.level);
}

void Fill(ObjectReader& r, AchievementData& a) {
    r.Read("id", a.id, kId);
    r.Read("name", a.name);
    r.Read("tier", a.tier);
    r.Read("rewardType", a.rewardType);
    r.Read("avatar", a.avatar);
    r.Read("value", a.value, kAmount);
    r.Read("unlockPrice", a.unlockPrice);
}

void Fill(ObjectReader& r, Achievement& a) {
    r.Read("id", a.id, kId);
    r.Read("avatar", a.avatar);
    r.Read("achievementType", a.achievementType);
    r.Read("condition", a.condition, kCondition);
    r.Read("gift", a.gift);
}

void Fill(ObjectReader& r, Goal& g) {
    r.Read("goalType", g.goalType);
    r.Read("missionType", g.missionType);
    r.Read("condition", g.condition, kCondition);
    r.Read("gift", g.gift);
}

void Fill(ObjectReader& r, GoalCombo& combo) {
    r.Read("id", combo.id, kId);
    r.Read("goals", combo.goals);
}

void Fill(ObjectReader& r, Word& w) {
    r.Read("letter", w.letter);
    r.Read("gift", w.gift);
}

void Fill(ObjectReader& r, CarGameData& cars) {
    r.Read("playerCar", cars.playerCar);
    r.Read("robBankCar", cars.robBankCar);
    r.Read("policeCar", cars.policeCar);
}

void Fill(ObjectReader& r, GaraCustomData& data) {
    r.Read("tire", data.tire);
    r.Read("rim", data.rim);
    r.Read("dishBrake", data.dishBrake);
    r.Read("skin", data.skin);
    r.Read("color", data.color);
    r.Read("light", data.light);
    r.Read("smoke", data.smoke);
}

void Fill(ObjectReader& r, CharacterCustomData& data) {
    r.Read("glasses", data.glasses);
    r.Read("hair", data.hair);
    r.Read("set", data.set);
    r.Read("shirt", data.shirt);
    r.Read("clothes", data.clothes);
    r.Read("mask", data.mask);
    r.Read("pants", data.pants);
    r.Read("shoes", data.shoes);
    r.Read("hairColor", data.hairColor);
    r.Read("skinColor", data.skinColor);
}

void Fill(ObjectReader& r, GameLevelData& data) {
    r.Read("radaLevel", data.radaLevel);
    r.Read("shipperLevel", data.shipperLevel);
    r.Read("megaRampLevel", data.megaRampLevel);
    r.Read("zigzagLevel", data.zigzagLevel);
    r.Read("ropeBankLevel", data.ropeBankLevel);
}

void Fill(ObjectReader& r, AchievementDatas& data) {
    r.Read("achievementData", data.achievementData);
}

void Fill(ObjectReader& r, DailyAchievementData& data) {
    r.Read("achievements", data.achievements);
}

void Fill(ObjectReader& r, DailyGoalData& data) {
    r.Read("goalCombos", data.goalCombos);
}

void Fill(ObjectReader& r, LetterData& data) {
    r.Read("words", data.words);
}

// A whole catalogue file, its top-level object read as its record.
template <Record T>
T ReadCatalogue(const json& j, const std::string& resource) {
    T data;
    ReadValue(j, Where{resource, ""}, data);
    return data;
}

}  // namespace

json CatalogueLoader::LoadJson(std::string_view resource) {
    // The resources layer logs why a file could not be read; the error here says which catalogue it was.
    std::optional<json> loaded = engine::Resources::LoadJson(resource);
    if (!loaded) throw CatalogueError(std::string(resource), "missing or not valid JSON");
    // Moves the tree out of the optional, which saves a deep copy of the whole document.
    return std::move(*loaded);
}

CarGameData CatalogueLoader::ReadCarGameData(const json& j, const std::string& resource) {
    CarGameData data = ReadCatalogue<CarGameData>(j, resource);
    // The rest of the game indexes the player cars by id.
    for (std::size_t i = 0; i < data.playerCar.size(); ++i) {
        if (data.playerCar[i].id != static_cast<int>(i)) {
            throw CatalogueError(resource, "playerCar[" + std::to_string(i) + "].id: the car at position " +
                                               std::to_string(i) + " must have id " + std::to_string(i));
        }
    }
    return data;
}
GaraCustomData CatalogueLoader::ReadGaraCustomData(const json& j, const std::string& resource) {
    return ReadCatalogue<GaraCustomData>(j, resource);
}
CharacterCustomData CatalogueLoader::ReadCharacterCustomData(const json& j, const std::string& resource) {
    return ReadCatalogue<CharacterCustomData>(j, resource);
}
GameLevelData CatalogueLoader::ReadGameLevelData(const json& j, const std::string& resource) {
    return ReadCatalogue<GameLevelData>(j, resource);
}
AchievementDatas CatalogueLoader::ReadAchievementDatas(const json& j, const std::string& resource) {
    return ReadCatalogue<AchievementDatas>(j, resource);
}
DailyAchievementData CatalogueLoader::ReadDailyAchievementData(const json& j, const std::string& resource) {
    return ReadCatalogue<DailyAchievementData>(j, resource);
}
DailyGoalData CatalogueLoader::ReadDailyGoalData(const json& j, const std::string& resource) {
    return ReadCatalogue<DailyGoalData>(j, resource);
}
LetterData CatalogueLoader::ReadLetterData(const json& j, const std::string& resource) {
    return ReadCatalogue<LetterData>(j, resource);
}

CarGameData CatalogueLoader::LoadCarGameData() {
    // The JSON tree and the name string are temporaries that live until the full expression ends,
    // which covers every reference held while reading. The returned catalogue owns its data and
    // refers to neither.
    return ReadCarGameData(LoadJson(kCarGameData), std::string(kCarGameData));
}
GaraCustomData CatalogueLoader::LoadGaraCustomData() {
    return ReadGaraCustomData(LoadJson(kGaraCustomData), std::string(kGaraCustomData));
}
CharacterCustomData CatalogueLoader::LoadCharacterCustomData() {
    return ReadCharacterCustomData(LoadJson(kCharacterCustomData), std::string(kCharacterCustomData));
}
GameLevelData CatalogueLoader::LoadGameLevelData() {
    return ReadGameLevelData(LoadJson(kGameLevelData), std::string(kGameLevelData));
}
AchievementDatas CatalogueLoader::LoadAchievementDatas() {
    return ReadAchievementDatas(LoadJson(kAchievementDatas), std::string(kAchievementDatas));
}
DailyAchievementData CatalogueLoader::LoadDailyAchievementData() {
    // Nothing is stored here: each call loads and checks again and gives the caller a separate
    // catalogue.
    return ReadDailyAchievementData(LoadJson(kDailyAchievementData), std::string(kDailyAchievementData));
}
DailyGoalData CatalogueLoader::LoadDailyGoalData() {
    return ReadDailyGoalData(LoadJson(kDailyGoalData), std::string(kDailyGoalData));
}
LetterData CatalogueLoader::LoadLetterData() {
    // The same constant serves for loading and for messages, so an error names the file that was
    // really asked for.
    return ReadLetterData(LoadJson(kLetterData), std::string(kLetterData));
}
