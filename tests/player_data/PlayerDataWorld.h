#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/data/UserData.h"
#include "game/data/UserDataManager.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/support/TestWorld.h"

// A game world with the player's database in a temporary data folder: the preference store and the save
// store on one database, as the game opens them, and a local clock that stands still.
class PlayerDataWorld : public ::testing::Test {
  protected:
    PlayerDataWorld() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bigcity-player-data-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        world_.engine().RegisterScene("Garage", [](engine::Scene&) {});
        OpenStores();
    }
    ~PlayerDataWorld() override {
        saves_.reset();
        prefs_.reset();
        database_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Closes the database and opens it again, as the next launch of the game does.
    void OpenStores() {
        saves_.reset();
        prefs_.reset();
        database_.reset();
        database_ = engine::Database::OpenInFolder(folder_);
        prefs_ = std::make_unique<engine::PlayerPrefs>(database_);
        saves_ = std::make_unique<engine::SaveStore>(database_);
        engine::PlayerPrefs::SetCurrent(prefs_.get());
        engine::SaveStore::SetCurrent(saves_.get());
    }

    // Creates a service on a new object in the active scene.
    UserDataManager* AddService(const char* name = "UserData") {
        return world_.Create(name)->AddComponent<UserDataManager>();
    }

    // Ends the run of the current service and starts the next launch with a new one.
    UserDataManager* Relaunch() {
        if (UserDataManager* old = UserDataManager::Instance.get())
            world_.engine().Destroy(&old->gameObject());
        world_.Frame();
        OpenStores();
        return AddService();
    }

    // The text stored under "user_data", if any.
    std::optional<std::string> StoredText() const { return saves_->LoadText(UserDataManager::kSaveKey); }
    // The record stored under "user_data"; fails the test when it does not read.
    Base::Korvath::UserData Stored() const {
        auto result = saves_->Load<Base::Korvath::UserData>(UserDataManager::kSaveKey);
        EXPECT_EQ(result.status, engine::LoadStatus::Loaded) << result.problem;
        return result.value;
    }

    testing_support::TestWorld world_;
    std::shared_ptr<engine::ManualLocalTime> localTime_ =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 5, 6, 7, 8, 9));
    engine::ScopedLocalTime localClock_{localTime_};
    std::filesystem::path folder_;
    std::shared_ptr<engine::Database> database_;
    std::unique_ptr<engine::PlayerPrefs> prefs_;
    std::unique_ptr<engine::SaveStore> saves_;
};
