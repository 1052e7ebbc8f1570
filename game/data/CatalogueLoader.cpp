/*
 * Turns packaged JSON into typed catalogue structs and refuses anything that does not fit exactly.
 * A Load method fetches the JSON tree and hands it to the matching Read method, which starts an
 * ObjectReader at the root and descends through one small reader function per struct. A Where
 * travels down alongside the JSON, growing by a field name or an index at each step, so that an
 * error raised at the bottom can name the full path. Errors leave as CatalogueError exceptions, so
 * a caller never receives a half-filled catalogue.
 */
#include "game/data/CatalogueLoader.h"

#include <optional>
#include <set>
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

// Numbers go through the shared checked reader: a value the field's type cannot hold is refused, never
// narrowed (a float field of 1e39 would read as infinity, an int field of 2^64-1 as -1).
template <class T>
T NumberValue(const json& v, const Where& at) {
    // The shared reader puts its reason here, and that text becomes the message after the path.
    std::string why;
    std::optional<T> n = engine::JsonNumber::Read<T>(v, &why);
    if (!n) at.Fail(why);
    return *n;
}

int IntValue(const json& v, const Where& at) {
    return NumberValue<int>(v, at);
}

float FloatValue(const json& v, const Where& at) {
    return NumberValue<float>(v, at);
}

std::string StringValue(const json& v, const Where& at) {
    if (!v.is_string()) at.Fail("expected a text");
    return v.get<std::string>();
}

template <class E>
E EnumValue(const json& v, const Where& at) {
    // Numbers are refused even if they match an enumerator's underlying value, so reordering an
    // enumeration does not change what a file means.
    if (!v.is_string()) at.Fail("expected a value name");
    const auto name = v.get<std::string>();
    const auto value = EnumFromName<E>(name);
    if (!value) at.Fail("\"" + name + "\" is not a known value");
    return *value;
}

