// The stores are killed for real: a helper process saves in a loop and gets SIGKILL at a random moment, over
// and over on the same files. Each time, the file must open without damage and hold the last save the
// helper reported, or the one it was writing when it died; never a torn record and never nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/app/Random.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/persist/CrashRecord.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

extern char** environ;

namespace {

constexpr int kKills = 200;

// One run of the helper: started, allowed to report its first save, then killed after a random delay.
// Answers the last counter it reported.
std::int64_t RunAndKill(const char* mode, const std::string& folder, int delayMicros) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const char* argv[] = {CRASH_CHILD, mode, folder.c_str(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, CRASH_CHILD, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) throw std::runtime_error("spawn");

    std::string received;
    auto readSome = [&] {
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
        return n > 0;
    };
    // Wait for the first report so the kill lands inside the save loop, not in start-up.
    while (received.find('\n') == std::string::npos && readSome()) {
    }
    const timespec delay{0, delayMicros * 1000L};
    nanosleep(&delay, nullptr);
    kill(child, SIGKILL);
    while (readSome()) {
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status))
        throw std::runtime_error("the helper stopped by itself with code " +
                                 std::to_string(WEXITSTATUS(status)));

    const auto lastNewline = received.rfind('\n');
    if (lastNewline == std::string::npos) throw std::runtime_error("the helper reported nothing");
    const auto lineStart = received.rfind('\n', lastNewline - 1);
    return std::stoll(received.substr(lineStart == std::string::npos ? 0 : lineStart + 1, lastNewline));
}

// Kills the helper kKills times; after each kill, check(last reported) inspects the files.
void KillRepeatedly(const char* mode, std::uint64_t seed,
                    const std::function<void(const std::string&, std::int64_t)>& check) {
    TempFolder folder;
    engine::Random random(seed);
    std::int64_t previous = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::int64_t reported = RunAndKill(mode, folder.path().string(), random.Range(0, 4000));
        ASSERT_GT(reported, previous) << "the helper started from an older value at kill " << kill;
        previous = reported;
        SCOPED_TRACE("kill " + std::to_string(kill) + ", last reported " + std::to_string(reported));
        check(folder.path().string(), reported);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(CrashSafetyTest, TheSaveStoreHoldsTheLastOrTheNextRecordAfterEveryKill) {
    testing_support::TestWorld world;
    KillRepeatedly("save", 2024, [&](const std::string& folder, std::int64_t reported) {
        auto db = engine::Database::OpenInFolder(folder);
        ASSERT_FALSE(db->movedAside());
        engine::SaveStore store(db);
        const auto r = store.Load<CrashRecord>("user_data");
        ASSERT_EQ(r.status, engine::LoadStatus::Loaded) << r.problem;
        EXPECT_TRUE(r.value.counter == reported || r.value.counter == reported + 1) << r.value.counter;
        EXPECT_TRUE(r.value.Consistent());
    });
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Error).empty());
}

TEST(CrashSafetyTest, ThePreferenceStoreHoldsOneWholeSaveAfterEveryKill) {
    testing_support::TestWorld world;
    KillRepeatedly("prefs", 77, [&](const std::string& folder, std::int64_t reported) {
        auto db = engine::Database::OpenInFolder(folder);
        ASSERT_FALSE(db->movedAside());
        engine::PlayerPrefs prefs(db);
        const int counter = prefs.GetInt("counter", -1);
        ASSERT_TRUE(counter == reported || counter == reported + 1) << counter;
        for (int k = 0; k < kCrashPrefKeys; ++k)
            ASSERT_EQ(prefs.GetInt("k" + std::to_string(k), -1), counter) << k;
        EXPECT_EQ(prefs.GetFloat("half"), static_cast<float>(counter) * 0.5f);
        EXPECT_EQ(prefs.GetString("text"),
                  std::string(static_cast<std::size_t>(counter % 2000), 's') + std::to_string(counter));
        EXPECT_EQ(prefs.HasKey("odd"), counter % 7 != 0);
        if (prefs.HasKey("odd")) {
            EXPECT_EQ(prefs.GetInt("odd"), counter);
        }
    });
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Error).empty());
}

}  // namespace
