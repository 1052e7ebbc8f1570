/*
 * Takes a snapshot of the player's holdings from the game's stores, turns it into line-based text
 * and back, and phrases how two snapshots differ. Write stores what Text produces, and Read parses
 * the same lines, refusing an unknown name or an incomplete set. A new figure therefore has to be
 * added to Now, Text, Read with its completeness check, and Differences together. The challenge
 * table feeds both the levels Now collects and the number of levels Read demands.
 */
#include "autoplay/AutoplayRecord.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/data/GameEnums.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/app/DataFolderFile.h"
#include "platform/app/LocalClock.h"

namespace {

// The five challenges, by the names the stages give them.
constexpr std::pair<const char*, MissionType> kChallenges[] = {{"RopeBank", MissionType::RopeBank},
                                                               {"ZigZag", MissionType::ZigZag},
                                                               {"Shipper", MissionType::Shipper},
                                                               {"Rada", MissionType::Rada},
                                                               {"MegaRamp", MissionType::MegaRamp}};

// Differences compares these strings, so two equal sets match only when their ids come in the same
// order; Now sorts them for that. {1, 3} gives "1 3".
std::string Cars(const std::vector<int>& ids) {
    if (ids.empty()) return "none";
    std::ostringstream out;
    for (std::size_t i = 0; i < ids.size(); ++i) out << (i ? " " : "") << ids[i];
    return out.str();
}

}  // namespace

AutoplayRecord AutoplayRecord::Now() {
    AutoplayRecord r;
    // Without a data manager the coins, gems, cars and levels keep their defaults. The text then
    // has no level lines, and Read turns such a record down.
    if (UserDataManager* data = UserDataManager::Instance.get()) {
        r.coins = data->GetUserCoin();
        r.gems = data->GetUserGem();
        for (const UserCarData& car : data->GetUserCarList())
            if (car.isUnlocked) r.ownedCars.push_back(car.id);
        for (const auto& [name, kind] : kChallenges) r.levels[name] = data->GetMissionLevel(kind);
    }
    // A car listed twice (owned before an unlock of them all) is one car owned.
    std::sort(r.ownedCars.begin(), r.ownedCars.end());
    // std::unique drops only neighbouring repeats, hence the sort before it: 3, 1, 3 becomes 1, 3,
    // 3 and then 1, 3.
    r.ownedCars.erase(std::unique(r.ownedCars.begin(), r.ownedCars.end()), r.ownedCars.end());
    r.wantedStars = PlayerPreb::WantedStars();
    r.endedAtTicks = engine::LocalClock::Now().ticks();
    return r;
}

std::string AutoplayRecord::Text() const {
    std::ostringstream out;
    out << "coins " << coins << "\ngems " << gems << "\ncars";
    for (int id : ownedCars) out << ' ' << id;
    out << '\n';
    for (const auto& [name, level] : levels) out << "level " << name << ' ' << level << '\n';
    out << "wanted " << wantedStars << "\nended " << endedAtTicks << '\n';
    return out.str();
}

// A file that isn't there returns nullopt with whyNot untouched, while a refused one also returns
// nullopt but fills whyNot. The caller tells the two apart by that text, so it should pass in an
// empty string.
std::optional<AutoplayRecord> AutoplayRecord::Read(const std::filesystem::path& folder, std::string* whyNot) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    auto fail = [&](const std::string& why) -> std::optional<AutoplayRecord> {
        if (whyNot) *whyNot = file.filename().string() + ": " + why;
        return std::nullopt;
    };
    // The record is a few lines; anything larger is not one.
    constexpr std::uintmax_t kMaxBytes = 4096;
    // The size is checked before anything is parsed, and a size that can't be read is refused as
    // well.
    if (std::filesystem::file_size(file, error) > kMaxBytes || error) return fail("not a record");
    std::ifstream in(file);
    AutoplayRecord r;
    bool coins = false, gems = false, cars = false, wanted = false, ended = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name == "coins") {
            // A word that isn't a number leaves the flag false, so "coins abc" is refused by the
            // completeness check after the loop rather than here.
            coins = static_cast<bool>(words >> r.coins);
        } else if (name == "gems") {
            gems = static_cast<bool>(words >> r.gems);
        } else if (name == "cars") {
            cars = true;
            for (int id = 0; words >> id;) r.ownedCars.push_back(id);
            // The loop stops at the end of the line or at a word that is no number, and only the
            // first sets eof. "cars 3 7" passes, "cars 3 x" fails at x, and a bare "cars" is a
            // valid empty list.
            if (!words.eof()) return fail("a car id is not a number: " + line);
        } else if (name == "level") {
            std::string challenge;
            int level = 0;
            if (!(words >> challenge >> level)) return fail("a level line is not \"level NAME N\": " + line);
            r.levels[challenge] = level;
        } else if (name == "wanted") {
            wanted = static_cast<bool>(words >> r.wantedStars);
        } else if (name == "ended") {
            ended = static_cast<bool>(words >> r.endedAtTicks);
        } else if (!name.empty()) {
            return fail("unknown line: " + line);
        }
    }
    // Levels are counted by distinct name, so a challenge listed twice counts once and the record
    // comes up short.
    if (!coins || !gems || !cars || !wanted || !ended || r.levels.size() != std::size(kChallenges))
        return fail("a figure is missing or not a number");
    return r;
}

bool AutoplayRecord::Write(const std::filesystem::path& folder, std::string& problem) const {
    return engine::DataFolderFile::Replace(folder / kFileName, Text(), problem);
}

std::vector<std::string> AutoplayRecord::Differences(const AutoplayRecord& stored) const {
    std::vector<std::string> out;
    auto differ = [&](const std::string& what, const std::string& now, const std::string& then) {
        if (now != then) out.push_back(what + " " + now + ", the last session left " + then);
    };
    differ("coins", std::to_string(coins), std::to_string(stored.coins));
    differ("gems", std::to_string(gems), std::to_string(stored.gems));
    differ("owned cars", Cars(ownedCars), Cars(stored.ownedCars));
    // Goes by the stored levels: one missing from this record shows as "none", and one held only
    // by this record isn't reported.
    for (const auto& [name, level] : stored.levels) {
        auto now = levels.find(name);
        differ(name + " level", now == levels.end() ? "none" : std::to_string(now->second),
               std::to_string(level));
    }
    // The end time is left out of the comparison, as it says when a snapshot was taken and not
    // what the player holds.
    differ("wanted stars", std::to_string(wantedStars), std::to_string(stored.wantedStars));
    return out;
}