engine::Color ColorValue(const json& v, const Where& at) {
    // Exactly four channels are required: a colour without alpha is refused instead of being taken
    // as opaque.
    if (!v.is_array() || v.size() != 4) at.Fail("expected a colour [r, g, b, a]");
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        c[i] = FloatValue(v[i], at.Element(i));
        // Both ends are allowed, so 0 and 1 pass while 1.5 fails. The element's own path is used,
        // so a bad blue channel is reported as "color[2]".
        if (c[i] < 0 || c[i] > 1) at.Element(i).Fail("colour channel outside 0..1");
    }
    return {c[0], c[1], c[2], c[3]};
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

    // In these accessors the two Field calls differ: the reader's own returns the JSON value and
    // marks it as read, while the one on at_ only builds the path for errors.
    int Int(std::string_view key) { return IntValue(Field(key), at_.Field(key)); }
    float Float(std::string_view key) { return FloatValue(Field(key), at_.Field(key)); }
    std::string String(std::string_view key) { return StringValue(Field(key), at_.Field(key)); }
    engine::Color Color(std::string_view key) { return ColorValue(Field(key), at_.Field(key)); }
    template <class E>
    E Enum(std::string_view key) {
        return EnumValue<E>(Field(key), at_.Field(key));
    }
    // A nested object, read by read(json, where).
    template <class T, class F>
    T Object(std::string_view key, F read) {
        return read(Field(key), at_.Field(key));
    }
    // An array, each element read by read(json, where).
    template <class T, class F>
    std::vector<T> Array(std::string_view key, F read) {
        const json& v = Field(key);
        const Where at = at_.Field(key);
        if (!v.is_array()) at.Fail("expected a list");
        std::vector<T> out;
        out.reserve(v.size());
        // File order is kept and an empty list is valid. One bad element throws out of the loop,
        // so the elements already read are dropped with the vector.
        for (std::size_t i = 0; i < v.size(); ++i) out.push_back(read(v[i], at.Element(i)));
        return out;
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

// Reads one object into a new T through fill, then refuses any field that fill did not read.
template <class T, class F>
T ReadObject(const json& j, const Where& at, F fill) {
    ObjectReader r(j, at);
    T value;
    fill(r, value);
    // Must come after fill: before it no field is marked yet, and every one except the comment
    // would be refused as unknown.
    r.Finish();
    return value;
}

// Usable both for a list element and for a single nested object, since Array and Object call their
// readers with the same two arguments.
UnlockPrice ReadUnlockPrice(const json& j, const Where& at) {
    return ReadObject<UnlockPrice>(j, at, [](ObjectReader& r, UnlockPrice& p) {
        p.unlockType = r.Enum<UnlockType>("unlockType");
        p.unlockPrice = r.Int("unlockPrice");
    });
}

Gift ReadGift(const json& j, const Where& at) {
    return ReadObject<Gift>(j, at, [](ObjectReader& r, Gift& g) {
        g.rewardType = r.Enum<RewardType>("rewardType");
        g.reward = r.Int("reward");
    });
}

// Works on the caller's reader instead of opening its own, because the shared fields lie flat in
// the same JSON object as the item's special ones. A separate ReadObject here would refuse those
// special fields as unknown.
void ReadBase(ObjectReader& r, BaseItemData& item) {
    item.itemType = r.Enum<ItemType>("itemType");
    item.id = r.Int("id");
    item.itemAvatar = r.String("itemAvatar");
    // The list and the amount inside each entry have the same name, so an error path can read
    // "unlockPrice[0].unlockPrice".
    item.unlockPrice = r.Array<UnlockPrice>("unlockPrice", ReadUnlockPrice);
}

// For kinds that have nothing beyond the shared fields; any extra field in such a row is an error.
BaseItemData ReadBaseItem(const json& j, const Where& at) {
    return ReadObject<BaseItemData>(j, at, [](ObjectReader& r, BaseItemData& item) { ReadBase(r, item); });
}

CarItemData ReadCar(const json& j, const Where& at) {
    // A new stat needs a line here and the field in every car row of the file, in all three car
    // lists, because there are no defaults.
    return ReadObject<CarItemData>(j, at, [](ObjectReader& r, CarItemData& car) {
        ReadBase(r, car);
        car.itemObject = r.String("itemObject");
        car.name = r.String("name");
        car.tier = r.String("tier");
        car.star = r.Int("star");
        car.speed = r.Float("speed");
        car.accel = r.Float("accel");
        car.handling = r.Float("handling");
        car.nitro = r.Float("nitro");
    });
}

TireItemData ReadTire(const json& j, const Where& at) {
    return ReadObject<TireItemData>(j, at, [](ObjectReader& r, TireItemData& item) {
        ReadBase(r, item);
        item.material = r.String("material");
    });
}

RimItemData ReadRim(const json& j, const Where& at) {
    return ReadObject<RimItemData>(j, at, [](ObjectReader& r, RimItemData& item) {
        ReadBase(r, item);
        item.material = r.String("material");
        item.mesh = r.String("mesh");
    });
}

DishBrakeItemData ReadDishBrake(const json& j, const Where& at) {
    return ReadObject<DishBrakeItemData>(j, at, [](ObjectReader& r, DishBrakeItemData& item) {
        ReadBase(r, item);
        item.material = r.String("material");
    });
}

SkinItemData ReadSkin(const json& j, const Where& at) {
    return ReadObject<SkinItemData>(j, at, [](ObjectReader& r, SkinItemData& item) {
        ReadBase(r, item);
        item.texture = r.String("texture");
    });
}

ColorItemData ReadColor(const json& j, const Where& at) {
    return ReadObject<ColorItemData>(j, at, [](ObjectReader& r, ColorItemData& item) {
        ReadBase(r, item);
        item.color = r.Color("color");
    });
}

CharacterItem ReadCharacterItem(const json& j, const Where& at) {
    return ReadObject<CharacterItem>(j, at, [](ObjectReader& r, CharacterItem& item) {
        ReadBase(r, item);
        // The kind comes from the row itself and is not compared with the list the row stands in.
        item.cusItemType = r.Enum<CusItemType>("cusItemType");
        item.idPos = r.Int("idPos");
        // Texture and colour are both required in every row, whichever of them the piece makes use
        // of.
        item.texture = r.String("texture");
        item.color = r.Color("color");
    });
}

Level ReadLevel(const json& j, const Where& at) {
    return ReadObject<Level>(j, at, [](ObjectReader& r, Level& level) {
        level.id = r.Int("id");
        level.level = r.String("level");
    });
}

AchievementData ReadAchievementData(const json& j, const Where& at) {
    return ReadObject<AchievementData>(j, at, [](ObjectReader& r, AchievementData& a) {
        a.id = r.Int("id");
        a.name = r.String("name");
        a.tier = r.String("tier");
        a.rewardType = r.Enum<RewardType>("rewardType");
        a.avatar = r.String("avatar");
        // Read as a plain number whatever the reward type. Each catalogue is read by itself, so a
        // car id is not looked up in the car catalogue here.
        a.value = r.Int("value");
        // A single object here, unlike the list of the same name in the catalogue items.
        a.unlockPrice = r.Object<UnlockPrice>("unlockPrice", ReadUnlockPrice);
    });
}

Achievement ReadAchievement(const json& j, const Where& at) {
    return ReadObject<Achievement>(j, at, [](ObjectReader& r, Achievement& a) {
        a.id = r.Int("id");
        a.avatar = r.String("avatar");
        a.achievementType = r.Enum<AchievementType>("achievementType");
        a.condition = r.Float("condition");
        a.gift = r.Object<Gift>("gift", ReadGift);
    });
}

Goal ReadGoal(const json& j, const Where& at) {
    return ReadObject<Goal>(j, at, [](ObjectReader& r, Goal& g) {
        g.goalType = r.Enum<GoalType>("goalType");
        g.missionType = r.Enum<MissionType>("missionType");
        g.condition = r.Float("condition");
        g.gift = r.Object<Gift>("gift", ReadGift);
    });
}

GoalCombo ReadGoalCombo(const json& j, const Where& at) {
    return ReadObject<GoalCombo>(j, at, [](ObjectReader& r, GoalCombo& combo) {
        combo.id = r.Int("id");
        // Nesting lengthens the path at each level, as in "goalCombos[2].goals[0].gift.reward".
        combo.goals = r.Array<Goal>("goals", ReadGoal);
    });
}

Word ReadWord(const json& j, const Where& at) {
    return ReadObject<Word>(j, at, [](ObjectReader& r, Word& w) {
        // EnumValue has the same signature as the object readers, so it can read the elements
        // directly. Letters keep their order and repeats are kept, as a word needs.
        w.letter = r.Array<LetterType>("letter", EnumValue<LetterType>);
        w.gift = r.Object<Gift>("gift", ReadGift);
    });
}

// The top-level object of a catalogue file.
template <class T, class F>
T ReadRoot(const json& j, const std::string& resource, F fill) {
    // The empty path marks the root, so top-level fields are reported without a leading dot.
    return ReadObject<T>(j, Where{resource, ""}, fill);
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
    // Kept in a local, unlike in the other Read methods, because the ids can be checked only once
    // the whole list is there.
    CarGameData data = ReadRoot<CarGameData>(j, resource, [](ObjectReader& r, CarGameData& cars) {
        cars.playerCar = r.Array<CarItemData>("playerCar", ReadCar);
        cars.robBankCar = r.Array<CarItemData>("robBankCar", ReadCar);
        cars.policeCar = r.Array<CarItemData>("policeCar", ReadCar);
    });
    // The rest of the game indexes the player cars by id.
    for (std::size_t i = 0; i < data.playerCar.size(); ++i) {
        // Ids 0, 1, 3 fail at position 2. Matching every id to its position also rules out gaps,
        // duplicates and negative ids. The other two car lists are not held to this rule.
        if (data.playerCar[i].id != static_cast<int>(i)) {
            throw CatalogueError(resource, "playerCar[" + std::to_string(i) + "].id: the car at position " +
                                               std::to_string(i) + " must have id " + std::to_string(i));
        }
    }
    return data;
}

GaraCustomData CatalogueLoader::ReadGaraCustomData(const json& j, const std::string& resource) {
    return ReadRoot<GaraCustomData>(j, resource, [](ObjectReader& r, GaraCustomData& data) {
        data.tire = r.Array<TireItemData>("tire", ReadTire);
        data.rim = r.Array<RimItemData>("rim", ReadRim);
        data.dishBrake = r.Array<DishBrakeItemData>("dishBrake", ReadDishBrake);
        data.skin = r.Array<SkinItemData>("skin", ReadSkin);
        data.color = r.Array<ColorItemData>("color", ReadColor);
        // Lights and smoke use the plain item reader, so their rows carry no material, texture or
        // colour.
        data.light = r.Array<BaseItemData>("light", ReadBaseItem);
        data.smoke = r.Array<BaseItemData>("smoke", ReadBaseItem);
    });
}

CharacterCustomData CatalogueLoader::ReadCharacterCustomData(const json& j, const std::string& resource) {
    return ReadRoot<CharacterCustomData>(j, resource, [](ObjectReader& r, CharacterCustomData& data) {
        // All ten lists share one row format, and each must be present in the file, if only as an
        // empty list. Dropping a list means changing this function and the file together.
        data.glasses = r.Array<CharacterItem>("glasses", ReadCharacterItem);
        data.hair = r.Array<CharacterItem>("hair", ReadCharacterItem);
        data.set = r.Array<CharacterItem>("set", ReadCharacterItem);
        data.shirt = r.Array<CharacterItem>("shirt", ReadCharacterItem);
        data.clothes = r.Array<CharacterItem>("clothes", ReadCharacterItem);
        data.mask = r.Array<CharacterItem>("mask", ReadCharacterItem);
        data.pants = r.Array<CharacterItem>("pants", ReadCharacterItem);
        data.shoes = r.Array<CharacterItem>("shoes", ReadCharacterItem);
        data.hairColor = r.Array<CharacterItem>("hairColor", ReadCharacterItem);
        data.skinColor = r.Array<CharacterItem>("skinColor", ReadCharacterItem);
    });
}

GameLevelData CatalogueLoader::ReadGameLevelData(const json& j, const std::string& resource) {
    return ReadRoot<GameLevelData>(j, resource, [](ObjectReader& r, GameLevelData& data) {
        // The five modes share one row format, so a field added to ReadLevel becomes required in
        // all of these lists.
        data.radaLevel = r.Array<Level>("radaLevel", ReadLevel);
        data.shipperLevel = r.Array<Level>("shipperLevel", ReadLevel);
        data.megaRampLevel = r.Array<Level>("megaRampLevel", ReadLevel);
        data.zigzagLevel = r.Array<Level>("zigzagLevel", ReadLevel);
        data.ropeBankLevel = r.Array<Level>("ropeBankLevel", ReadLevel);
    });
}

AchievementDatas CatalogueLoader::ReadAchievementDatas(const json& j, const std::string& resource) {
    return ReadRoot<AchievementDatas>(j, resource, [](ObjectReader& r, AchievementDatas& data) {
        // The order of the rows matters, because the achievements are pursued in that order; the
        // reader keeps it and does not sort by id.
        data.achievementData = r.Array<AchievementData>("achievementData", ReadAchievementData);
    });
}

DailyAchievementData CatalogueLoader::ReadDailyAchievementData(const json& j, const std::string& resource) {
    return ReadRoot<DailyAchievementData>(j, resource, [](ObjectReader& r, DailyAchievementData& data) {
        data.achievements = r.Array<Achievement>("achievements", ReadAchievement);
    });
}

DailyGoalData CatalogueLoader::ReadDailyGoalData(const json& j, const std::string& resource) {
    return ReadRoot<DailyGoalData>(j, resource, [](ObjectReader& r, DailyGoalData& data) {
        data.goalCombos = r.Array<GoalCombo>("goalCombos", ReadGoalCombo);
    });
}

LetterData CatalogueLoader::ReadLetterData(const json& j, const std::string& resource) {
    return ReadRoot<LetterData>(j, resource, [](ObjectReader& r, LetterData& data) {
        data.words = r.Array<Word>("words", ReadWord);
    });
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
