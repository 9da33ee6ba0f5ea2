// Saves killed at random moments: whatever is on disk afterwards must load as
// the complete old world or the complete new one, never a mix.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "catalog_fixture.h"
#include "bx_file.h"

using morlin::WorldCatalog;

namespace {

class CatalogKillTest : public ScratchDataTest {};

using Save = std::function<bool(WorldCatalog&)>;

// Adapters that turn each save's report into a bool, so both saves fit the `Save` type and can be
// swapped per scenario.
bool exportWorld(WorldCatalog& world) { return bool(world.exportFileSet()); }
bool bundleWorld(WorldCatalog& world) { return bool(world.saveBundle()); }

// Runs `save` on `world` in a child process, killed after `delayUs`
// microseconds unless it finished first. Returns the microseconds it ran.
long runKilledSave(const Save& save, WorldCatalog& world, long delayUs) {
    // The clock starts before `fork`, so the returned time covers the fork, the save and the
    // reaping, not only the save.
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        // The child saves its own forked copy of `world` and leaves through `_exit`, so no
        // test-framework or exit handlers run twice. The parent never reads this status, and any
        // change the save makes to the copy, such as a raised save count, stays in the child.
        _exit(save(world) ? 0 : 1);
    }
    // A negative delay lets the save run to the end; the calibration run uses this.
    if (delayUs >= 0) {
        usleep(static_cast<useconds_t>(delayUs));
        // SIGKILL cannot be caught, so the save gets no chance to tidy up. If the child already
        // finished, it is still unreaped, so the signal cannot reach another process.
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(CatalogKillTest, KilledSavesLeaveTheOldOrTheNewWorld) {
    struct Scenario {
        const char* name;
        Save saveOld;
        Save saveNew;
        bool newBumpsCount;
    };
    const Scenario scenarios[] = {
        {"export over a file set", exportWorld, exportWorld, false},
        {"bundle over a file set", exportWorld, bundleWorld, true},
        {"export over a bundle", bundleWorld, exportWorld, false},
        {"bundle over a bundle", bundleWorld, bundleWorld, true},
    };
    const int trials = 20;
    std::mt19937 random(20261213);
    int oldSeen = 0, newSeen = 0;

    for (const Scenario& s : scenarios) {
        // Built once per scenario; each killed child saves a copy of it, so the parent's
        // `saveCount` stays at 100.
        WorldCatalog newWorld = makeWorld("new", 6, 16, 300);
        newWorld.saveCount = 100;
        std::string newSignature;
        {
            WorldCatalog expected = newWorld;
            // Only bundle saves raise the count (100 becomes 101 on disk), so the expected
            // signature must include that bump.
            expected.saveCount += s.newBumpsCount ? 1 : 0;
            newSignature = worldSignature(expected);
        }
        // One full run tells how long a save takes here.
        removeTree("data");
        makeDirectory("data");
        long fullRun = runKilledSave(s.saveNew, newWorld, -1);
        // Kill moments span up to 110% of the measured run: a 5000 µs save gives moments from 0 to
        // 5500, so some kills land after the save has already finished.
        std::uniform_int_distribution<long> moment(0, fullRun + fullRun / 10);

        for (int trial = 0; trial < trials; trial++) {
            removeTree("data");
            makeDirectory("data");
            WorldCatalog oldWorld = makeWorld("old", 4, 9, 200);
            // `oldWorld` is saved in this process, so a bundle's raised count is already in it
            // when its signature is compared below.
            ASSERT_TRUE(s.saveOld(oldWorld));
            runKilledSave(s.saveNew, newWorld, moment(random));

            WorldCatalog loaded;
            std::string errors = morlin::problemLines(loaded.loadWorld().problems);
            std::string signature = worldSignature(loaded);
            if (signature == worldSignature(oldWorld)) {
                oldSeen++;
            } else if (signature == newSignature) {
                newSeen++;
            } else {
                ADD_FAILURE() << s.name << ", trial " << trial << ": a mixed world\n" << signature << "\nexpected\n" << newSignature << "\n" << errors;
            }
            // Matching the old or the new world is not enough: the load must also report no
            // problem, so a kill may not leave stray or broken files behind.
            EXPECT_EQ(errors, "") << s.name << ", trial " << trial;
        }
    }
    std::printf("killed saves: %d left the old world, %d the new one\n", oldSeen, newSeen);
    // Both outcomes must occur, or the kill moments never straddled the commit and the test proved
    // nothing.
    EXPECT_GT(oldSeen, 0) << "no kill landed before a commit";
    EXPECT_GT(newSeen, 0) << "no save got past its commit";
}

} // namespace
