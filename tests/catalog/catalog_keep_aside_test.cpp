// Saves never destroy bytes the world could not read: files that do not
// parse and damaged bundles are kept aside in data/unreadable/, tags of any
// bytes map to file names the save journal keeps, two records never share a
// file, and a save whose journal cannot be applied stops and is finished by
// the next load.
#include <gtest/gtest.h>

#include "bx_bytestream.h"
#include "bx_file.h"
#include "catalog_fixture.h"

using morlin::WorldCatalog;

namespace {

class KeepAsideTest : public ScratchDataTest {
protected:
    std::string read(const std::string& relative) const {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(folder + "/" + relative, bytes)) << relative;
        return bytes;
    }

    // The bytes of a world's bundle.
    static std::string bundleBytes(const WorldCatalog& world) {
        ByteStream out;
        out.openWriteBytes();
        world.writeBundle(out);
        std::vector<uint8_t> bytes = out.bytes();
        return std::string(bytes.begin(), bytes.end());
    }
};

const char* const BROKEN_MODEL = "tag: typo\nframes: []\nloop: ture\n";
const char* const BROKEN_LEVEL = "tag: broken\ngravity: maybe\n";

TEST_F(KeepAsideTest, SavesKeepFilesThatDidNotReadAndTheReloadTakesTheRest) {
    for (bool bundle : {true, false}) {
        SCOPED_TRACE(bundle ? "save bundle" : "export");
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = makeWorld("w", 2, 2, 3);
        ASSERT_TRUE(world.exportFileSet());
        writeFile("data/models/typo.qzm", BROKEN_MODEL);
        writeFile("data/levels/broken.qzl", BROKEN_LEVEL);

        WorldCatalog loaded;
        const morlin::WorldReport load = loaded.loadWorld();
        EXPECT_FALSE(load);
        const std::string loadNotice = load.notice.value_or("");
        EXPECT_NE(loadNotice.find("data/levels/broken.qzl"), std::string::npos) << loadNotice;
        const morlin::WorldReport save = bundle ? loaded.saveBundle() : loaded.exportFileSet();
        EXPECT_TRUE(save);
        std::string errors = morlin::problemLines(save.problems);
        const std::string saveNotice = save.notice.value_or("");

        EXPECT_EQ(read("data/unreadable/models/typo.qzm"), BROKEN_MODEL);
        EXPECT_EQ(read("data/unreadable/levels/broken.qzl"), BROKEN_LEVEL);
        EXPECT_FALSE(exists("data/levels/broken.qzl"));
        EXPECT_NE(errors.find("kept as data/unreadable/levels/broken.qzl"), std::string::npos) << errors;
        EXPECT_NE(saveNotice.find("data/unreadable/"), std::string::npos) << saveNotice;

        WorldCatalog reloaded;
        const morlin::WorldReport reload = reloaded.loadWorld();
        EXPECT_TRUE(reload) << "what was kept aside is not loaded again";
        EXPECT_EQ(worldSignature(reloaded), worldSignature(loaded));
        EXPECT_EQ(reload.notice, std::optional<std::string>("")) << "a complete load clears the line";
    }
}

// The line a load shows for a file it could not read says which save moves
// that file to data/unreadable/, and that save does, while the other leaves
// it where it is: model and level files go with any save, a damaged bundle
// only with a bundle save, a progress file that does not parse only with an
// export.
TEST_F(KeepAsideTest, TheLineForAFileThatDidNotReadNamesTheSaveThatMovesIt) {
    struct Broken {
        const char* file;      // under data/
        const char* mover;     // what the line says moves it
        bool byBundleSave;
        bool byExport;
    };
    const Broken level = {"levels/broken.qzl", "a save", true, true};
    const Broken bundle = {"WORKING.qzb", "the next Ctrl+S or game start", true, false};
    const Broken progress = {"WORKING.qzt", "the next export (Alt+S)", false, true};
    struct Case {
        const char* name;
        std::vector<Broken> broken;
    };
    const Case cases[] = {
        {"a level file", {level}},
        {"the bundle", {bundle}},
        {"the progress file", {progress}},
        {"a level file and the progress file", {level, progress}},
    };
    for (const Case& c : cases) {
        for (bool bundleSave : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bundleSave ? ", bundle save" : ", export"));
            removeTree(folder + "/data");
            makeDirectory(folder + "/data");
            WorldCatalog world = makeWorld("w", 1, 2, 2);
            ASSERT_TRUE(world.exportFileSet());
            for (const Broken& b : c.broken) {
                if (std::string(b.file) == bundle.file) {
                    ASSERT_TRUE(world.saveBundle()); // the bundle is loaded only where no model file is
                    writeFile("data/WORKING.qzb", "\x07 not a bundle");
                } else {
                    writeFile(std::string("data/") + b.file, BROKEN_LEVEL);
                }
            }

            WorldCatalog loaded;
            const morlin::WorldReport load = loaded.loadWorld();
            EXPECT_FALSE(load);
            const std::string notice = load.notice.value_or("");
            EXPECT_EQ(notice.find("could not read data/"), 0u) << notice;
            for (const Broken& b : c.broken)
                EXPECT_NE(notice.find(std::string("data/") + b.file + ": " + b.mover + " moves it to data/unreadable/"),
                          std::string::npos)
                    << notice;

            const morlin::WorldReport save = bundleSave ? loaded.saveBundle() : loaded.exportFileSet();
            EXPECT_TRUE(save) << morlin::problemLines(save.problems);
            for (const Broken& b : c.broken) {
                const bool moved = bundleSave ? b.byBundleSave : b.byExport;
                EXPECT_EQ(exists(std::string("data/unreadable/") + b.file), moved) << b.file;
                if (moved) {
                    EXPECT_NE(save.notice.value_or("").find(std::string("data/") + b.file), std::string::npos)
                        << save.notice.value_or("");
                }
            }
        }
    }
}

