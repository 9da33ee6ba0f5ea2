// Walls and lights: colour animation, geometry, and both stored forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "bx_math.h"
#include "wall.h"
#include "world_test_util.h"

using morlin::Light;
using morlin::Wall;

// Starting from animValue 255, each animate() lowers the draw alpha by 10. On the twenty-first
// step 55 would become 45, which is below 50, so the value restarts at 255 instead.
TEST(WallAnimation, PulseFallsByTenAndRestartsBelowFifty) {
    Wall wall(0, 0, 1, 1, 255, 255, 255, 255, morlin::LINE_PULSE);
    // Fixing animValue at 255 makes the start of the sequence known regardless of what the
    // constructor chose.
    wall.animValue = 255;
    std::vector<int> alphas;
    for (int i = 0; i < 21; ++i) {
        wall.animate();
        alphas.push_back(wall.drawColor[3]);
    }
    std::vector<int> expected = {245, 235, 225, 215, 205, 195, 185, 175, 165, 155, 145,
                                 135, 125, 115, 105, 95,  85,  75,  65,  55,  255};
    EXPECT_EQ(alphas, expected);
}

TEST(WallAnimation, ShimmerChangesHueOnItsFirstStepThenEverySixteenth) {
    // Seeding rand makes the shimmer's random hue offsets the same on every run.
    std::srand(7);
    Wall wall(0, 0, 1, 1, 40, 200, 80, 200, morlin::LINE_SHIMMER); // hue 0.375, away from the wrap
    float storedHue = colorToHsl(wall.color).r;
    std::vector<int> changedAt;
    auto rgb = [&] { return std::vector<int>{wall.drawColor[0], wall.drawColor[1], wall.drawColor[2]}; };
    std::vector<int> before = rgb();
    for (int step = 1; step <= 48; ++step) {
        // A hue change is expected exactly on the steps where animTimer was 0 before animate().
        // Every other step must leave the RGB channels as they were.
        int timerBefore = wall.animTimer;
        wall.animate();
        if (timerBefore == 0)
            changedAt.push_back(step);
        else
            EXPECT_EQ(rgb(), before) << "step " << step; // no change between hue steps
        before = rgb();
        EXPECT_EQ(wall.drawColor[3], 200);
        Color shown(wall.drawColor[0], wall.drawColor[1], wall.drawColor[2]);
        // The shown hue may stray from the stored hue by the 0.1 bound, plus 0.01 of tolerance,
        // while alpha stays at the stored 200.
        EXPECT_NEAR(colorToHsl(shown).r, storedHue, 0.1 + 0.01) << "step " << step;
    }
    // The timer comes back to 0 every 16 steps, so 48 steps give hue changes at steps 1, 17 and
    // 33.
    EXPECT_EQ(changedAt, (std::vector<int>{1, 17, 33}));
}

TEST(WallAnimation, FlickerStaysInItsRangeAndSolidKeepsItsAlpha) {
    Wall flicker(0, 0, 1, 1, 255, 255, 255, 255, morlin::LINE_FLICKER);
    for (int i = 0; i < 200; ++i) {
        flicker.animate();
        // Flicker alpha must stay in [50, 240) over many random steps.
        EXPECT_GE(flicker.drawColor[3], 50);
        EXPECT_LT(flicker.drawColor[3], 240);
    }
    Wall solid;
    // The binary test below shows that type 119 is the stored code of LINE_SOLID. Alpha 128 from
    // the YAML must survive every animate() call.
    readYamlInto(solid, "type: 119\npos: [0, 0, 1, 1]\ncolor: [10, 20, 30, 128]\n");
    for (int i = 0; i < 3; ++i) {
        solid.animate();
        EXPECT_EQ(solid.drawColor[3], 128);
    }
}

TEST(WallGeometry, RotateQuarterTurnAboutTheOrigin) {
    Wall wall(1, 0, 2, 0, 255, 255, 255, 255, morlin::LINE_SOLID);
    // A quarter turn maps (x, y) to (-y, x). The end points (1, 0) and (2, 0) therefore become (0,
    // 1) and (0, 2), so x, y hold the first point and z, w the second.
    wall.rotate(float(M_PI / 2));
    EXPECT_NEAR(wall.x, 0, 1e-6);
    EXPECT_NEAR(wall.y, 1, 1e-6);
    EXPECT_NEAR(wall.z, 0, 1e-6);
    EXPECT_NEAR(wall.w, 2, 1e-6);
}

TEST(WallGeometry, ListsCrossOnlyWhereSegmentsReallyCross) {
    std::vector<Wall> horizontal = {Wall(-10, 0, 10, 0, 255, 255, 255, 255, 'w')};
    std::vector<Wall> vertical = {Wall(0, -10, 0, 10, 255, 255, 255, 255, 'w')};
    std::vector<Wall> touching = {Wall(10, 0, 20, 5, 255, 255, 255, 255, 'w')};
    EXPECT_TRUE(morlin::wallsCross(horizontal, vertical));
    EXPECT_FALSE(morlin::wallsCross(horizontal, touching)); // only an end point in common
    // The vertical list is offset 30 to the right, past the horizontal segment's end at x = 10, so
    // the two no longer meet.
    EXPECT_FALSE(morlin::wallsCross(horizontal, Vec2(0, 0), vertical, Vec2(30, 0)));
    // Parallel, 5 apart: turning the second list by 90 degrees makes them cross.
    EXPECT_FALSE(morlin::rotatedWallsCross(horizontal, Vec2(0, 0), 0, horizontal, Vec2(0, 5), 0));
    // The angle is in degrees. Turned by 90, the second copy becomes vertical and crosses the
    // first segment.
    EXPECT_TRUE(morlin::rotatedWallsCross(horizontal, Vec2(0, 0), 0, horizontal, Vec2(0, 5), 90));
}

