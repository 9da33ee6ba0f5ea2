// One writer at a time: saves and loads that may finish a save hold the lock
// on data/.orva-lock; a second one waits and then refuses, changing nothing.
#include <gtest/gtest.h>

#include "bx_file.h"
#include "catalog_fixture.h"
#include "world_lock.h"

using morlin::WorldCatalog;
using morlin::WorldLock;

namespace {

class WorldLockTest : public ScratchDataTest {
protected:
    void TearDown() override {
        morlin::setWorldLockWaitMs(3000);
        ScratchDataTest::TearDown();
    }
};

// Pairs of orva-world saves started together on one data folder: every
// round ends with one complete world on disk, and every save either
// succeeded or said that it was refused.
TEST_F(WorldLockTest, ConcurrentSavesLeaveOneCompleteWorld) {
    WorldCatalog world = makeWorld("w", 3, 6, 20);
    ASSERT_TRUE(world.exportFileSet());
    const char* const pairs[][2] = {{"pack", "export"}, {"export", "pack"}, {"pack", "pack"}, {"export", "export"}};
    int32_t saveCount = world.saveCount;
    for (int round = 0; round < 24; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        const char* const* verbs = pairs[round % 4];
        std::vector<ToolRun> runs =
            runToolsTogether({"-C " + folder + " " + verbs[0], "-C " + folder + " " + verbs[1]});
        int saved = 0;
        for (const ToolRun& run : runs) {
            if (run.status == 0)
                saved++;
            else
                EXPECT_NE(run.out.find("another program"), std::string::npos) << run.out;
            // A save that follows the other's keeps aside what the other
            // wrote after its load; never a half-written file.
            EXPECT_EQ(run.out.find("does not read"), std::string::npos) << run.out;
        }
        EXPECT_FALSE(exists("data/.orva-journal"));
        EXPECT_FALSE(exists("data/.orva-staging"));
        WorldCatalog loaded;
        EXPECT_TRUE(loaded.loadWorld());
        // Both may have loaded the same world before either saved it.
        if (saved > 0) {
            EXPECT_GE(loaded.saveCount, saveCount + 1);
            EXPECT_LE(loaded.saveCount, saveCount + saved);
        }
        saveCount = world.saveCount = loaded.saveCount;
        ASSERT_EQ(worldSignature(loaded), worldSignature(world)) << runs[0].out << runs[1].out;
    }
}

TEST_F(WorldLockTest, ASecondWriterWaitsThenRefusesAndChangesNothing) {
    WorldCatalog world = makeWorld("w", 2, 2, 3);
    ASSERT_TRUE(world.exportFileSet());
    WorldLock other(WorldLock::WRITER);
    ASSERT_TRUE(other.held());
    const std::map<std::string, std::string> before = snapshotFiles(folder);

    for (const char* verb : {"pack", "export"}) {
        ToolRun run = runTool("-C " + folder + " " + verb);
        EXPECT_EQ(run.status, 1) << verb;
        EXPECT_NE(run.out.find("data/.orva-lock: another program (the game, orva-world or orva-playtest) is "
                               "saving or loading this world; gave up after 3.0 s"),
                  std::string::npos)
            << verb << ": " << run.out;
        EXPECT_EQ(snapshotFiles(folder), before) << verb;
    }

    // The catalog's own saves and loads in this process refuse the same way.
    morlin::setWorldLockWaitMs(100);
    WorldCatalog fresh = makeWorld("new", 1, 1, 1);
    struct Case {
        const char* name;
        morlin::WorldReport (WorldCatalog::*operation)();
    };
    const Case cases[] = {
        {"save", &WorldCatalog::saveBundle},
        {"export", &WorldCatalog::exportFileSet},
        {"load", &WorldCatalog::loadWorld},
    };
    for (const Case& c : cases) {
        const morlin::WorldReport report = (fresh.*c.operation)();
        EXPECT_FALSE(report) << c.name;
        std::string errors = morlin::problemLines(report.problems);
        const std::string notice = report.notice.value_or("");
        EXPECT_NE(errors.find(std::string(c.name) + " refused"), std::string::npos) << errors;
        EXPECT_EQ(notice.find(std::string(c.name) + " refused"), 0u) << notice;
    }
    EXPECT_EQ(worldSignature(fresh), worldSignature(makeWorld("new", 1, 1, 1))) << "a refused load keeps the world";
    EXPECT_EQ(snapshotFiles(folder), before);
}

} // namespace
