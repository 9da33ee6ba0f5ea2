// The orva-world tool run as a program on scratch data directories.
#include <gtest/gtest.h>

#include "bx_file.h"
#include "catalog_fixture.h"
#include "required_content.h"

using morlin::WorldCatalog;

namespace {

// A world that passes every check: the models the game spawns, the menu's
// start levels, and a teleport zone into a receiver that exists.
WorldCatalog completeWorld() {
    // Starts from makeWorld and adds one empty model for each tag in REQUIRED_MODELS and one level
    // for each MENU_STARTS entry. Each of those levels gets receiver 2 at (5, 5), so the zone's
    // receiver_select("2") below names a receiver that exists in whichever level it selects.
    WorldCatalog world = makeWorld("w", 1, 0, 0);
    for (const char* tag : morlin::REQUIRED_MODELS) {
        morlin::Model model;
        model.tag = tag;
        world.models.push_back(model);
    }
    for (const morlin::MenuStart& start : morlin::MENU_STARTS) {
        morlin::Level level;
        level.tag = start.level;
        level.receivers.push_back(morlin::Receiver(2, Vec2(5, 5)));
        world.levels.push_back(level);
    }
    morlin::EventZone zone;
    // The zone is given no tag. Its calls are on separate lines and use double quotes, and the
    // level and receiver it names both exist, so check finds nothing to report in it.
    zone.code = "level_select(\"mist_01\");\nreceiver_select(\"2\");\nplayer_teleport()";
    world.levels[0].events.push_back(zone);
    world.startLevel = "mist_01";
    // Runs once the model and level lists are final, as the other tests do before exporting.
    world.relinkAllActors();
    return world;
}

class OrvaWorldToolTest : public ScratchDataTest {};

// Each case gives the arguments, the exit status and a piece of the output. Status 2 marks a
// command line the tool refuses, and 1 marks work that failed, such as a folder it cannot enter.
TEST_F(OrvaWorldToolTest, UsageAndExitCodes) {
    struct Case {
        std::string arguments;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {"--help", 0, "usage: orva-world"},
        {"", 2, "no verb given"},
        {"frobnicate", 2, "unknown verb: frobnicate"},
        {"check pack", 2, "one verb at a time"},
        {"-C", 2, "-C needs a folder"},
        {"-C /no/such/folder check", 1, "orva-world: cannot enter /no/such/folder"},
    };
    for (const Case& c : cases) {
        // An empty argument string runs the tool with no verb at all, which is the "no verb given"
        // case.
        ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.output), std::string::npos) << c.arguments << ": " << run.out;
    }
}

// A world with nothing to report must give status 0 and no output whatever, not even a summary
// line.
TEST_F(OrvaWorldToolTest, CheckPassesACompleteWorldSilently) {
    WorldCatalog world = completeWorld();
    ASSERT_TRUE(world.exportFileSet());
    ToolRun run = runTool("-C " + folder + " check");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
}

// Plants one problem of each kind the check looks for. Every expected line must appear somewhere
// in the output, in any order.
TEST_F(OrvaWorldToolTest, CheckReportsEveryProblemOnItsOwnLine) {
    WorldCatalog world = completeWorld();
    world.levels[1].actors.push_back(morlin::Actor());
    world.levels[1].actors.back().modelTag = "ghost";
    world.levels[1].actors.back().tag = "a1";
    morlin::EventZone zone;
    zone.tag = "z1";
    // This zone uses single quotes and puts two calls on one line. The expected report still shows
    // level_select("nowhere") with double quotes. It also checks receiver_select(9) against the
    // level that the earlier level_select in the same zone named.
    zone.code = "level_select('nowhere')\nlevel_select(\"pinky_mines_1\") receiver_select(9)";
    world.levels[1].events.push_back(zone);
    world.startLevel = "gone";
    // Drops the last model, which the inline comment names as player_respawn. This relies on that
    // tag coming last in REQUIRED_MODELS.
    world.models.pop_back(); // player_respawn
    // Only the "[string " prefix of this model's error is expected below, so the exact wording of
    // the script parser's message does not matter.
    world.models[0].code = "function broken(\n  return";
    ASSERT_TRUE(world.exportFileSet());
    // Written after the export, so the broken file sits beside readable ones. The unclosed "[" is
    // reported at 2:1, where the input ends.
    writeFile("data/levels/zz_broken.qzl", "tag: [\n");

    ToolRun run = runTool("-C " + folder + " check");
    EXPECT_EQ(run.status, 1);
    const char* expected[] = {
        "data/levels/zz_broken.qzl:2:1: ",
        "data/levels/mist_01.qzl: actor a1 uses model ghost, which does not exist",
        "data/levels/mist_01.qzl: zone z1: level_select(\"nowhere\") names no level",
        "data/levels/mist_01.qzl: zone z1: receiver_select(9) names no receiver of level pinky_mines_1",
        "data/WORKING.qzt: start level gone does not exist",
        "data: the model player_respawn, which the game spawns, does not exist",
        "data/models/w_model_0.qzm: [string ",
    };
    for (const char* line : expected)
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n---\n" << run.out;
}

