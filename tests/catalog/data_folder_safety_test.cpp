// A data folder that other users, programs and files can reach: links planted
// where a save writes, a lock file this user cannot open, read-only folders,
// two first starts at once, files changed between a load and a save, and the
// order in which a save makes its files durable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "bx_file.h"
#include "catalog_fixture.h"

using morlin::WorldCatalog;

namespace {

class DataFolderSafetyTest : public ScratchDataTest {
protected:
    void TearDown() override {
        setFileFaultHook(nullptr);
        ScratchDataTest::TearDown();
    }
};

std::string readFile(const std::string& path) {
    std::string bytes;
    readWholeFile(path, bytes);
    return bytes;
}

// Runs `arguments` of orva-world as an unprivileged user when this test runs
// as root (root ignores file modes), else as this user.
std::string asUnprivileged(const std::string& arguments) {
    const std::string prefix = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    return prefix + worldToolPath() + " " + arguments;
}

// Hands `path` and everything under it to the user asUnprivileged runs as.
void giveToUnprivileged(const std::string& path) {
    if (geteuid() == 0) {
        ASSERT_EQ(std::system(("chown -R 65534:65534 " + path).c_str()), 0);
    }
}

// A symbolic link at any name a save writes is refused with a message, and
// the file it points to keeps its bytes (or, dangling, is never created).
TEST_F(DataFolderSafetyTest, APlantedLinkIsNeverWrittenThrough) {
    struct Case {
        const char* name;
        const char* verb;
        const char* link;        // under the scratch folder
        bool dangling;           // the link points at nothing
    };
    const Case cases[] = {
        {"the journal", "pack", "data/.orva-journal", false},
        {"the journal's temporary file", "pack", "data/..orva-journal.tmp", false},
        {"the journal's temporary file, dangling", "export", "data/..orva-journal.tmp", true},
        {"the staging folder", "export", "data/.orva-staging", false},
        {"the lock, dangling", "pack", "data/.orva-lock", true},
        {"the lock", "export", "data/.orva-lock", false},
        {"the bundle", "pack", "data/WORKING.qzb", false},
        {"the progress file", "export", "data/WORKING.qzt", false},
        {"an exported model", "export", "data/models/w_model_0.qzm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = makeWorld("w", 2, 2, 3);
        ASSERT_TRUE(world.exportFileSet());
        const std::string target = folder + "/victim";
        removeFile(target);
        // A model's own text, so that a link at a model file still reads:
        // authors may link world files, and loads follow such links.
        const std::string victimText = readFile(folder + "/data/models/w_model_0.qzm");
        if (!c.dangling)
            writeFile("victim", victimText);
        removeTree(folder + "/" + c.link);
        ASSERT_EQ(symlink(target.c_str(), (folder + "/" + c.link).c_str()), 0);

        ToolRun run = runTool("-C " + folder + " " + c.verb);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(std::string(c.link) + ": is a symbolic link"), std::string::npos) << run.out;
        if (c.dangling)
            EXPECT_FALSE(fileExists(target)) << "a dangling link made its target";
        else
            EXPECT_EQ(readFile(target), victimText);
        struct stat info;
        EXPECT_EQ(lstat((folder + "/" + c.link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link itself is left for its owner to remove";
    }
}

// A lock file this user cannot open for writing, in a folder it can write,
// refuses every save (it never runs without the lock): two saves at once,
// again and again, leave the world as it was, and each says it was refused.
TEST_F(DataFolderSafetyTest, AnUnwritableLockFileRefusesEverySave) {
    WorldCatalog world = makeWorld("w", 3, 6, 20);
    ASSERT_TRUE(world.exportFileSet());
    giveToUnprivileged(folder);
    // Another user's lock file, or one that came in an archive.
    const std::string lock = folder + "/data/.orva-lock";
    ASSERT_EQ(chown(lock.c_str(), geteuid() == 0 ? 0 : geteuid(), 0), 0);
    ASSERT_EQ(chmod(lock.c_str(), 0444), 0);
    const auto before = snapshotFiles(folder);
    const char* const pairs[][2] = {{"pack", "export"}, {"export", "export"}, {"pack", "pack"}};
    for (int round = 0; round < 12; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        const char* const* verbs = pairs[round % 3];
        std::vector<ToolRun> runs = runCommandsTogether(
            {asUnprivileged("-C " + folder + " " + verbs[0]), asUnprivileged("-C " + folder + " " + verbs[1])});
        for (const ToolRun& run : runs) {
            EXPECT_EQ(run.status, 1) << run.out;
            EXPECT_NE(run.out.find("data/.orva-lock: cannot open the lock file: Permission denied"), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("refused"), std::string::npos) << run.out;
        }
        ASSERT_EQ(snapshotFiles(folder), before);
    }
}

// A data folder this user cannot write is recognised by the folder itself:
// check reads it, and pack and export save nothing and say why.
TEST_F(DataFolderSafetyTest, AFolderThatCannotBeWrittenIsReadAndNeverSaved) {
    WorldCatalog world = makeWorld("w", 2, 3, 4);
    ASSERT_TRUE(world.exportFileSet());
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0); // others may enter, not write
    if (geteuid() != 0) {
        ASSERT_EQ(chmod((folder + "/data").c_str(), 0555), 0);
    }
    const auto before = snapshotFiles(folder);
    EXPECT_EQ(runCommandsTogether({asUnprivileged("-C " + folder + " check")})[0].out.find("cannot"),
              std::string::npos);
    for (const char* verb : {"pack", "export"}) {
        ToolRun run = runCommandsTogether({asUnprivileged("-C " + folder + " " + verb)})[0];
        EXPECT_EQ(run.status, 1) << verb << ": " << run.out;
        EXPECT_NE(run.out.find("data cannot be written"), std::string::npos) << verb << ": " << run.out;
        EXPECT_EQ(snapshotFiles(folder), before) << verb;
    }
    chmod((folder + "/data").c_str(), 0755);
}

// Two programs started together on an empty player's folder copy the
// shipped world once, completely, into $XDG_DATA_HOME/orva, or into
// $HOME/.local/share/orva when that variable is unset or not absolute.
TEST_F(DataFolderSafetyTest, TwoFirstStartsAtOnceLeaveACompleteWorldInThePlayersFolder) {
    const std::string shipped = std::string(ORVA_SOURCE_DIR) + "/data";
    const std::vector<std::string> shippedModels = listFolder(shipped + "/models");
    const std::vector<std::string> shippedLevels = listFolder(shipped + "/levels");
    ASSERT_FALSE(shippedModels.empty());
    struct Case {
        const char* name;
        const char* xdg;         // XDG_DATA_HOME, null for unset
        const char* expected;    // the player's folder, under the scratch folder
    };
    const Case cases[] = {
        {"unset", nullptr, "home/.local/share/orva"},
        {"relative", "relative/share", "home/.local/share/orva"},
        {"absolute", "", "xdg/orva"}, // "" stands for the scratch folder's xdg/
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; round++) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            removeTree(folder + "/home");
            removeTree(folder + "/xdg");
            removeTree(folder + "/empty");
            makeDirectory(folder + "/home");
            makeDirectory(folder + "/empty");
            std::string environment = "env -C " + folder + "/empty HOME=" + folder + "/home ";
            if (!c.xdg)
                environment = "env -u XDG_DATA_HOME -C " + folder + "/empty HOME=" + folder + "/home ";
            else
                environment += "XDG_DATA_HOME=" + (c.xdg[0] ? std::string(c.xdg) : folder + "/xdg") + " ";
            std::vector<ToolRun> runs = runCommandsTogether(
                {environment + worldToolPath() + " export", environment + worldToolPath() + " export"});
            // Both copy or wait for the copy; the exports after it may
            // meet at the world's lock, and the second then says so.
            for (const ToolRun& run : runs)
                EXPECT_TRUE(run.status == 0 || run.out.find("another program") != std::string::npos) << run.out;
            const std::string data = folder + "/" + c.expected + "/data";
            EXPECT_TRUE(fileExists(data + "/.orva-copied")) << "the marker is written once the copy is whole";
            EXPECT_FALSE(fileExists(folder + "/" + c.expected + "/data-copying"));
            EXPECT_FALSE(fileExists(folder + "/empty/data")) << "the working folder is not written";
            std::vector<std::string> models = listFolder(data + "/models");
            std::vector<std::string> levels = listFolder(data + "/levels");
            EXPECT_EQ(models.size(), shippedModels.size());
            EXPECT_EQ(levels.size(), shippedLevels.size());
        }
    }
}

// check never writes: on a player's folder that holds no world yet it says
// so and copies nothing there.
TEST_F(DataFolderSafetyTest, CheckDoesNotFillThePlayersFolder) {
    makeDirectory(folder + "/home");
    makeDirectory(folder + "/empty");
    ToolRun run = runCommandsTogether({"env -u XDG_DATA_HOME -C " + folder + "/empty HOME=" + folder + "/home " +
                                       worldToolPath() + " check"})[0];
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("holds no complete one yet"), std::string::npos) << run.out;
    EXPECT_TRUE(listFolder(folder + "/home").empty()) << "nothing was made under HOME";
}

