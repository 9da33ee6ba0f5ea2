// orva-world check changes nothing on disk, whatever journal it finds: an
// interrupted save is reported, not finished, and a journal that is not one
// of ours (one naming paths out of the data folder) is never acted on, by
// check, a load or a save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "bx_file.h"
#include "catalog_fixture.h"
#include "scratch_folder.h"

using morlin::WorldCatalog;

namespace {

class CheckReadOnlyTest : public ScratchDataTest {};

std::string failingTarget;

bool failChosenOperation(FileOperation operation, const std::string& path) {
    return operation != FileOperation::LIST && path == failingTarget;
}

// Saves `world` while the rename or removal of `target` fails, leaving a
// committed save with its journal behind.
void interruptSave(WorldCatalog world, bool bundle, const std::string& target) {
    failingTarget = target;
    setFileFaultHook(failChosenOperation);
    EXPECT_FALSE(bundle ? world.saveBundle() : world.exportFileSet());
    setFileFaultHook(nullptr);
}

TEST_F(CheckReadOnlyTest, CheckReportsEveryJournalAndChangesNoByte) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reported;
        bool valid;    // a journal the next load finishes
    };
    const Case cases[] = {
        {"an export stopped by a level it could not delete",
         [] { interruptSave(makeWorld("new", 1, 2, 1), false, "data/levels/old_level_1.qzl"); },
         "an interrupted save (an export of 3 files) is not finished", true},
        {"a bundle whose rename failed",
         [] { interruptSave(makeWorld("new", 1, 2, 1), true, "data/WORKING.qzb"); },
         "an interrupted save (of the working bundle) is not finished", true},
        {"a journal naming a path out of the data folder",
         [this] { writeFile("data/.orva-journal", "export\nmodels/keep.qzm\n../../victim\n"); },
         "line 3 (\"../../victim\") is not a file of the world", false},
        {"a journal naming a hidden file",
         [this] { writeFile("data/.orva-journal", "export\nlevels/.x.qzl\n"); },
         "line 2 (\"levels/.x.qzl\") is not a file of the world", false},
        {"a bundle journal listing files",
         [this] { writeFile("data/.orva-journal", "bundle\nmodels/a.qzm\n"); },
         "line 2 (\"models/a.qzm\") is not a file of the world", false},
        {"a journal of something else",
         [this] { writeFile("data/.orva-journal", "rm -rf\n"); },
         "its first line is neither \"export\" nor \"bundle\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        writeFile("victim", "outside the data folder");
        WorldCatalog old = makeWorld("old", 2, 3, 2);
        ASSERT_TRUE(old.exportFileSet());
        c.arrange();
        // An edit made after the interruption, which no one may delete: a
        // level that reads, written once the clock has moved past the
        // journal's time stamp.
        const std::string edit = readWholeFile(folder + "/data/levels/old_level_2.qzl");
        ASSERT_NE(edit, "");
        usleep(50 * 1000);
        writeFile("data/levels/old_level_0.qzl", edit);
        const auto before = snapshotFiles(folder);

        ToolRun run = runTool("-C " + folder + " check");
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(std::string("data/.orva-journal: ") + (c.valid ? "" : "is not a journal of this program: ")),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(c.reported), std::string::npos) << run.out;
        EXPECT_EQ(snapshotFiles(folder), before) << run.out;

        WorldCatalog loaded;
        morlin::WorldReport loadAndSave = loaded.loadWorld();
        const morlin::WorldReport save = loaded.saveBundle();
        const bool saved(save);
        loadAndSave.add(save);
        std::string errors = morlin::problemLines(loadAndSave.problems);
        if (c.valid) {
            // The next load finishes the save and keeps the edit aside.
            EXPECT_TRUE(saved) << errors;
            EXPECT_EQ(readWholeFile(folder + "/data/unreadable/levels/old_level_0.qzl"), edit) << errors;
            EXPECT_NE(errors.find("changed after the interrupted save was committed"), std::string::npos) << errors;
        } else {
            EXPECT_FALSE(saved) << "no save runs past a journal that is not ours";
            EXPECT_EQ(snapshotFiles(folder), before) << errors;
        }
        EXPECT_EQ(readWholeFile(folder + "/victim"), "outside the data folder");
    }
}

} // namespace