// A level file the load skipped, whose name a level of the world now takes
// (an author made the level again under its tag), is kept aside by the
// export, not renamed over.
TEST_F(KeepAsideTest, AnExportKeepsAFileThatDidNotReadWhenARecordTakesItsName) {
    ASSERT_TRUE(makeWorld("w", 1, 2, 1).exportFileSet());
    writeFile("data/levels/w_level_1.qzl", BROKEN_LEVEL);
    WorldCatalog loaded;
    EXPECT_FALSE(loaded.loadWorld());
    loaded.addLevel();
    loaded.currentLevel().tag = "w_level_1";
    const morlin::WorldReport save = loaded.exportFileSet();
    EXPECT_TRUE(save) << morlin::problemLines(save.problems);
    EXPECT_EQ(read("data/unreadable/levels/w_level_1.qzl"), BROKEN_LEVEL);
    EXPECT_NE(morlin::problemLines(save.problems).find("data/levels/w_level_1.qzl: does not read as a level; kept as"),
              std::string::npos)
        << morlin::problemLines(save.problems);
    WorldCatalog reloaded;
    EXPECT_TRUE(reloaded.loadWorld());
    EXPECT_NE(reloaded.findLevel("w_level_1"), nullptr);
}

TEST_F(KeepAsideTest, EveryCopyKeptAsideKeepsItsOwnName) {
    WorldCatalog world = makeWorld("w", 1, 1, 1);
    for (int round = 1; round <= 3; round++) {
        writeFile("data/levels/broken.qzl", BROKEN_LEVEL + std::string("# round ") + std::to_string(round) + "\n");
        EXPECT_TRUE(world.exportFileSet());
    }
    EXPECT_EQ(read("data/unreadable/levels/broken.qzl"), BROKEN_LEVEL + std::string("# round 1\n"));
    EXPECT_EQ(read("data/unreadable/levels/broken.2.qzl"), BROKEN_LEVEL + std::string("# round 2\n"));
    EXPECT_EQ(read("data/unreadable/levels/broken.3.qzl"), BROKEN_LEVEL + std::string("# round 3\n"));
}

TEST_F(KeepAsideTest, DamagedBundleIsKeptAsideBeforeANewOneReplacesIt) {
    const std::string whole = bundleBytes(makeWorld("old", 2, 3, 4));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"from a newer version", "\x07" + whole.substr(1)},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        round++;
        writeFile("data/WORKING.qzb", c.bytes);
        WorldCatalog world;
        const morlin::WorldReport load = world.loadWorld();
        EXPECT_FALSE(load);
        const std::string notice = load.notice.value_or("");
        EXPECT_NE(notice.find("data/WORKING.qzb"), std::string::npos) << notice;
        world.levels[0].tag = std::string("new_") + c.name;
        EXPECT_TRUE(world.saveBundle());

        EXPECT_EQ(read(round == 1 ? "data/unreadable/WORKING.qzb" : "data/unreadable/WORKING.2.qzb"), c.bytes);
        WorldCatalog reloaded;
        EXPECT_TRUE(reloaded.loadWorld()) << "the new bundle is complete";
        EXPECT_NE(reloaded.findLevel(std::string("new_") + c.name), nullptr);
    }
    EXPECT_EQ(read("data/unreadable/WORKING.qzb"), cases[0].bytes) << "an earlier copy is never overwritten";
}

TEST_F(KeepAsideTest, TagsWithControlCharactersSurviveExportAndReload) {
    WorldCatalog world = makeWorld("w", 2, 3, 1);
    world.models[1].tag = "two\nlines";
    world.levels[0].tag = "tab\there";
    world.levels[1].tag = "bell\x07";
    world.levels[2].tag = "line\r\n";
    world.relinkAllActors();
    ASSERT_TRUE(world.exportFileSet());
    EXPECT_TRUE(exists("data/models/two_lines.qzm"));
    EXPECT_TRUE(exists("data/levels/tab_here.qzl"));
    EXPECT_TRUE(exists("data/levels/bell_.qzl"));
    EXPECT_TRUE(exists("data/levels/line__.qzl"));
    WorldCatalog loaded;
    EXPECT_TRUE(loaded.loadWorld());
    EXPECT_NE(loaded.findModel("two\nlines"), nullptr);
    EXPECT_NE(loaded.findLevel("line\r\n"), nullptr);
    EXPECT_EQ(worldSignature(loaded), worldSignature(world));
}

