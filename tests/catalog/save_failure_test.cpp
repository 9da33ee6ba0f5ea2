// Saves on a file system that says no: a folder that cannot be listed is
// never taken for an empty one, so no save runs and nothing reports success.
// The tests run as root, which file modes do not stop, so the failures come
// from the file fault hook (or, through orva-world, from a file where a
// folder belongs). Files that cannot be renamed or removed are in
// catalog_keep_aside_test.cpp.
#include <gtest/gtest.h>

#include "bx_file.h"
#include "catalog_fixture.h"

using morlin::WorldCatalog;

namespace {

FileOperation failingOperation;
std::string failingPath;

bool failChosenPath(FileOperation operation, const std::string& path) {
    return operation == failingOperation && path == failingPath;
}

class SaveFailureTest : public ScratchDataTest {
protected:
    void TearDown() override {
        setFileFaultHook(nullptr);
        ScratchDataTest::TearDown();
    }
    void failOn(FileOperation operation, const std::string& path) {
        failingOperation = operation;
        failingPath = path;
        setFileFaultHook(failChosenPath);
    }
};


TEST_F(SaveFailureTest, AFolderThatCannotBeListedStopsEverySaveBeforeItChangesAnything) {
    for (bool startAsBundle : {false, true}) {
        SCOPED_TRACE(startAsBundle ? "bundle on disk" : "file set on disk");
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog old = makeWorld("old", 2, 3, 2);
        ASSERT_TRUE(old.exportFileSet());
        if (startAsBundle) {
            ASSERT_TRUE(old.saveBundle());
        }
        const auto before = snapshotFiles(folder);

        failOn(FileOperation::LIST, "data/levels/");
        WorldCatalog loaded;
        const morlin::WorldReport load = loaded.loadWorld();
        // The bundle does not need the folder; the file set does.
        EXPECT_EQ(bool(load), startAsBundle) << morlin::problemLines(load.problems);
        for (bool bundle : {true, false}) {
            const morlin::WorldReport save = bundle ? loaded.saveBundle() : loaded.exportFileSet();
            const std::string errors = morlin::problemLines(save.problems);
            const std::string notice = save.notice.value_or("");
            EXPECT_FALSE(save) << (bundle ? "save" : "export");
            EXPECT_NE(errors.find("data/levels"), std::string::npos) << errors;
            EXPECT_NE(notice.find(bundle ? "save" : "export"), std::string::npos) << notice;
        }
        EXPECT_EQ(snapshotFiles(folder), before);

        setFileFaultHook(nullptr);
        WorldCatalog reloaded;
        EXPECT_TRUE(reloaded.loadWorld());
        EXPECT_EQ(worldSignature(reloaded), worldSignature(old));
    }
}

// orva-world on a data folder whose "levels" is a file: listing it fails
// for root too.
TEST_F(SaveFailureTest, OrvaWorldSaysWhenAFolderCannotBeListed) {
    WorldCatalog old = makeWorld("old", 2, 2, 2);
    ASSERT_TRUE(old.saveBundle());
    writeFile("data/levels", "not a folder");
    const auto before = snapshotFiles(folder);
    for (const char* verb : {"pack", "export"}) {
        ToolRun run = runTool("-C " + folder + " " + verb);
        EXPECT_EQ(run.status, 1) << verb << ": " << run.out;
        EXPECT_NE(run.out.find("data/levels/: cannot list the folder: Not a directory"), std::string::npos)
            << verb << ": " << run.out;
        EXPECT_EQ(snapshotFiles(folder), before) << verb;
    }
}

} // namespace
