// Levels: defaults, tick, receiver lookup, and both stored forms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level.h"
#include "orva_test.h"
#include "world_test_util.h"

using morlin::Actor;
using morlin::EventZone;
using morlin::Level;
using morlin::LevelNote;
using morlin::Light;
using morlin::Receiver;
using morlin::Wall;

namespace {

// A small level with one of everything.
Level sampleLevel() {
    // Every list gets one entry and stationaryCamera is set, so both forms carry every field. The
    // fractional 479.5 checks that fractions are printed.
    Level level;
    level.tag = "aaa_cave";
    level.gravity = true;
    level.stationaryCamera = true;
    level.areaBottomRight = Vec2(1280, 479.5f);
    level.frame.addWall(Wall(0, 400, 640, 400, 255, 255, 255, 255, morlin::LINE_SOLID));
    Actor actor;
    actor.tag = "aaa_a";
    actor.modelTag = "aaa_m";
    actor.position = Vec2(100, 200);
    level.actors.push_back(actor);
    EventZone zone;
    zone.tag = "aaa_e";
    zone.bounds = bxRectangle(10, 20, 30, 40);
    level.events.push_back(zone);
    level.receivers.push_back(Receiver(2, Vec2(50, 60)));
    level.gravPoints.push_back(Vec2(320, 240));
    level.lights.push_back(Light(5, 5, 100, 255, 200, 0));
    LevelNote note;
    note.pos = Vec2(1, 2);
    note.text = "look\nhere";
    level.notes.push_back(note);
    return level;
}

// The event's code is the default "-- Event Code" because sampleLevel never sets it. An empty list
// such as the frame's lights is written inline as [].
const char* const sampleGolden =
    "tag: aaa_cave\n"
    "gravity: true\n"
    "friction: false\n"
    "stationary camera: true\n"
    "area top left: [0, 0]\n"
    "area bottom right: [1280, 479.5]\n"
    "frame:\n"
    "  walls:\n"
    "    - type: 119\n"
    "      pos: [0, 400, 640, 400]\n"
    "      color: [255, 255, 255, 255]\n"
    "  lights: []\n"
    "actors:\n"
    "  - tag: aaa_a\n"
    "    model tag: aaa_m\n"
    "    pos: [100, 200]\n"
    "    rot: 0\n"
    "events:\n"
    "  - tag: aaa_e\n"
    "    enabled: true\n"
    "    code: |-\n"
    "      -- Event Code\n"
    "    bounds: [10, 20, 30, 40]\n"
    "receivers:\n"
    "  - tag: 2\n"
    "    pos: [50, 60]\n"
    "grav points:\n"
    "  - [320, 240]\n"
    "lights:\n"
    "  - pos: [5, 5]\n"
    "    luminance: 100\n"
    "    color: [255, 200, 0]\n"
    "notes:\n"
    "  - pos: [1, 2]\n"
    "    text: |-\n"
    "      look\n"
    "      here\n";

} // namespace

// A new level's area runs from (0, 0) to (639, 479), all three flags are off, and the tag has 23
// characters.
TEST(Level, NewLevelDefaults) {
    Level level;
    EXPECT_EQ(level.areaTopLeft.x, 0);
    EXPECT_EQ(level.areaBottomRight.x, 639);
    EXPECT_EQ(level.areaBottomRight.y, 479);
    EXPECT_FALSE(level.gravity || level.friction || level.stationaryCamera);
    EXPECT_TRUE(level.frame.walls.empty() && level.actors.empty() && level.notes.empty());
    EXPECT_EQ(level.tag.size(), 23u);
}

// One tick moves a pulse wall's animValue from 255 to 245, and each actor moves by its velocity
// once, 3 along x here.
TEST(Level, TickStepsWallColoursOnceAndEveryActorOnce) {
    Level level;
    Wall pulse(0, 0, 1, 1, 255, 255, 255, 255, morlin::LINE_PULSE);
    pulse.animValue = 255;
    level.frame.addWall(pulse);
    Actor actor;
    actor.velocity = Vec2(3, 0);
    level.actors.push_back(actor);
    level.actors.push_back(actor);
    level.tick(1000);
    EXPECT_EQ(level.frame.walls[0].animValue, 245);
    // prepareDraw does not step the animation again; it puts the stepped 245 into colours[3].
    EXPECT_TRUE(level.frame.prepareDraw());
    EXPECT_EQ(level.frame.walls[0].animValue, 245); // the draw does not step again
    EXPECT_EQ(level.frame.colours[3], 245);
    EXPECT_EQ(level.actors[0].position.x, 3);
    EXPECT_EQ(level.actors[1].position.x, 3);
}