TEST_F(KeepAsideTest, RecordsThatWouldShareAFileMakeTheExportRefuse) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"slash and underscore", "mist/01", "mist_01"},
        {"the same tag twice", "cave", "cave"},
        {"line break and underscore", "a\nb", "a_b"},
    };
    WorldCatalog old = makeWorld("old", 1, 2, 1);
    ASSERT_TRUE(old.exportFileSet());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldCatalog world = makeWorld("w", 1, 2, 1);
        world.levels[0].tag = c.first;
        world.levels[1].tag = c.second;
        const morlin::WorldReport save = world.exportFileSet();
        EXPECT_FALSE(save);
        std::string errors = morlin::problemLines(save.problems);
        EXPECT_NE(errors.find("level \"" + morlin::printableTag(c.first) + "\" and level \"" +
                              morlin::printableTag(c.second) + "\""),
                  std::string::npos)
            << errors;
        WorldCatalog loaded;
        EXPECT_TRUE(loaded.loadWorld());
        EXPECT_EQ(worldSignature(loaded), worldSignature(old)) << "nothing on disk changed";
    }
}

// The operation that fails, and the end of the path it fails on, while a
// test sets them.
FileOperation failingOperation;
std::string failingTarget;

bool failChosenFile(FileOperation operation, const std::string& path) {
    return operation == failingOperation && path.size() >= failingTarget.size() &&
           path.compare(path.size() - failingTarget.size(), std::string::npos, failingTarget) == 0;
}

// A rename of a new file or a removal of an old one that fails (root
// ignores file modes, so a hook makes them fail).
TEST_F(KeepAsideTest, AFailedRenameOrRemovalStopsTheSaveAndTheNextLoadFinishesIt) {
    struct Case {
        const char* name;
        bool bundle;
        FileOperation operation;
        const char* failing;
        const char* reported;
    };
    const Case cases[] = {
        {"export, renaming the second level", false, FileOperation::RENAME, "levels/new_level_1.qzl", "cannot be replaced"},
        {"export, renaming the progress file", false, FileOperation::RENAME, "WORKING.qzt", "cannot be replaced"},
        {"bundle, renaming it", true, FileOperation::RENAME, "WORKING.qzb", "cannot be replaced"},
        {"bundle, removing a model", true, FileOperation::REMOVE, "models/old_model_1.qzm", "cannot be removed"},
        {"bundle, removing a level", true, FileOperation::REMOVE, "levels/old_level_2.qzl", "cannot be removed"},
        {"export, removing a level", false, FileOperation::REMOVE, "levels/old_level_0.qzl", "cannot be removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog old = makeWorld("old", 2, 3, 2);
        ASSERT_TRUE(old.exportFileSet());
        WorldCatalog fresh = makeWorld("new", 2, 3, 5);

        failingOperation = c.operation;
        failingTarget = c.failing;
        setFileFaultHook(failChosenFile);
        const morlin::WorldReport save = c.bundle ? fresh.saveBundle() : fresh.exportFileSet();
        EXPECT_FALSE(save);
        std::string errors = morlin::problemLines(save.problems);
        EXPECT_NE(errors.find(std::string(c.failing) + ": " + c.reported), std::string::npos) << errors;
        EXPECT_TRUE(exists("data/.orva-journal")) << "kept for the next load";
        EXPECT_TRUE(exists("data/levels/old_level_2.qzl")) << "the old files stay until the new ones are in place";
        // The committed save is the world of record: every load while the
        // fault lasts reads it from wherever its files are, never the mix of
        // old and new files on disk, and no save stages over it.
        for (int attempt = 0; attempt < 2; attempt++) {
            WorldCatalog whileFailing;
            morlin::WorldReport loadAndSave = whileFailing.loadWorld();
            EXPECT_FALSE(loadAndSave);
            const morlin::WorldReport refused = whileFailing.saveBundle();
            EXPECT_FALSE(refused);
            loadAndSave.add(refused);
            errors = morlin::problemLines(loadAndSave.problems);
            EXPECT_EQ(worldSignature(whileFailing), worldSignature(fresh));
            EXPECT_NE(errors.find(c.reported), std::string::npos) << errors;
        }
        setFileFaultHook(nullptr);

        WorldCatalog reloaded;
        EXPECT_TRUE(reloaded.loadWorld());
        EXPECT_EQ(worldSignature(reloaded), worldSignature(fresh));
        if (c.operation == FileOperation::REMOVE) {
            EXPECT_FALSE(exists(std::string("data/") + c.failing)) << "removed once the fault is gone";
        }
        EXPECT_FALSE(exists("data/.orva-journal"));
        EXPECT_FALSE(exists("data/.orva-staging"));
    }
}

} // namespace