TEST(WallForms, YamlTextAndRoundTrip) {
    Wall wall(1.5f, -2, 300, 0.25f, 1, 2, 3, 4, morlin::LINE_PULSE);
    std::string text = yamlOf(wall);
    // The type is written as its number, 116 for LINE_PULSE, and the floats in short form: 1.5,
    // -2, 300, 0.25.
    EXPECT_EQ(text, "type: 116\npos: [1.5, -2, 300, 0.25]\ncolor: [1, 2, 3, 4]\n");
    Wall back;
    readYamlInto(back, text);
    EXPECT_EQ(back.type, morlin::LINE_PULSE);
    EXPECT_EQ(back.drawColor, (std::array<uint8_t, 4>{{1, 2, 3, 4}}));
    EXPECT_EQ(yamlOf(back), text);
}

TEST(WallForms, ForeignStyledYamlReadsTheSame) {
    Wall wall;
    // Flow style, quoted keys and quoted, float or exponent numbers all read as plain values. "9"
    // gives 9, 8.0 gives 8, 1e1 gives 10, and "101" gives LINE_FLICKER.
    readYamlInto(wall, "{color: [\"9\", 8.0, 7, 255], 'type': \"101\", pos: [1e1, 2, 3, 4]}");
    EXPECT_EQ(wall.type, morlin::LINE_FLICKER);
    EXPECT_EQ(wall.x, 10);
    EXPECT_EQ(wall.w, 4);
    EXPECT_EQ(wall.color.r, 9);
    EXPECT_EQ(wall.color.g, 8);
}

TEST(WallForms, BinaryVersionsThreeTwoAndOne) {
    Wall wall(1, 2, 3, 4, 10, 20, 30, 40, morlin::LINE_SOLID);
    // Version 3 layout: a version byte, an int32 type, four float coordinates and four float
    // colour channels.
    std::vector<uint8_t> v3 = Bytes().u8(3).i32(119).f32(1).f32(2).f32(3).f32(4)
                                  .f32(10).f32(20).f32(30).f32(40).data;
    EXPECT_EQ(binaryOf(wall), v3);

    struct Case {
        std::vector<uint8_t> bytes;
        Color color;
        std::array<uint8_t, 4> drawColor;
    };
    const Case cases[] = {
        {v3, Color(10, 20, 30, 40), {{10, 20, 30, 40}}},
        // Version 2: integer colour without alpha; the alpha becomes 255.
        {Bytes().u8(2).i32(119).f32(1).f32(2).f32(3).f32(4).i32(10).i32(20).i32(30).data,
         Color(10, 20, 30, 255), {{10, 20, 30, 255}}},
        // Version 1: integer colour with alpha that only the draw colour takes.
        {Bytes().u8(1).i32(119).f32(1).f32(2).f32(3).f32(4).i32(10).i32(20).i32(30).i32(40).data,
         Color(10, 20, 30, 255), {{10, 20, 30, 40}}},
    };
    for (const Case& c : cases) {
        // Starting from different values proves that each field below was overwritten by the read.
        Wall back(9, 9, 9, 9, 1, 1, 1, 1, morlin::LINE_PULSE);
        ASSERT_TRUE(readBinaryInto(back, c.bytes));
        EXPECT_EQ(back.type, 119);
        EXPECT_EQ(back.x, 1);
        EXPECT_EQ(back.w, 4);
        EXPECT_EQ(back.color.r, c.color.r);
        EXPECT_EQ(back.color.a, c.color.a);
        EXPECT_EQ(back.drawColor, c.drawColor);
        // animValue starts at the stored colour's alpha: 40 for version 3 and 255 for versions 1
        // and 2.
        EXPECT_EQ(back.animValue, c.color.a);
    }
    Wall fromV3;
    ASSERT_TRUE(readBinaryInto(fromV3, v3));
    // Reading version 3 and writing again gives back the same bytes.
    EXPECT_EQ(binaryOf(fromV3), v3);
}

TEST(LightForms, YamlAndBinary) {
    Light light(1.5f, 2, 30, 255, 128, 0.5f);
    std::string text = yamlOf(light);
    // A light's YAML has a two-value pos, a luminance and a three-channel colour kept as floats.
    EXPECT_EQ(text, "pos: [1.5, 2]\nluminance: 30\ncolor: [255, 128, 0.5]\n");
    Light back;
    readYamlInto(back, text);
    EXPECT_EQ(yamlOf(back), text);
    // The binary form has no version byte: six floats in the order x, y, luminance, then the three
    // colour channels.
    std::vector<uint8_t> bytes = Bytes().f32(1.5f).f32(2).f32(30).f32(255).f32(128).f32(0.5f).data;
    EXPECT_EQ(binaryOf(light), bytes);
    Light fromBytes;
    ASSERT_TRUE(readBinaryInto(fromBytes, bytes));
    EXPECT_EQ(binaryOf(fromBytes), bytes);
}