// Of the two receivers numbered 1, the first one wins (x 5). A number with no receiver gives the
// position 0.
TEST(Level, ReceiverPositionOfTheFirstWithTheNumber) {
    Level level;
    level.receivers = {Receiver(1, Vec2(5, 5)), Receiver(2, Vec2(6, 6)), Receiver(1, Vec2(7, 7))};
    EXPECT_EQ(level.receiverPosition(1).x, 5);
    EXPECT_EQ(level.receiverPosition(2).y, 6);
    EXPECT_EQ(level.receiverPosition(3).x, 0);
}

// YAML writes "stationary camera" but reading leaves it false. So the read-back text is compared
// with a copy that has the flag cleared, and a second round trip must give the same text.
TEST(LevelForms, YamlGoldenTextDropsOnlyTheStationaryCamera) {
    Level level = sampleLevel();
    EXPECT_EQ(yamlOf(level), sampleGolden);
    Level back;
    readYamlInto(back, sampleGolden);
    EXPECT_FALSE(back.stationaryCamera);
    level.stationaryCamera = false;
    std::string withoutCamera = yamlOf(level);
    EXPECT_EQ(yamlOf(back), withoutCamera);
    Level again;
    readYamlInto(again, yamlOf(back));
    EXPECT_EQ(yamlOf(again), withoutCamera);
    EXPECT_EQ(back.notes[0].text, "look\nhere");
    // A wall count of 1 right after reading shows the frame is rebuilt as part of the read.
    EXPECT_EQ(back.frame.cachedWallCount, 1);
}

TEST(LevelForms, ForeignStyledFileReadsTheSame) {
    std::ifstream file(testDataPath("world/foreign_level.qzl"));
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    Level level;
    // The flag is set before reading and is false afterwards, so a YAML read resets it rather than
    // keeping the old value.
    level.stationaryCamera = true;
    readYamlInto(level, text.str());
    EXPECT_EQ(level.tag, "aaa_foreign");
    EXPECT_TRUE(level.friction);
    EXPECT_FALSE(level.gravity);
    EXPECT_FALSE(level.stationaryCamera);
    EXPECT_EQ(level.areaTopLeft.y, 20);
    EXPECT_EQ(level.areaBottomRight.x, 800);
    ASSERT_EQ(level.notes.size(), 1u);
    EXPECT_EQ(level.notes[0].text, "first line\nsecond");
    EXPECT_EQ(level.notes[0].pos.x, 3);
    ASSERT_EQ(level.receivers.size(), 1u);
    EXPECT_EQ(level.receivers[0].tag, 3);
    ASSERT_EQ(level.events.size(), 1u);
    EXPECT_EQ(level.events[0].code, "print(\"hi\")");
    EXPECT_EQ(level.events[0].bounds.h, 4);
    ASSERT_EQ(level.actors.size(), 1u);
    EXPECT_EQ(level.actors[0].rotation, -45.5f);
    ASSERT_EQ(level.gravPoints.size(), 2u);
    EXPECT_EQ(level.gravPoints[1].x, 3);
    ASSERT_EQ(level.frame.lights.size(), 1u);
    EXPECT_EQ(level.frame.lights[0].luminance, 9);
    EXPECT_TRUE(level.lights.empty());
}

