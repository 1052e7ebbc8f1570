// One game per data folder: the lock is refused to anyone while a process holds it, and the system lets it
// go with the process however the process ends, so a game killed outright leaves no stale lock behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/app/DataFolderLock.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DataFolderLock;

std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, DataFolderLock::Outcome& outcome,
                                     std::string& problem) {
    problem.clear();
    return DataFolderLock::Acquire(folder, outcome, problem);
}

TEST(DataFolderLock, HeldUntilItsProcessDiesEvenByKill9) {
    TempFolder scratch;
    const std::filesystem::path folder = scratch.path() / "data";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        DataFolderLock::Outcome outcome;
        std::string problem;
        auto lock = DataFolderLock::Acquire(folder, outcome, problem);
        const char answer = lock ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    DataFolderLock::Outcome outcome = DataFolderLock::Outcome::Held;
    std::string problem;
    EXPECT_FALSE(Take(folder, outcome, problem));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::HeldElsewhere);
    EXPECT_EQ(problem, "another bigcity is running on the data folder " + folder.string());

    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto lock = Take(folder, outcome, problem);
    ASSERT_TRUE(lock) << problem;
    EXPECT_EQ(outcome, DataFolderLock::Outcome::Held);

    // Within one process too, a second taker is refused until the first lets go.
    EXPECT_FALSE(Take(folder, outcome, problem));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::HeldElsewhere);
    lock.reset();
    EXPECT_TRUE(Take(folder, outcome, problem)) << problem;
}

TEST(DataFolderLock, ALockFileThatCannotBeOpenedIsAFailureNotAHolder) {
    TempFolder scratch;
    const std::filesystem::path folder = scratch.path() / "data";
    std::filesystem::create_directories(folder / DataFolderLock::kFileName);  // a folder in its place
    DataFolderLock::Outcome outcome = DataFolderLock::Outcome::Held;
    std::string problem;
    EXPECT_FALSE(Take(folder, outcome, problem));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::Failed);
    EXPECT_NE(problem.find((folder / DataFolderLock::kFileName).string()), std::string::npos) << problem;
}

}  // namespace
