#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a session leaves in the data folder for the next one on it: what the player held when it ended
// (coins, gems, owned cars, each challenge's saved level, wanted stars) and the local time it ended at. A
// returning player's session starts its clock there and checks that the game starts with what it holds.
struct AutoplayRecord {
    // The file in the data folder.
    static constexpr const char* kFileName = "autoplay_last_session.txt";

    int coins = 0;
    int gems = 0;
    std::vector<int> ownedCars;         // catalogue ids, ascending
    std::map<std::string, int> levels;  // challenge ("RopeBank") -> saved level
    int wantedStars = 0;
    std::int64_t endedAtTicks = 0;  // the local time the session ended at

    // What the game's stores hold now, with the local time.
    static AutoplayRecord Now();
    // The record in a data folder; nullopt when there is none, or (why in *whyNot) when it cannot be read.
    static std::optional<AutoplayRecord> Read(const std::filesystem::path& folder, std::string* whyNot);
    // Writes the record into a data folder as its other files are written (whole, then renamed into place;
    // private, never through a link); false, with problem set, when it could not.
    bool Write(const std::filesystem::path& folder, std::string& problem) const;
    // The record as stored: one "name value..." line per figure.
    std::string Text() const;
    // What differs between what a session holds (this) and what the last one left (stored), one phrase each
    // ("coins 100, the last session left 300"); empty when the two agree.
    std::vector<std::string> Differences(const AutoplayRecord& stored) const;
};
