// The world catalog: listing, selection, editing, the editing keys and the
// file set, bundle and progress file on a scratch data directory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "bx_input.h"
#include "catalog_fixture.h"
#include "directory_listing.h"
#include "bx_file.h"

using morlin::WorldCatalog;

namespace {

class CatalogTest : public ScratchDataTest {};

TEST_F(CatalogTest, ListingFiltersHiddenForeignAndCapitalisedNames) {
    // The names cover a hidden file, a foreign extension, an upper-case extension, a bare "qzm"
    // and a name without a dot.
    for (const char* name : {".hidden.qzm", "readme.txt", "Ship.QZM", "b.qzm", "a.qzm", "qzm", "noext"})
        writeFile(std::string("data/models/") + name, "x");
    morlin::DirectoryListing listing;
    listing.addExtension("QZM");
    // A relative folder is looked up under data/, and the extension matches regardless of case.
    // Three names pass: Ship.QZM, a.qzm and b.qzm.
    ASSERT_EQ(listing.list("models"), 3);
    // Names come back in byte order, so the capitalised "Ship" sorts before "a".
    EXPECT_EQ(listing.names, std::vector<std::string>({"Ship.QZM", "a.qzm", "b.qzm"}));
    EXPECT_EQ(listing.path(1), "data/models/a.qzm");

    listing.clear();
    listing.addExtension("*");
    // With "*" any extension passes. Only the leading dot excludes a file, so 6 of the 7 are
    // listed, and a path already starting with data/ is not prefixed again.
    EXPECT_EQ(listing.list("data/models/"), 6) << "only the hidden file is left out";
    EXPECT_EQ(listing.list("no/such/folder"), 0);
}

TEST_F(CatalogTest, SelectionWrapsAndTagsPickLastOrFirst) {
    WorldCatalog world = makeWorld("w", 2, 3, 1);
    world.levels[2].tag = "w_level_0";
    // Stepping back from index 0 wraps to the last of the three levels.
    world.previousLevel();
    EXPECT_EQ(world.currentLevelIndex, 2);
    world.nextLevel();
    EXPECT_EQ(world.currentLevelIndex, 0);
    // Levels 0 and 2 now share this tag, so the match found last wins.
    world.selectLevel("w_level_0");
    EXPECT_EQ(world.currentLevelIndex, 2) << "the last level with the tag";
    world.selectLevel("nowhere");
    EXPECT_EQ(world.currentLevelIndex, 2);
    world.nextModel();
    // With two models, two steps from 0 come back to 0.
    world.nextModel();
    EXPECT_EQ(world.currentModelIndex, 0);
    EXPECT_EQ(world.findModel("w_model_1"), &world.models[1]);
    EXPECT_EQ(world.findModel("none"), nullptr);
}

TEST_F(CatalogTest, DeletingAModelRemovesItsActorsEverywhere) {
    WorldCatalog world = makeWorld("w", 3, 3, 1);
    world.levels[1].actors[0].modelTag = "w_model_1";
    world.levels[2].actors.push_back(world.levels[1].actors[0]);
    // Actor model pointers are set from `modelTag`, so they are relinked after the tags are edited
    // and the actor is copied.
    world.relinkAllActors();
    world.currentModelIndex = 0;
    // Deleting model 0 removes the actor of level 0 that uses it. The model-1 actors in levels 1
    // and 2 stay, and they must be relinked because the erase moves model 1 to index 0.
    world.deleteCurrentModel();
    EXPECT_EQ(world.models.size(), 2u);
    EXPECT_EQ(world.currentModelIndex, 0);
    EXPECT_TRUE(world.levels[0].actors.empty());
    ASSERT_EQ(world.levels[1].actors.size(), 1u);
    ASSERT_EQ(world.levels[2].actors.size(), 1u);
    EXPECT_EQ(world.levels[2].actors[0].model, &world.models[0]) << "actors are relinked after the change";

    world.deleteCurrentModel();
    // Two more deletions would empty the list, but one model always remains.
    world.deleteCurrentModel();
    EXPECT_EQ(world.models.size(), 1u) << "the only model stays";

    world.currentLevelIndex = 1;
    world.deleteCurrentLevel();
    EXPECT_EQ(world.currentLevelIndex, 0);
    world.deleteCurrentLevel();
    world.deleteCurrentLevel();
    EXPECT_EQ(world.levels.size(), 1u);
}

TEST_F(CatalogTest, CopyRefersToItsOwnModels) {
    WorldCatalog world = makeWorld("w", 1, 1, 1);
    // Copy construction and assignment both repoint actors into the copy's own `models`, not the
    // source's.
    WorldCatalog copy = world;
    EXPECT_EQ(copy.levels[0].actors[0].model, &copy.models[0]);
    copy = makeWorld("v", 1, 2, 1);
    EXPECT_EQ(copy.levels[1].actors[0].model, &copy.models[0]);
}

TEST_F(CatalogTest, FileSetRoundTripAndIndexClamping) {
    WorldCatalog world = makeWorld("w", 2, 3, 4);
    world.startPosition = Vec2(12.5f, -3);
    world.saveCount = 7;
    ASSERT_TRUE(world.exportFileSet());
    EXPECT_EQ(countFiles("models/", "qzm"), 2);
    EXPECT_EQ(countFiles("levels/", "qzl"), 3);
    EXPECT_TRUE(exists("data/WORKING.qzt"));

    struct Case {
        int32_t before, after;
    };
    // A stale index of 5 with three levels is expected to clamp to 2 on load, while an index of 1
    // is kept.
    for (Case c : {Case{5, 2}, Case{1, 1}}) {
        WorldCatalog loaded;
        loaded.currentLevelIndex = c.before;
        ASSERT_TRUE(loaded.loadWorld());
        EXPECT_EQ(loaded.currentLevelIndex, c.after);
        EXPECT_EQ(worldSignature(loaded), worldSignature(world));
        EXPECT_EQ(loaded.startPosition.x, 12.5f);
        EXPECT_EQ(loaded.levels[0].actors[0].model, &loaded.models[0]);
    }
}

TEST_F(CatalogTest, BundleAndFileSetReplaceEachOther) {
    WorldCatalog first = makeWorld("first", 1, 2, 2);
    ASSERT_TRUE(first.exportFileSet());
    // A stray file that must be gone once the export further down has run.
    writeFile("data/WORKING.dat", "old");
    WorldCatalog second = makeWorld("second", 2, 1, 2);
    second.saveCount = 4;
    ASSERT_TRUE(second.saveBundle());
    // A bundle save raises the count, 4 to 5, and removes the file set's model and level files.
    EXPECT_EQ(second.saveCount, 5);
    EXPECT_EQ(countFiles("models/", "qzm"), 0);
    EXPECT_EQ(countFiles("levels/", "qzl"), 0);

    WorldCatalog loaded;
    loaded.loadWorld();
    EXPECT_EQ(worldSignature(loaded), worldSignature(second));

    // An export after the bundle makes the file set the source again.
    ASSERT_TRUE(first.exportFileSet());
    EXPECT_FALSE(exists("data/WORKING.dat"));
    loaded.loadWorld();
    EXPECT_EQ(worldSignature(loaded), worldSignature(first));
}

TEST_F(CatalogTest, ExportDropsFilesOfRecordsThatAreGone) {
    WorldCatalog world = makeWorld("w", 3, 3, 1);
    ASSERT_TRUE(world.exportFileSet());
    world.levels.pop_back();
    world.models.pop_back();
    ASSERT_TRUE(world.exportFileSet());
    EXPECT_EQ(countFiles("models/", "qzm"), 2);
    EXPECT_EQ(countFiles("levels/", "qzl"), 2);
    // A finished export leaves no staging folder or journal behind.
    EXPECT_FALSE(exists("data/.orva-staging"));
    EXPECT_FALSE(exists("data/.orva-journal"));
}

TEST_F(CatalogTest, TagsNeverNameFilesOutsideTheirFolder) {
    WorldCatalog world = makeWorld("w", 1, 3, 1);
    world.levels[0].tag = "../escape";
    world.levels[1].tag = ".hidden";
    world.levels[2].tag = "a\\b";
    ASSERT_TRUE(world.exportFileSet());
    // Path characters become '_': "../escape" turns into "_._escape" (first dot, then slash),
    // ".hidden" into "_hidden", and "a\\b" into "a_b".
    EXPECT_TRUE(exists("data/levels/_._escape.qzl"));
    EXPECT_TRUE(exists("data/levels/_hidden.qzl"));
    EXPECT_TRUE(exists("data/levels/a_b.qzl"));
    EXPECT_FALSE(exists("data/escape.qzl"));
    WorldCatalog loaded;
    loaded.loadWorld();
    ASSERT_NE(loaded.findLevel("../escape"), nullptr) << "the tag inside the file keeps its value";
    ASSERT_NE(loaded.findLevel(".hidden"), nullptr);
}

TEST_F(CatalogTest, BadFilesAreReportedAndSkipped) {
    WorldCatalog world = makeWorld("w", 1, 2, 1);
    ASSERT_TRUE(world.exportFileSet());
    writeFile("data/levels/broken.qzl", "tag: broken\ngravity: maybe\n");
    writeFile("data/levels/garbage.qzl", "tag: [unclosed\n");
    writeFile("data/models/empty.qzm", "");
    WorldCatalog loaded;
    const morlin::WorldReport load = loaded.loadWorld();
    EXPECT_FALSE(load);
    std::string errors = morlin::problemLines(load.problems);
    EXPECT_NE(errors.find("data/levels/broken.qzl:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("data/levels/broken.qzl:2:10: invalid scalar: maybe"), std::string::npos) << errors;
    EXPECT_NE(errors.find("data/levels/garbage.qzl:2:1: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("data/models/empty.qzm: key not found: tag"), std::string::npos) << errors;
    // The load fails as a whole, yet every readable file still loads, so the good world comes
    // through intact.
    EXPECT_EQ(worldSignature(loaded), worldSignature(world));
}

TEST_F(CatalogTest, MissingOrDamagedBundleLeavesAUsableWorld) {
    struct Case {
        const char* name;
        std::string bytes;
        bool write;
    };
    WorldCatalog good = makeWorld("g", 1, 2, 3);
    ByteStream out;
    out.openWriteBytes();
    good.writeBundle(out);
    std::vector<uint8_t> bytes = out.bytes();
    std::string whole(bytes.begin(), bytes.end());
    const Case cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"unknown version", "\x07" + whole.substr(1), true},
        {"truncated", whole.substr(0, whole.size() / 2), true},
        {"absurd model count", whole.substr(0, 13 + 4 + 6) + std::string("\xff\xff\xff\x7f", 4), true},
    };
    for (const Case& c : cases) {
        // Clears the previous case's bundle, so the "missing" case really has none.
        removeFile("data/WORKING.qzb");
        if (c.write)
            writeFile("data/WORKING.qzb", c.bytes);
        // Pre-filled, so that after a failed load the test can see the world was left untouched.
        WorldCatalog world = makeWorld("kept", 1, 1, 1);
        const morlin::WorldReport load = world.loadWorld();
        EXPECT_FALSE(load) << c.name;
        std::string errors = morlin::problemLines(load.problems);
        EXPECT_NE(errors.find("data/WORKING.qzb: "), std::string::npos) << c.name << ": " << errors;
        EXPECT_EQ(world.levels.size(), 1u) << c.name;
        EXPECT_EQ(world.models.size(), 1u) << c.name;
        EXPECT_EQ(world.levels[0].tag, "kept_level_0") << c.name;
    }
}

TEST_F(CatalogTest, BundleWithoutLevelsKeepsOneLevel) {
    WorldCatalog empty = makeWorld("e", 1, 0, 0);
    ByteStream out;
    out.openWriteBytes();
    empty.writeBundle(out);
    ByteStream in;
    in.openReadBytes(out.bytes());
    WorldCatalog read;
    ASSERT_TRUE(read.readBundle(in));
    // A bundle with no levels reads back with none; only `loadWorld` adds the one level the
    // catalog keeps.
    EXPECT_TRUE(read.levels.empty()) << "the bundle itself has none";

    ASSERT_TRUE(empty.saveBundle());
    WorldCatalog loaded;
    loaded.loadWorld();
    EXPECT_EQ(loaded.levels.size(), 1u) << "the catalog always keeps a level";
    EXPECT_EQ(loaded.currentLevelIndex, 0);
}

TEST_F(CatalogTest, ProgressFileReadsFirstTwoCoordinatesAndNeedsEveryKey) {
    WorldCatalog world;
    writeFile("data/p1.qzt", "start position: [1, 2, 3]\nstart level: here\nsave count: 9\n");
    // Only the first two of the three coordinates are read.
    ASSERT_TRUE(world.readProgressFile("data/p1.qzt"));
    EXPECT_EQ(world.startPosition.x, 1);
    EXPECT_EQ(world.startPosition.y, 2);
    EXPECT_EQ(world.startLevel, "here");
    EXPECT_EQ(world.saveCount, 9);

    writeFile("data/p2.qzt", "save count: 3\nstart level: elsewhere\n");
    const morlin::WorldReport read = world.readProgressFile("data/p2.qzt");
    // "start position" is missing, so the whole read fails and no key it did find is applied.
    EXPECT_FALSE(read);
    std::string errors = morlin::problemLines(read.problems);
    EXPECT_NE(errors.find("start position"), std::string::npos) << errors;
    EXPECT_EQ(world.startLevel, "here") << "a failed read changes nothing";
    EXPECT_EQ(world.saveCount, 9);

    // Keys are written in sorted order, with the position as two coordinates.
    EXPECT_EQ(world.progressYaml(), "save count: 9\nstart level: here\nstart position: [1, 2]\n");
}

TEST_F(CatalogTest, EditingKeysSaveReloadAndExport) {
    useFedInput(true);
    textModeOn();
    WorldCatalog world = makeWorld("k", 1, 1, 1);
    world.saveCount = 4;

    // Ctrl+S (the typed character 19) and Alt+S act once per press, however
    // many frames the keys stay down.
    struct Case {
        const char* name;
        int modifiers;
        int saveCountAfter;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"Ctrl+S", KMOD_LCTRL, 5, "data/WORKING.qzb"},
        {"Alt+S", KMOD_LALT, 6, "data/levels/k_level_0.qzl"},
    };
    for (const Case& c : cases) {
        feedModifiers(c.modifiers); // the modifier goes down a frame before the key
        endInputFrame();
        feedKeyHeld('s', true);
        handleEvent(makeKeyEvent(true, 's', c.modifiers));
        // The key stays down for three ticks, yet the count must move only once.
        for (int tick = 0; tick < 3; tick++) {
            world.tick(true);
            endInputFrame();
        }
        EXPECT_EQ(world.saveCount, c.saveCountAfter) << c.name;
        EXPECT_TRUE(exists(c.fileAfter)) << c.name;
        feedKeyHeld('s', false);
        handleEvent(makeKeyEvent(false, 's', c.modifiers));
        feedModifiers(0);
        endInputFrame();
    }
    feedModifiers(KMOD_LALT);
    endInputFrame();
    handleEvent(makeKeyEvent(true, 's', KMOD_LALT));
    // With editing off, the same keys leave the count at 6.
    world.tick(false);
    EXPECT_EQ(world.saveCount, 6) << "the keys only act while editing";
    handleEvent(makeKeyEvent(false, 's', KMOD_LALT));
    feedModifiers(0);
    endInputFrame();

    // Ctrl+L: the world on disk comes back.
    world.levels[0].tag = "changed";
    SDL_Event ctrlL = makeKeyEvent(true, 'l', KMOD_LCTRL);
    handleEvent(ctrlL);
    world.tick(true);
    // Ctrl+L reloads from disk, discarding the in-memory tag edit.
    EXPECT_EQ(world.levels[0].tag, "k_level_0");
    // Turns fed input back off, so later tests do not run with this test's input mode.
    useFedInput(false);
}

// Runs `save` in a child process whose files may not grow past `limit` bytes.
bool saveWithFileSizeLimit(WorldCatalog& world, bool bundle, rlim_t limit) {
    pid_t child = fork();
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child, so the save itself must see and report the failure.
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        bool ok(bundle ? world.saveBundle() : world.exportFileSet());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Counts as success only when the child exits normally with status 0; a crash counts as
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(CatalogTest, FailedWriteIsReportedAndKeepsTheOldFiles) {
    WorldCatalog old = makeWorld("old", 2, 2, 2);
    ASSERT_TRUE(old.exportFileSet());
    WorldCatalog big = makeWorld("big", 2, 3, 400);
    for (bool bundle : {false, true}) {
        // The 4000-byte limit is too small for this world, so each save fails partway. Running in
        // a child keeps `big`'s count unchanged for the next iteration.
        EXPECT_FALSE(saveWithFileSizeLimit(big, bundle, 4000)) << (bundle ? "bundle" : "export");
        WorldCatalog loaded;
        loaded.loadWorld();
        EXPECT_EQ(worldSignature(loaded), worldSignature(old)) << (bundle ? "bundle" : "export");
        EXPECT_FALSE(exists("data/.orva-staging"));
    }
}

} // namespace
