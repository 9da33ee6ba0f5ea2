// Model frames: draw arrays, when colours step, and both stored forms.
#include <gtest/gtest.h>

#include <cmath>

#include "model_frame.h"
#include "world_test_util.h"

using morlin::Light;
using morlin::ModelFrame;
using morlin::Wall;

namespace {

// A pulse wall whose animValue starts at 255, the value the draw test counts down from.
Wall pulseWall(float x1, float y1, float x2, float y2) {
    Wall wall(x1, y1, x2, y2, 10, 20, 30, 255, morlin::LINE_PULSE);
    wall.animValue = 255;
    return wall;
}

} // namespace

TEST(ModelFrameArrays, RebuildLaysOutEveryWall) {
    ModelFrame frame;
    frame.addWall(Wall(1, 2, 3, 4, 10, 20, 30, 40, morlin::LINE_SOLID));
    frame.addWall(Wall(5, 6, 7, 8, 50, 60, 70, 80, morlin::LINE_SOLID));
    // addWall keeps the draw arrays current, with no separate rebuild call.
    EXPECT_EQ(frame.cachedWallCount, 2);
    // Four floats per wall, its two ends in order: the first wall gives 1, 2, 3, 4.
    EXPECT_EQ(frame.vertices, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Eight bytes per wall: its RGBA is written once for each end, so 10, 20, 30, 40 appears twice
    // before the second wall's 50, 60, 70, 80.
    EXPECT_EQ(frame.colours, (std::vector<uint8_t>{10, 20, 30, 40, 10, 20, 30, 40, 50, 60, 70, 80, 50, 60, 70, 80}));
}

TEST(ModelFrameArrays, WhenADrawStepsAndRepairs) {
    ModelFrame empty;
    // With no walls there is nothing to draw, so prepareDraw returns false.
    EXPECT_FALSE(empty.prepareDraw());
    EXPECT_FALSE(empty.coloursAdvanced); // a frame with no walls never steps

    ModelFrame direct;
    direct.walls.push_back(pulseWall(0, 0, 1, 1));
    EXPECT_FALSE(direct.prepareDraw()); // appended without a rebuild: invisible
    // refresh rebuilds the arrays from walls, after which the pulse wall is counted and drawn.
    direct.refresh();
    EXPECT_TRUE(direct.prepareDraw());
    // The first draw of a tick steps the pulse wall's animValue by 10, from 255 to 245.
    EXPECT_EQ(direct.walls[0].animValue, 245);
    EXPECT_TRUE(direct.prepareDraw()); // the same tick: no second step
    EXPECT_EQ(direct.walls[0].animValue, 245);

    ModelFrame shrinking;
    shrinking.addWall(pulseWall(0, 0, 1, 1));
    shrinking.addWall(pulseWall(2, 2, 3, 3));
    // Setting coloursAdvanced by hand marks this tick as already stepped, so prepareDraw only has
    // to notice that the walls changed.
    shrinking.coloursAdvanced = true;
    shrinking.walls.pop_back();
    // The wall removed without a rebuild is noticed: the count drops to 1 and vertices to one
    // wall's four floats.
    EXPECT_TRUE(shrinking.prepareDraw());
    EXPECT_EQ(shrinking.cachedWallCount, 1);
    EXPECT_EQ(shrinking.vertices.size(), 4u);
}

TEST(ModelFrameArrays, RotationShowsWithoutARefresh) {
    ModelFrame frame;
    frame.addWall(Wall(1, 0, 2, 0, 255, 255, 255, 255, morlin::LINE_SOLID));
    // A quarter turn moves the end (1, 0) to (0, 1) in vertices directly; EXPECT_NEAR allows for
    // the float error in the cosine of π/2.
    frame.rotate(float(M_PI / 2));
    EXPECT_NEAR(frame.vertices[0], 0, 1e-6);
    EXPECT_NEAR(frame.vertices[1], 1, 1e-6);
    // Scaling by 2 takes the second end, rotated from (2, 0) to (0, 2), to (0, 4); vertices[3] is
    // its y.
    frame.scale(2);
    EXPECT_NEAR(frame.vertices[3], 4, 1e-6);
}

TEST(ModelFrameForms, YamlTextAndRoundTrip) {
    ModelFrame frame;
    frame.addWall(Wall(10, 10, 50, 50, 255, 255, 255, 255, morlin::LINE_SOLID));
    frame.lights.push_back(Light(1, 2, 3, 4, 5, 6));
    // Whole numbers are written without a decimal point, and a light's six constructor arguments
    // become pos, luminance and color.
    std::string text = yamlOf(frame);
    EXPECT_EQ(text,
              "walls:\n"
              "  - type: 119\n"
              "    pos: [10, 10, 50, 50]\n"
              "    color: [255, 255, 255, 255]\n"
              "lights:\n"
              "  - pos: [1, 2]\n"
              "    luminance: 3\n"
              "    color: [4, 5, 6]\n");
    ModelFrame back;
    readYamlInto(back, text);
    // Reading from YAML also refreshes cachedWallCount.
    EXPECT_EQ(back.cachedWallCount, 1);
    EXPECT_EQ(yamlOf(back), text);
}

TEST(ModelFrameForms, ForeignStyledYamlReadsTheSame) {
    ModelFrame frame;
    // This default light must be gone after the read: a read replaces the lists rather than adding
    // to them.
    frame.lights.push_back(Light());
    // Keys in any order, entries at the key's indentation, a quoted type and quoted pos number, a
    // colour in block style and a fifth pos number all read.
    readYamlInto(frame,
                 "lights: []\n"
                 "walls:\n"
                 "- {pos: [1, 2, 3, 4], color: [5, 6, 7, 8], type: 114}\n"
                 "- color:\n"
                 "  - 1\n  - 2\n  - 3\n  - 4\n"
                 "  type: '119'\n"
                 "  pos: [\"0.5\", 0, 0, 0, 99]\n");
    EXPECT_TRUE(frame.lights.empty());
    ASSERT_EQ(frame.walls.size(), 2u);
    EXPECT_EQ(frame.walls[0].type, morlin::LINE_SHIMMER);
    // The quoted "0.5" reads as the number 0.5; the fifth number, 99, is ignored.
    EXPECT_EQ(frame.walls[1].x, 0.5f);
    EXPECT_EQ(frame.walls[1].color.a, 4);
    EXPECT_EQ(frame.cachedWallCount, 2);

    // A second read replaces both lists again; a light's pos of three numbers keeps only the first
    // two.
    readYamlInto(frame, "walls: []\nlights: [{pos: [7, 8, 9], luminance: 1, color: [1, 2, 3]}]\n");
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_EQ(frame.lights[0].x, 7);
    EXPECT_EQ(frame.lights[0].y, 8);
}

TEST(ModelFrameForms, BinaryVersionTwoAndVersionOneKeepsTheLights) {
    ModelFrame frame;
    frame.addWall(Wall(1, 2, 3, 4, 10, 20, 30, 40, morlin::LINE_SOLID));
    frame.lights.push_back(Light(1, 2, 3, 4, 5, 6));
    // One wall as stored: a leading byte of 3, the type as an i32, then four floats for the ends
    // and four for the colour.
    std::vector<uint8_t> wall = Bytes().u8(3).i32(119).f32(1).f32(2).f32(3).f32(4)
                                    .f32(10).f32(20).f32(30).f32(40).data;
    // Version 2: a version byte, the wall count, the walls, then the light count and each light's
    // six floats.
    std::vector<uint8_t> v2 = Bytes().u8(2).i32(1).raw(wall).i32(1)
                                  .f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).data;
    EXPECT_EQ(binaryOf(frame), v2);
    ModelFrame back;
    ASSERT_TRUE(readBinaryInto(back, v2));
    EXPECT_EQ(binaryOf(back), v2);
    EXPECT_EQ(back.cachedWallCount, 1);

    ModelFrame v1Target;
    v1Target.lights.push_back(Light(9, 9, 9, 9, 9, 9));
    // Version 1 data: a version byte, two walls and no light section at all.
    ASSERT_TRUE(readBinaryInto(v1Target, Bytes().u8(1).i32(2).raw(wall).raw(wall).data));
    EXPECT_EQ(v1Target.walls.size(), 2u);
    EXPECT_EQ(v1Target.cachedWallCount, 2);
    ASSERT_EQ(v1Target.lights.size(), 1u);
    // The light set before the read, with x 9, survives: a version 1 read leaves the lights
    // untouched.
    EXPECT_EQ(v1Target.lights[0].x, 9);
}
