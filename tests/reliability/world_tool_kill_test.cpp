// The orva-world program killed at random moments while it packs or exports a
// large world: whatever is left on disk must load completely, as the world
// before the run or as the world the run was writing, never a mix of them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "reliability_fixture.h"

namespace {

namespace fs = std::filesystem;
using morlin::WorldCatalog;

// Starts `orva-world -C folder verb`, its output thrown away; kills it with
// SIGKILL after delayUs microseconds unless it ended first (a negative delay
// lets it finish). Says how many microseconds it ran and how it ended.
struct ToolRun {
    long microseconds;
    bool finished;   // ended by itself with status 0
    bool killed;     // ended by the kill
};

ToolRun runToolKilledAfter(const std::string& folder, const char* verb, long delayUs) {
    const std::string tool = std::string(ORVA_BINARY_DIR) + "/orva-world";
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(tool.c_str(), tool.c_str(), "-C", folder.c_str(), verb, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (delayUs >= 0) {
        auto deadline = start + std::chrono::microseconds(delayUs);
        // Polling rather than one sleep, so a tool that ends early is not
        // waited for, and the kill lands on a live process.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            usleep(200);
        }
    } else {
        waitpid(child, &status, 0);
    }
    long us = long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    return {us, WIFEXITED(status) && WEXITSTATUS(status) == 0, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
}

// Replaces the scratch data directory with a copy of `snapshot`.
void restore(const std::string& snapshot, const std::string& data) {
    fs::remove_all(data);
    fs::copy(snapshot, data, fs::copy_options::recursive);
}

struct Scenario {
    const char* name;
    const char* verb;
    bool startAsBundle;      // the world on disk before the run: bundle or file set
    bool countBumps;         // the run raises the save count (both verbs do)
};

class WorldToolKillTest : public ScratchFolderTest {};

TEST_F(WorldToolKillTest, KilledPackAndExportLeaveTheOldOrTheNewWorld) {
    const std::string tool = std::string(ORVA_BINARY_DIR) + "/orva-world";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    // Sized so that one run of the tool takes long enough for kills to land
    // in every phase of a save, and the whole test stays well inside CI time.
    const WorldCatalog world = largeWorld("big", 4, 30, 80);
    const Scenario scenarios[] = {
        {"pack over a file set", "pack", false, true},
        {"export over a bundle", "export", true, true},
        {"pack over a bundle", "pack", true, true},
        // Old and new differ only in the save count, but a mix would not match either.
        {"export over a file set", "export", false, true},
    };
    const int killsEach = 52;
    const int remeasureEvery = 8;
    std::mt19937 random(1213);
    int trials = 0, totalKills = 0, oldSeen = 0, newSeen = 0, finishedRuns = 0;

    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The world before the run, saved once and copied in for every trial.
        const std::string snapshot = folder + "/snapshot";
        fs::remove_all(snapshot);
        // Saving a bundle raises the save count, so the world before the run
        // is the saved copy.
        WorldCatalog saved = world;
        ASSERT_TRUE(inFolder(snapshot, [&] { return bool(s.startAsBundle ? saved.saveBundle() : saved.exportFileSet()); }));
        const std::string oldSignature = worldSignature(saved, s.startAsBundle);
        WorldCatalog written = saved;
        written.saveCount += s.countBumps ? 1 : 0;
        const std::string newSignature = worldSignature(written, std::string(s.verb) == "pack");

        // Whole runs tell how long the tool takes now; each kill lands at a
        // random fraction of that length. Load from other programs changes
        // the length, so it is measured again every few trials, and a run
        // that ends before its kill is itself a measurement: the moments
        // follow the machine's speed instead of assuming one.
        const std::string data = folder + "/data";
        long length = 0;
        auto measure = [&] {
            restore(snapshot + "/data", data);
            ToolRun full = runToolKilledAfter(folder, s.verb, -1);
            EXPECT_TRUE(full.finished) << "orva-world " << s.verb << " failed on an intact world";
            length = full.microseconds;
            return full.finished;
        };
        ASSERT_TRUE(measure());
        std::uniform_real_distribution<double> fraction(0.0, 1.0);

        int kills = 0;
        for (int trial = 0; kills < killsEach && trial < 4 * killsEach; trial++) {
            if (trial > 0 && trial % remeasureEvery == 0 && !measure())
                break;
            restore(snapshot + "/data", data);
            long delay = long(fraction(random) * double(length));
            ToolRun run = runToolKilledAfter(folder, s.verb, delay);
            kills += run.killed ? 1 : 0;
            finishedRuns += run.finished ? 1 : 0;
            if (run.finished)
                length = run.microseconds;
            EXPECT_TRUE(run.killed || run.finished) << "orva-world failed on an intact world";
            std::string errors;
            std::string signature = loadedSignature(folder, errors);
            trials++;
            if (signature == oldSignature) {
                oldSeen++;
            } else if (signature == newSignature) {
                newSeen++;
            } else {
                ADD_FAILURE() << "trial " << trial << ", killed after " << delay << " us: neither world\n"
                              << signature << "\nold: " << oldSignature << "\nnew: " << newSignature << "\n" << errors;
            }
            EXPECT_EQ(errors, "") << "trial " << trial << ", killed after " << delay << " us";
        }
        EXPECT_EQ(kills, killsEach) << "too many runs ended before their kill";
        totalKills += kills;
    }
    std::printf("orva-world run %d times, killed %d times; %d runs ended before their kill; the world on disk "
                "was then the old one %d times, the new one %d times\n",
                trials, totalKills, finishedRuns, oldSeen, newSeen);
    EXPECT_GT(oldSeen, 0) << "no kill landed before a commit";
    EXPECT_GT(newSeen, 0) << "no run got past its commit";
}

} // namespace