// A level file edited, and a level file added, after the world was loaded
// (by an editor, by git pull) survive the save: each is kept aside with its
// bytes, and standard error and the on-screen line say which and why.
TEST_F(DataFolderSafetyTest, FilesChangedOrAddedAfterTheLoadSurviveTheSave) {
    for (bool bundle : {true, false}) {
        SCOPED_TRACE(bundle ? "save bundle" : "export");
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        ASSERT_TRUE(makeWorld("w", 2, 3, 4).exportFileSet());
        WorldCatalog world;
        ASSERT_TRUE(world.loadWorld());
        const std::string edited = readFile("data/levels/w_level_1.qzl") + "# a comment from an editor\n";
        writeFile("data/levels/w_level_1.qzl", edited);
        const std::string added = readFile("data/levels/w_level_2.qzl");
        writeFile("data/levels/pulled.qzl", added);

        const morlin::WorldReport save = bundle ? world.saveBundle() : world.exportFileSet();
        EXPECT_TRUE(save);
        const std::string errors = morlin::problemLines(save.problems);
        const std::string notice = save.notice.value_or("");
        EXPECT_EQ(readFile("data/unreadable/levels/w_level_1.qzl"), edited);
        EXPECT_EQ(readFile("data/unreadable/levels/pulled.qzl"), added);
        EXPECT_NE(errors.find("data/levels/w_level_1.qzl: changed on disk after the world was loaded; kept as "
                              "data/unreadable/levels/w_level_1.qzl"),
                  std::string::npos)
            << errors;
        EXPECT_NE(errors.find("data/levels/pulled.qzl: appeared after the world was loaded; kept as "
                              "data/unreadable/levels/pulled.qzl"),
                  std::string::npos)
            << errors;
        for (const char* name : {"data/levels/w_level_1.qzl", "data/levels/pulled.qzl"})
            EXPECT_NE(notice.find(name), std::string::npos) << notice;
        // A second save of the same catalog finds its own files unchanged.
        const morlin::WorldReport again = bundle ? world.saveBundle() : world.exportFileSet();
        EXPECT_TRUE(again);
        EXPECT_EQ(morlin::problemLines(again.problems), "");
        EXPECT_FALSE(again.notice) << "nothing to say on screen";
    }
}