// Pack leaves no .qzm files under models/. Loading the packed world gives the original world with
// saveCount raised by one.
TEST_F(OrvaWorldToolTest, PackAndExportSwitchTheWorldOnDisk) {
    WorldCatalog world = completeWorld();
    ASSERT_TRUE(world.exportFileSet());
    ToolRun pack = runTool("-C " + folder + " pack");
    EXPECT_EQ(pack.status, 0) << pack.out;
    EXPECT_EQ(countFiles("models/", "qzm"), 0);
    WorldCatalog packed;
    packed.loadWorld();
    WorldCatalog expected = world;
    expected.saveCount++;
    EXPECT_EQ(worldSignature(packed), worldSignature(expected));

    // Export writes one .qzm per model again, and the loaded world now has saveCount two above the
    // original.
    ToolRun exported = runTool("-C " + folder + " export");
    EXPECT_EQ(exported.status, 0) << exported.out;
    EXPECT_EQ(countFiles("models/", "qzm"), static_cast<int>(world.models.size()));
    WorldCatalog loaded;
    loaded.loadWorld();
    expected.saveCount++; // export raises it as Alt+S does
    EXPECT_EQ(worldSignature(loaded), worldSignature(expected));
}

// Pack and export save the world that loaded and keep what did not read.
TEST_F(OrvaWorldToolTest, SavingKeepsWhatDidNotReadAndSavesTheRest) {
    // The model misspells a boolean and the level has only a tag. Both are files the readers
    // refuse.
    const std::string brokenModel = "tag: typo\nframes: []\nloop: ture\n";
    const std::string brokenLevel = "tag: broken\n";
    for (const char* verb : {"pack", "export"}) {
        SCOPED_TRACE(verb);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = completeWorld();
        ASSERT_TRUE(world.exportFileSet());
        writeFile("data/models/typo.qzm", brokenModel);
        writeFile("data/levels/broken.qzl", brokenLevel);
        ToolRun run = runTool("-C " + folder + " " + verb);
        // The readable part of the world is still saved, but the exit status is 1 so the failed
        // reads are not lost in a success.
        EXPECT_EQ(run.status, 1) << "the rest is saved, but the status says what did not load\n" << run.out;
        EXPECT_NE(run.out.find("data/levels/broken.qzl:1:1: key not found"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("kept as data/unreadable/models/typo.qzm"), std::string::npos) << run.out;
        std::string kept;
        // Each file that did not read is copied byte for byte under data/unreadable/, keeping its
        // path relative to data/.
        EXPECT_TRUE(readWholeFile(folder + "/data/unreadable/models/typo.qzm", kept));
        EXPECT_EQ(kept, brokenModel);
        EXPECT_TRUE(readWholeFile(folder + "/data/unreadable/levels/broken.qzl", kept));
        EXPECT_EQ(kept, brokenLevel);
        WorldCatalog saved;
        EXPECT_TRUE(saved.loadWorld());
        // The saved world matches the complete world plus one save, so the broken files add
        // nothing to it.
        world.saveCount++;
        EXPECT_EQ(worldSignature(saved), worldSignature(world));
    }
}

// After the rename, the file name no longer follows from the level's tag. The report must name the
// file that was actually read, and check must leave that file where it was.
TEST_F(OrvaWorldToolTest, CheckNamesTheFileItReadAndChangesNothing) {
    WorldCatalog world = completeWorld();
    world.levels[1].actors.push_back(morlin::Actor());
    world.levels[1].actors.back().modelTag = "ghost";
    world.levels[1].actors.back().tag = "a1";
    ASSERT_TRUE(world.exportFileSet());
    ASSERT_TRUE(renameFile(folder + "/data/levels/mist_01.qzl", folder + "/data/levels/copy of mist.qzl"));
    ToolRun run = runTool("-C " + folder + " check");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("data/levels/copy of mist.qzl: actor a1 uses model ghost"), std::string::npos)
        << run.out;
    EXPECT_TRUE(exists("data/levels/copy of mist.qzl"));
}

} // namespace

