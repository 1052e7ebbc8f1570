// The player is told once a run, by the toast, that progress cannot be saved: a failing disk or a lock held
// elsewhere used to leave the player playing on with nothing said while nothing reached the disk.
#include <gtest/gtest.h>

#include "framework/ui/UIToatsController.h"
#include "game/ui/SaveFailureNotice.h"
#include "platform/prefs/Database.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/GameScenes.h"
#include "tests/ui_root/RootFixture.h"

namespace ui_root_test {
namespace {

using Korvath::Base::UI::UIToatsController;

class SaveFailureNoticeTest : public RootFixture {
  protected:
    std::string Shown() { return UIToatsController::instance->_toastText->text(); }
    float Alpha() { return UIToatsController::instance->_canvasGroup->alpha(); }
    // A second connection holding the write lock of a database, as another program would.
    static std::shared_ptr<engine::Database> Block(const std::filesystem::path& folder) {
        auto blocker = engine::Database::OpenInFolder(folder);
        EXPECT_TRUE(blocker->Exec("BEGIN IMMEDIATE"));
        return blocker;
    }
};

TEST_F(SaveFailureNoticeTest, AFailingWriteIsToldOnceARunByTheToast) {
    Start(GameScenes::kGarage);
    saves.AttachTo(world.engine());
    prefs.store().AttachTo(world.engine());
    world.RunFor(2.0);
    ASSERT_TRUE(UIToatsController::instance);
    EXPECT_EQ(Alpha(), 0.0f);

    auto blocker = Block(prefs.folder() / "saves");
    EXPECT_FALSE(saves.SaveText("user_data", "{}"));
    world.Frame();
    EXPECT_EQ(Shown(), SaveFailureNotice::kText);
    world.RunFor(0.6);
    EXPECT_EQ(Alpha(), 1.0f);
    world.RunFor(3.0);  // the retries keep failing: the toast is not shown again
    EXPECT_EQ(Alpha(), 0.0f);

    // Stored after all, then failing again, in the other store: the player already knows.
    blocker.reset();
    world.RunFor(1.0);
    EXPECT_FALSE(saves.WriteFailing());
    UIToatsController::instance->_toastText->SetText("");
    auto prefsBlocker = Block(prefs.folder());
    prefs.store().SetInt("coin", 5);
    world.RunFor(2.0);
    EXPECT_TRUE(prefs.store().WriteFailing());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Alpha(), 0.0f);
    prefsBlocker.reset();
    world.RunFor(1.0);
    prefs.store().Detach();
    saves.Detach();
}

}  // namespace
}  // namespace ui_root_test
