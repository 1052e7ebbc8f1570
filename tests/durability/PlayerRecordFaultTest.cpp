// The player's progress record, stored by the game's own service, while the card is taken out: the game
// plays on, and what the player earned meanwhile reaches the disk once the card is back, whether the game
// goes on running or quits without another change.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/data/PlayerPreb.h"
#include "game/data/UserData.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/durability/FaultCases.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using testing_support::Fault;
using testing_support::FaultVfs;
using testing_support::FileOp;

namespace {

class PlayerRecordFaultTest : public ::testing::Test {
  protected:
    PlayerRecordFaultTest() {
        world_.engine().RegisterScene("Garage", [](engine::Scene&) {});
        vfs_.Watch(folder_.path());
        Launch();
    }
    ~PlayerRecordFaultTest() override {
        Quit();
        vfs_.Watch({});
    }

    // Opens the stores as the game does, attached to the engine, and starts the player-data service.
    void Launch() {
        database_ = engine::Database::OpenInFolder(folder_.path(), FaultVfs::kName);
        prefs_ = std::make_unique<engine::PlayerPrefs>(database_);
        saves_ = std::make_unique<engine::SaveStore>(database_);
        engine::PlayerPrefs::SetCurrent(prefs_.get());
        engine::SaveStore::SetCurrent(saves_.get());
        prefs_->AttachTo(world_.engine());
        saves_->AttachTo(world_.engine());
        PlayerPreb::SetFirstTimeTryCar(1);
        service_ = world_.Create("UserData")->AddComponent<UserDataManager>();
    }
    // Ends the run: the service goes, then the stores, as the program's end does.
    void Quit() {
        if (!saves_) return;
        prefs_->Detach();
        saves_->Detach();
        world_.engine().Destroy(&service_->gameObject());
        world_.Frame();
        saves_.reset();
        prefs_.reset();
        database_.reset();
    }
    // The coins the next launch finds.
    int StoredCoins() {
        engine::SaveStore store(engine::Database::OpenInFolder(folder_.path(), FaultVfs::kName));
        auto loaded = store.Load<Base::Korvath::UserData>(UserDataManager::kSaveKey);
        EXPECT_EQ(loaded.status, engine::LoadStatus::Loaded) << loaded.problem;
        return loaded.value.coin;
    }

    testing_support::TestWorld world_;
    FaultVfs& vfs_ = FaultVfs::Instance();
    TempFolder folder_;
    std::shared_ptr<engine::Database> database_;
    std::unique_ptr<engine::PlayerPrefs> prefs_;
    std::unique_ptr<engine::SaveStore> saves_;
    UserDataManager* service_ = nullptr;
};

TEST_F(PlayerRecordFaultTest, CoinsEarnedWhileTheCardIsOutAreStoredOnceItIsBack) {
    for (const bool quitAtOnce : {false, true}) {
        SCOPED_TRACE(quitAtOnce ? "the game quits as the card comes back" : "the game plays on");
        const int before = service_->GetUserCoin();
        vfs_.Arm(FileOp::Write, 1, Fault::IoError, /*sticky=*/true);
        service_->SetUserCoin(250);
        EXPECT_TRUE(world_.log().ContainsFragment("Saved data could not be written"));
        world_.RunFor(2.0);  // the retries fail too, and the game goes on
        EXPECT_EQ(service_->GetUserCoin(), before + 250);
        vfs_.Clear();
        if (quitAtOnce) {
            Quit();
        } else {
            world_.RunFor(1.0);  // the next retry gets through, without another change by the player
            EXPECT_FALSE(saves_->HasUnsavedChanges());
            EXPECT_TRUE(world_.log().Contains("Saved data written again after a failure"));
            Quit();
        }
        EXPECT_EQ(StoredCoins(), before + 250);
        Launch();
        EXPECT_EQ(service_->GetUserCoin(), before + 250);
    }
}

}  // namespace