namespace {

// Two level files whose tags give one file name: check reports them, and an
// export refuses and changes nothing, where it used to let one overwrite
// the other.
TEST_F(OrvaWorldToolTest, TagsThatShareAFileNameAreReportedAndRefusedByExport) {
    // The tags are written as raw YAML text. In the NUL case, the "\0" escape reads as a NUL byte,
    // which check shows as \x00.
    struct Case {
        const char* name;
        std::string first, second;   // the tags as written in YAML
        std::string shown;           // how check names the pair
    };
    const Case cases[] = {
        {"slash and underscore", "\"fog/01\"", "fog_01", "level \"fog/01\" and level \"fog_01\" would both be "
                                                         "exported to data/levels/fog_01.qzl"},
        {"the same tag twice", "cave", "cave", "level \"cave\" and level \"cave\" would both be exported to "
                                               "data/levels/cave.qzl"},
        {"a NUL byte", "\"a\\0b\"", "a_b", "level \"a\\x00b\" and level \"a_b\" would both be exported to "
                                           "data/levels/a_b.qzl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = completeWorld();
        world.levels.push_back(morlin::Level());
        world.levels.back().tag = "clash_a";
        world.levels.push_back(morlin::Level());
        world.levels.back().tag = "clash_b";
        ASSERT_TRUE(world.exportFileSet());
        // Replaces the exported first line "tag: clash_a" or "tag: clash_b" with the case's tag
        // and keeps the rest of the file. The ASSERT_EQ makes sure the tag line really comes first
        // before it is cut off.
        for (const auto& retag : {std::make_pair("clash_a", c.first), std::make_pair("clash_b", c.second)}) {
            const std::string path = folder + "/data/levels/" + retag.first + ".qzl";
            std::string text;
            ASSERT_TRUE(readWholeFile(path, text));
            const std::string line = std::string("tag: ") + retag.first + "\n";
            ASSERT_EQ(text.compare(0, line.size(), line), 0) << text;
            writeFile(std::string("data/levels/") + retag.first + ".qzl", "tag: " + retag.second + "\n" +
                                                                               text.substr(line.size()));
        }
        // Taken after the files are rewritten. Comparing it again after check and export proves
        // that the refused export created, removed and changed no file.
        const auto before = snapshotFiles(folder);

        ToolRun check = runTool("-C " + folder + " check");
        EXPECT_EQ(check.status, 1);
        // The clash is reported against the second file, clash_b.qzl, and the first file is named
        // only inside the message.
        EXPECT_NE(check.out.find("data/levels/clash_b.qzl: " + c.shown), std::string::npos) << check.out;

        ToolRun exported = runTool("-C " + folder + " export");
        EXPECT_EQ(exported.status, 1) << exported.out;
        EXPECT_NE(exported.out.find("would both be saved here; rename one"), std::string::npos) << exported.out;
        EXPECT_EQ(snapshotFiles(folder), before);
    }
}

} // namespace
