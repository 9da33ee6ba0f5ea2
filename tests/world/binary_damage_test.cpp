// Damaged binary records are rejected through the stream's failure flag, leave
// the record as it was, and allocate nothing for counts the input cannot hold.
#include <gtest/gtest.h>

#include <functional>

#include "level.h"
#include "world_test_util.h"

using namespace morlin;

namespace {

// Reads `bytes` into `record`, expecting the stream to fail and the record to keep its binary form.
template <class T>
void expectRejected(T record, const std::vector<uint8_t>& bytes) {
    // Comparing binary forms checks every stored field at once. The record is taken by value, so
    // each call works on its own copy.
    std::vector<uint8_t> before = binaryOf(record);
    EXPECT_FALSE(readBinaryInto(record, bytes));
    EXPECT_EQ(binaryOf(record), before);
}

// A level with one of every list entry, and a model with two frames.
Level fullLevel() {
    // Each list holds one entry, so every list's count and record format lie inside the bytes the
    // truncation test cuts.
    Level level;
    level.tag = "aaa_full";
    level.frame.addWall(Wall());
    level.frame.lights.push_back(Light(1, 2, 3, 4, 5, 6));
    level.actors.push_back(Actor());
    level.actors[0].tag = "aaa_a";
    level.events.push_back(EventZone());
    level.receivers.push_back(Receiver());
    level.gravPoints.push_back(Vec2(1, 2));
    level.lights.push_back(Light());
    level.notes.push_back(LevelNote());
    return level;
}

// The second frame is a copy of the first, so the frame count is 2 and the frame list is read more
// than once.
Model twoFrameModel() {
    Model model;
    model.tag = "aaa_model";
    model.frames[0].addWall(Wall());
    model.frames.push_back(model.frames[0]);
    return model;
}

} // namespace

// Each prefix, from zero bytes up to one short of the full record, goes into a default record,
// which must fail and come out unchanged.
TEST(BinaryDamage, EveryTruncationIsRejected) {
    std::vector<uint8_t> level = binaryOf(fullLevel());
    for (size_t length = 0; length < level.size(); ++length) {
        SCOPED_TRACE(length);
        expectRejected(Level(), std::vector<uint8_t>(level.begin(), level.begin() + long(length)));
    }
    std::vector<uint8_t> model = binaryOf(twoFrameModel());
    for (size_t length = 0; length < model.size(); ++length) {
        SCOPED_TRACE(length);
        expectRejected(Model(), std::vector<uint8_t>(model.begin(), model.begin() + long(length)));
    }
}

TEST(BinaryDamage, AbsurdCountsLengthsAndUnknownVersions) {
    const int32_t huge = 0x7fffffff;
    // The version cases keep this wall's bytes after the first one, so the body is valid and only
    // the version byte differs.
    std::vector<uint8_t> wall = binaryOf(Wall());
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    // The count and length cases follow a huge or negative value with far fewer bytes than that
    // many entries would need. The read must fail at that point rather than build the list the
    // value asks for.
    const Case cases[] = {
        {"wall of version 4", [&] { expectRejected(Wall(), Bytes().u8(4).raw({wall.begin() + 1, wall.end()}).data); }},
        {"wall of version 0", [&] { expectRejected(Wall(), Bytes().u8(0).raw({wall.begin() + 1, wall.end()}).data); }},
        {"frame with a huge wall count", [&] { expectRejected(ModelFrame(), Bytes().u8(2).i32(huge).raw(wall).data); }},
        {"frame with a negative wall count", [&] { expectRejected(ModelFrame(), Bytes().u8(2).i32(-1).i32(0).data); }},
        {"frame with a huge light count", [&] { expectRejected(ModelFrame(), Bytes().u8(2).i32(0).i32(huge).data); }},
        {"frame of version 3", [&] { expectRejected(ModelFrame(), Bytes().u8(3).i32(0).i32(0).data); }},
        {"model with a huge tag length",
         [&] { expectRejected(twoFrameModel(), Bytes().u8(3).i32(huge - 15).u8(1).u8(1).u8(1).data); }},
        {"model with a huge frame count",
         [&] { expectRejected(twoFrameModel(), Bytes().u8(3).str("t").u8(1).u8(1).u8(1).str("").i32(1)
                                                   .u8(0).u8(1).u8(0).i32(huge).data); }},
        {"model of version 1", [&] { expectRejected(twoFrameModel(), Bytes().u8(1).str("t").data); }},
        {"actor of version 3", [&] { expectRejected(Actor(), Bytes().u8(3).str("a").str("m").f32(0).f32(0).f32(0).data); }},
        {"zone with a negative code length",
         [&] { expectRejected(EventZone(), Bytes().u8(1).str("z").u8(1).i32(-5).f32(0).f32(0).f32(0).f32(0).data); }},
        {"receiver of version 2", [&] { expectRejected(Receiver(), Bytes().u8(2).i32(1).f32(0).f32(0).data); }},
        {"level with a huge actor count",
         [&] { expectRejected(fullLevel(), Bytes().u8(3).str("l").u8(0).u8(0).u8(0).f32(0).f32(0).f32(1).f32(1)
                                                .u8(2).i32(0).i32(0).i32(huge).data); }},
        {"level with a huge gravity point count",
         [&] { expectRejected(fullLevel(), Bytes().u8(3).str("l").u8(0).u8(0).u8(0).f32(0).f32(0).f32(1).f32(1)
                                                .u8(2).i32(0).i32(0).i32(0).i32(0).i32(0).i32(huge).data); }},
        {"level of version 4", [&] { expectRejected(fullLevel(), Bytes().u8(4).raw(binaryOf(fullLevel())).data); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(BinaryDamage, AFailedRecordInsideAListRejectsTheWholeLevel) {
    Level level = fullLevel();
    std::vector<uint8_t> bytes = binaryOf(level);
    // The actor record starts right after the frame; its version byte becomes 9.
    std::vector<uint8_t> frame = binaryOf(level.frame);
    // Worked offset: 1 version byte, 4 length bytes plus 8 characters for "aaa_full", 3 flag
    // bytes, 16 bytes for the four area floats, then the frame record, then the 4-byte actor
    // count.
    size_t actorVersion = 1 + 4 + 8 + 3 + 16 + frame.size() + 4;
    // This check confirms the offset lands on the actor's version byte before anything is changed.
    // If the layout moves, the test stops here instead of altering some other byte.
    ASSERT_EQ(bytes[actorVersion], 2);
    bytes[actorVersion] = 9;
    // The bytes before and after the bad actor are intact, yet the whole level read fails and the
    // default Level stays as it was.
    expectRejected(Level(), bytes);
}
