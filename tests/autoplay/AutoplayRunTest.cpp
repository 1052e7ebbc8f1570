#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Session {
    int status = -1;
    std::string out;
    std::string log;  // what the program wrote to standard error
};

// The program's session; shell, when given, runs before it in the same shell (limits for the program, which
// hold for its standard error file too, not for the report's pipe).
Session Autoplay(const std::string& args, const std::string& shell = "") {
    Session run;
    const std::filesystem::path logFile =
        std::filesystem::temp_directory_path() / ("autoplay-" + std::to_string(getpid()) + ".log");
    FILE* pipe = popen(
        (shell + std::string(BIGCITY_BIN) + " --autoplay " + args + " 2>" + logFile.string()).c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.out.append(buf, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(logFile);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(logFile);
    return run;
}

// Everything but the wall-clock figures.
std::string WithoutWallTimes(const std::string& report) {
    std::string out, line;
    for (char c : report) {
        line += c;
        if (c != '\n') continue;
        if (line.find("wall ") == std::string::npos) out += line;
        line.clear();
    }
    return out + line;
}

// A seeded session of the real program, played twice: it reports every stage and passes with exit status 0,
// every stage reaches its end, the stages still without screens are named, and the seed makes the session
// (the second run's report is the first's apart from the wall times: the SDK threads, the local date and
// the random source are all held to it).
TEST(AutoplayRun, ASeededSessionReportsItselfAndOneSeedGivesOneReport) {
    const Session run = Autoplay("--seed 1");
    ASSERT_NE(run.status, -1) << "the program did not run or did not exit";
    EXPECT_NE(run.out.find("autoplay report (seed 1)"), std::string::npos) << run.out;
    // The session passes, and its exit status says so.
    EXPECT_NE(run.out.find("result: every stage reached its expected end"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* stage :
         {"stage start-up: reached", "stage try-out: reached", "stage pause and continue: reached",
          "stage settings: reached", "stage daily hunt: reached", "stage shop: reached",
          "stage pause to the garage: reached", "stage daily reward: reached", "stage car choice: reached",
          "stage garage upgrade: reached", "stage back to the city: reached",
          "stage offered challenge left from the pause: reached", "stage bank chase won: reached",
          "stage zig-zag won: reached", "stage zig-zag next level failed: reached", "stage taxi won: reached",
          "stage time trial won: reached", "stage mega ramp won: reached"})
        EXPECT_NE(run.out.find(stage), std::string::npos) << stage << "\n" << run.out;
    EXPECT_NE(run.out.find("not built"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("wall "), std::string::npos) << "the report has wall times to leave out";
    // Nothing threw on the way, the teardown at the exit included (the objects' last calls reach SDKs
    // that are still installed).
    EXPECT_EQ(run.log.find("[Exception]"), std::string::npos) << run.log;

    const Session again = Autoplay("--seed 1");
    EXPECT_EQ(again.status, run.status);
    EXPECT_EQ(WithoutWallTimes(again.out), WithoutWallTimes(run.out));
}

// Seed 8 once lost the bank chase: the car took a corner at full tilt into a wall, stuck there, and the
// police rammed it to a break-down. A session on it plays every stage to its end.
TEST(AutoplayRun, TheSeedThatLostTheBankChaseWinsIt) {
    const Session run = Autoplay("--seed 8");
    EXPECT_NE(run.out.find("stage bank chase won: reached"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
}

// A disk that fills up early in the session (files held to 32 KiB, as a full disk holds them): the
// session plays on from memory, and its report says that its saves failed and what they were, and the
// session fails. It once reported "every stage reached" and exited 0 with most of the coins lost.
TEST(AutoplayRun, ASessionWhoseSavesNeverReachTheDiskFails) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("autoplay-full-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    // The database made first, on a disk with room; the session is still a first launch.
    ASSERT_EQ(std::system((std::string(BIGCITY_BIN) + " --headless --frames 1 --data-dir " + data.string() +
                           " >/dev/null 2>&1")
                              .c_str()),
              0);
    const Session run = Autoplay("--data-dir " + data.string(), "trap '' XFSZ; ulimit -f 64; exec ");
    std::filesystem::remove_all(data);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("saves: FAILED: the saved record \"user_data\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("could not be stored in player.db\nresult: FAILED\n"), std::string::npos)
        << run.out;
}

// A command line the autoplay cannot play is refused before anything runs.
TEST(AutoplayRun, FramesAndABadSeedAreRefused) {
    EXPECT_EQ(Autoplay("--frames 10").status, 2);
    EXPECT_EQ(Autoplay("--seed x").status, 2);
}

}  // namespace