// A progress file that does not parse is kept aside by the export that
// replaces it, and the export's status says that something did not load.
TEST_F(DataFolderSafetyTest, AProgressFileThatDoesNotParseSurvivesAnExport) {
    ASSERT_TRUE(makeWorld("w", 1, 2, 2).exportFileSet());
    const std::string broken = "save count: [\nstart level: w_level_1\n";
    writeFile("data/WORKING.qzt", broken);
    ToolRun run = runTool("-C " + folder + " export");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("data/WORKING.qzt: does not read as a progress file; kept as data/unreadable/WORKING.qzt"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(readFile(folder + "/data/unreadable/WORKING.qzt"), broken);
    EXPECT_EQ(run.out.find("the save keeps"), std::string::npos) << "no claim beyond what happened";
}

// An alias in a world file is refused at its position: read into records
// it would copy what it names each time, so a small file could fill the
// memory. Models and levels read their lists while parsing, the rest whole.
TEST_F(DataFolderSafetyTest, AliasesAreRefusedWithTheirPosition) {
    ASSERT_TRUE(makeWorld("w", 1, 1, 2).exportFileSet());
    const std::string model = readFile("data/models/w_model_0.qzm");
    const std::string level = readFile("data/levels/w_level_0.qzl");
    // The first line of each becomes an anchor, aliased on a line of its own.
    writeFile("data/models/aliased.qzm", "anchored: &many [1, 2, 3]\ncopies: [*many, *many]\n" + model);
    writeFile("data/levels/aliased.qzl", "anchored: &many [1, 2, 3]\ncopies: [*many, *many]\n" + level);
    ToolRun run = runTool("-C " + folder + " check");
    EXPECT_EQ(run.status, 1) << run.out;
    for (const char* file : {"data/models/aliased.qzm", "data/levels/aliased.qzl"})
        EXPECT_NE(run.out.find(std::string(file) + ":2:10: an alias (*name) is not read in a world file"),
                  std::string::npos)
            << run.out;
}

// Values built as nodes are bounded by the file's size: a list of short
// values in flow style is refused at the first value past the bound, in a
// model and a level alike, while the same values in block style, whose
// entries are read one by one, load.
TEST_F(DataFolderSafetyTest, AFileOfMoreValuesThanItsSizeAllowsIsRefusedUnlessItsListsAreInBlockStyle) {
    ASSERT_TRUE(makeWorld("w", 1, 1, 2).exportFileSet());
    std::string flowPoints = "[", blockPoints;
    for (int i = 0; i < 60000; ++i) {
        flowPoints += "[0, 0], ";
        blockPoints += "  - [0, 0]\n";
    }
    flowPoints += "]";
    const std::string levelHead = "tag: bulk\ngravity: false\nfriction: false\narea top left: [0, 0]\n"
                                  "area bottom right: [9, 9]\nframe: {walls: [], lights: []}\nactors: []\n"
                                  "events: []\nreceivers: []\nlights: []\nnotes: []\n";
    writeFile("data/levels/flow.qzl", levelHead + "grav points: " + flowPoints + "\n");
    writeFile("data/models/flow.qzm", readFile("data/models/w_model_0.qzm") + "more: " + flowPoints + "\n");
    writeFile("data/levels/block.qzl", levelHead + "grav points:\n" + blockPoints);
    ToolRun run = runTool("-C " + folder + " check");
    EXPECT_EQ(run.status, 1) << run.out;
    // 31 values come before the list and the list is the 33rd: value 100,001
    // is the first zero of point 33,322, at column 16 + 8 * 33322 of line 12.
    EXPECT_NE(run.out.find("data/levels/flow.qzl:12:266592: too many values for a file of"), std::string::npos)
        << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find("data/models/flow.qzm:"), std::string::npos) << run.out.substr(0, 2000);
    EXPECT_EQ(run.out.find("block.qzl"), std::string::npos) << run.out.substr(0, 2000);
}

