// Coordinates that are not finite numbers (NaN, infinities) in any place of
// a level or the start position are refused with the file, line and column
// by the YAML readers and as a damaged record by the bundle reader, so that
// check reports them instead of a level where the ship dies at (0, 0); and
// the save count stops at its largest value instead of wrapping.
#include <gtest/gtest.h>

#include <climits>

#include "bx_bytestream.h"
#include "bx_file.h"
#include "catalog_fixture.h"

using morlin::WorldCatalog;

namespace {

class NonFiniteTest : public ScratchDataTest {};

// A level whose every coordinate is a number written nowhere else, so a test
// can find and replace each one in the file.
morlin::Level markedLevel() {
    morlin::Level level;
    level.tag = "marked";
    level.frame.walls.push_back(morlin::Wall(101, 102, 103, 104, 0, 255, 0, 255, morlin::LINE_SOLID));
    level.frame.refresh();
    level.frame.lights.push_back(morlin::Light(201, 202, 50, 255, 255, 255));
    morlin::Actor actor;
    actor.tag = "a";
    actor.modelTag = "w_model_0";
    actor.position = Vec2(301, 302);
    level.actors.push_back(actor);
    morlin::EventZone zone;
    zone.bounds = bxRectangle(401, 402, 403, 404);
    level.events.push_back(zone);
    level.receivers.push_back(morlin::Receiver(1, Vec2(501, 502)));
    level.areaTopLeft = Vec2(601, 602);
    level.areaBottomRight = Vec2(1603, 1604);
    level.gravPoints.push_back(Vec2(701, 702));
    morlin::LevelNote note;
    note.pos = Vec2(801, 802);
    level.notes.push_back(note);
    return level;
}

// "LINE:COLUMN" of the first `token` in `text`, 1-based.
std::string positionOf(const std::string& text, const std::string& token) {
    size_t at = text.find(token);
    if (at == std::string::npos)
        return "(not found)";
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int line = 1;
    for (size_t i = 0; i < at; i++)
        line += text[i] == '\n';
    return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

TEST_F(NonFiniteTest, CheckReportsEveryNonFiniteCoordinateWithItsPosition) {
    struct Case {
        const char* place;
        const char* file;     // under data/
        const char* number;   // the coordinate replaced
        const char* value;
    };
    const Case cases[] = {
        {"wall", "levels/marked.qzl", "103", ".nan"},
        {"light", "levels/marked.qzl", "202", ".inf"},
        {"actor", "levels/marked.qzl", "301", "-.inf"},
        {"zone bounds", "levels/marked.qzl", "404", ".NaN"},
        {"receiver", "levels/marked.qzl", "502", ".Inf"},
        {"area", "levels/marked.qzl", "1603", "-.Inf"},
        {"gravity point", "levels/marked.qzl", "701", ".nan"},
        {"note", "levels/marked.qzl", "802", ".inf"},
        {"start position", "WORKING.qzt", "902", ".nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = makeWorld("w", 1, 1, 1);
        world.levels.push_back(markedLevel());
        world.startPosition = Vec2(901, 902);
        world.relinkAllActors();
        ASSERT_TRUE(world.exportFileSet());
        const std::string path = std::string("data/") + c.file;
        std::string text;
        ASSERT_TRUE(readWholeFile(folder + "/" + path, text));
        const std::string where = positionOf(text, c.number);
        ASSERT_EQ(text.find(c.number, text.find(c.number) + 1), std::string::npos) << "the number is unique";
        text.replace(text.find(c.number), std::string(c.number).size(), c.value);
        writeFile(path, text);

        ToolRun run = runTool("-C " + folder + " check");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(path + ":" + where + ": not a finite number: " + c.value), std::string::npos)
            << run.out;
    }
}

TEST_F(NonFiniteTest, TheBundleReaderRefusesNonFiniteCoordinates) {
    struct Case {
        const char* place;
        void (*spoil)(WorldCatalog&);
    };
    const Case cases[] = {
        {"wall", [](WorldCatalog& w) { w.levels[0].frame.walls[0].z = NAN; }},
        {"actor", [](WorldCatalog& w) { w.levels[0].actors[0].position.y = INFINITY; }},
        {"start position", [](WorldCatalog& w) { w.startPosition.x = -INFINITY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        WorldCatalog world = makeWorld("w", 1, 2, 2);
        c.spoil(world);
        ByteStream out;
        out.openWriteBytes();
        world.writeBundle(out);
        ByteStream in;
        in.openReadBytes(out.bytes());
        WorldCatalog read = makeWorld("kept", 1, 1, 1);
        EXPECT_FALSE(read.readBundle(in));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(worldSignature(read), worldSignature(makeWorld("kept", 1, 1, 1))) << "nothing replaced";
    }
}

TEST_F(NonFiniteTest, TheSaveCountStopsAtItsLargestValue) {
    WorldCatalog world = makeWorld("w", 1, 1, 1);
    world.saveCount = INT_MAX - 1;
    ASSERT_TRUE(world.saveBundle());
    EXPECT_EQ(world.saveCount, INT_MAX);
    ASSERT_TRUE(world.saveBundle());
    EXPECT_EQ(world.saveCount, INT_MAX);
    ToolRun run = runTool("-C " + folder + " export");
    EXPECT_EQ(run.status, 0) << run.out;
    WorldCatalog loaded;
    ASSERT_TRUE(loaded.loadWorld());
    EXPECT_EQ(loaded.saveCount, INT_MAX);
}

} // namespace