// Unlike YAML, the binary form keeps stationaryCamera, so the YAML of the read-back level matches
// the golden text, "stationary camera: true" included.
TEST(LevelForms, BinaryVersionThreeKeepsEverythingAndRepairsTheTag) {
    Level level = sampleLevel();
    std::vector<uint8_t> bytes = binaryOf(level);
    Level back;
    ASSERT_TRUE(readBinaryInto(back, bytes));
    EXPECT_TRUE(back.stationaryCamera);
    EXPECT_EQ(binaryOf(back), bytes);
    EXPECT_EQ(yamlOf(back), sampleGolden);

    Level small;
    small.tag = "lvl-a-b";
    small.friction = true;
    small.gravPoints.push_back(Vec2(3, 4));
    LevelNote note;
    note.text = "n";
    small.notes.push_back(note);
    // The flags come in the order gravity, friction, camera, here 0, 1, 0. The area holds the
    // defaults 0, 0, 639, 479, and the frame record is version 2. The last group is one note: a
    // count, its position and its text.
    std::vector<uint8_t> expected = Bytes().u8(3).str("lvl-a-b").u8(0).u8(1).u8(0).f32(0).f32(0).f32(639).f32(479)
                                        .u8(2).i32(0).i32(0)         // frame: no walls, no lights
                                        .i32(0).i32(0).i32(0)        // actors, events, receivers
                                        .i32(1).f32(3).f32(4)        // grav points
                                        .i32(0)                      // lights
                                        .i32(1).f32(0).f32(0).str("n").data;
    EXPECT_EQ(binaryOf(small), expected);
    Level fromBytes;
    ASSERT_TRUE(readBinaryInto(fromBytes, expected));
    EXPECT_EQ(fromBytes.tag, "lvl_a-b");
    EXPECT_EQ(fromBytes.notes.size(), 1u);
}

TEST(LevelForms, OlderBinaryVersions) {
    std::vector<uint8_t> wall = Bytes().u8(3).i32(119).f32(1).f32(2).f32(3).f32(4)
                                    .f32(10).f32(20).f32(30).f32(40).data;
    // The shared tail holds no actors, no events and one receiver (version 1, number 9, at 5, 6),
    // then no gravity points and one light of six floats.
    std::vector<uint8_t> afterFrame = Bytes().i32(0).i32(0).i32(1).u8(1).i32(9).f32(5).f32(6) // one receiver
                                          .i32(0).i32(1).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).data;
    std::vector<uint8_t> head = Bytes().str("old").u8(1).u8(0).u8(1).f32(0).f32(0).f32(10).f32(10).data;

    // Version 2: a frame record, no notes.
    Level v2;
    // Version 2 has a frame record (version 2, one wall, no lights) in place of bare walls, and
    // the tail ends with no note count.
    ASSERT_TRUE(readBinaryInto(v2, Bytes().u8(2).raw(head).u8(2).i32(1).raw(wall).i32(0).raw(afterFrame).data));
    EXPECT_TRUE(v2.notes.empty());
    EXPECT_EQ(v2.frame.walls.size(), 1u);
    EXPECT_EQ(v2.receiverPosition(9).y, 6);
    EXPECT_EQ(v2.lights.size(), 1u);
    EXPECT_TRUE(v2.stationaryCamera);

    // Version 1: bare walls replace the frame's walls; its lights stay.
    Level v1;
    // The level starts with a light and a wall, to show that a version 1 read replaces the walls
    // but keeps the lights.
    v1.frame.lights.push_back(Light(1, 1, 1, 1, 1, 1));
    v1.frame.addWall(Wall());
    // Version 1 has a wall count followed directly by the wall records, with no frame version or
    // light list.
    ASSERT_TRUE(readBinaryInto(v1, Bytes().u8(1).raw(head).i32(2).raw(wall).raw(wall).raw(afterFrame).data));
    EXPECT_EQ(v1.tag, "old");
    EXPECT_EQ(v1.frame.walls.size(), 2u);
    // The cached count of 2 shows the frame is rebuilt after its walls are replaced.
    EXPECT_EQ(v1.frame.cachedWallCount, 2);
    // The 20 comes from the second of the four colour floats in the wall bytes.
    EXPECT_EQ(v1.frame.walls[1].color.g, 20);
    EXPECT_EQ(v1.frame.lights.size(), 1u);
    EXPECT_EQ(v1.receivers.size(), 1u);
    EXPECT_TRUE(v1.notes.empty());
}