// The order of a save's syncs and renames: every staged file, the staging
// folders and data/ are synced before the journal is written, and the
// journal is synced and in place before the first file is moved into the
// world. Recorded through the file operations' hook, which fails nothing.
std::vector<std::string> operations;

bool recordOperation(FileOperation operation, const std::string& path) {
    const char* names[] = {"rename", "remove", "list", "sync"};
    operations.push_back(std::string(names[int(operation)]) + " " + path);
    return false;
}

TEST_F(DataFolderSafetyTest, ASaveSyncsEveryStagedFileBeforeTheJournalAndTheJournalBeforeAnyRename) {
    for (bool bundle : {true, false}) {
        SCOPED_TRACE(bundle ? "save bundle" : "export");
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = makeWorld("w", 2, 2, 3);
        operations.clear();
        setFileFaultHook(recordOperation);
        ASSERT_TRUE(bundle ? world.saveBundle() : world.exportFileSet());
        setFileFaultHook(nullptr);
        auto at = [](const std::string& entry) {
            return std::find(operations.begin(), operations.end(), entry) - operations.begin();
        };
        std::string all;
        for (const std::string& entry : operations)
            all += entry + "\n";
        const long journal = at("sync data/.orva-journal");
        ASSERT_LT(journal, long(operations.size())) << all;
        std::vector<std::string> staged = {"sync data/.orva-staging/models", "sync data/.orva-staging/levels",
                                           "sync data/.orva-staging", "sync data/."};
        if (bundle) {
            staged.push_back("sync data/.orva-staging/WORKING.qzb");
        } else {
            for (const char* file : {"models/w_model_0.qzm", "models/w_model_1.qzm", "levels/w_level_0.qzl",
                                     "levels/w_level_1.qzl", "WORKING.qzt"})
                staged.push_back(std::string("sync data/.orva-staging/") + file);
        }
        for (const std::string& entry : staged)
            EXPECT_LT(at(entry), journal) << entry << "\n" << all;
        // The journal's own folder entry is durable before any file moves.
        const long journalInPlace = std::find(operations.begin() + journal, operations.end(), "sync data") -
                                    operations.begin();
        long firstRename = long(operations.size());
        for (size_t i = 0; i < operations.size(); i++)
            if (operations[i].compare(0, 7, "rename ") == 0) {
                firstRename = long(i);
                break;
            }
        ASSERT_LT(firstRename, long(operations.size())) << all;
        EXPECT_LT(journalInPlace, firstRename) << all;
    }
}

} // namespace
