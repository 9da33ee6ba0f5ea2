// Numeric and colour helpers: no window needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <set>

#include "bx_clock.h"
#include "bx_math.h"

// ---- mapRange, clampf, lerp, degToRad, distance, stepAngle ----

// Script numbers that become integers: toward zero inside the int range, the
// nearest end beyond it, 0 for NaN; doubles keep the integers a float cannot.
TEST(MathTruncateToInt, ClampsWhatDoesNotFit) {
    const struct {
        double in;
        int out;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {16777217.0, 16777217},
        {2147483647.5, INT_MAX},
        {1e10, INT_MAX},
        {-2147483648.5, INT_MIN},
        {-1e10, INT_MIN},
        {HUGE_VAL, INT_MAX},
        {-HUGE_VAL, INT_MIN},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(truncateToInt(c.in), c.out) << c.in;
}

TEST(MathMapRange, MapsLinearly) {
    EXPECT_FLOAT_EQ(mapRange(5, 0, 10, 0, 100, false), 50.0f);
    EXPECT_FLOAT_EQ(mapRange(0, 0, 10, 20, 40, false), 20.0f);
    EXPECT_FLOAT_EQ(mapRange(10, 0, 10, 20, 40, false), 40.0f);
    EXPECT_FLOAT_EQ(mapRange(2, 0, 1, 0, 10, false), 20.0f); // unclamped overshoots
    EXPECT_FLOAT_EQ(mapRange(2, 0, 1, 0, 10, true), 10.0f);
    EXPECT_FLOAT_EQ(mapRange(-1, 0, 1, 0, 10, true), 0.0f);
}

TEST(MathMapRange, EmptyInputRangeGivesOutLo) {
    EXPECT_FLOAT_EQ(mapRange(5, 3, 3, 10, 20, true), 10.0f);
    EXPECT_FLOAT_EQ(mapRange(5, 3, 3, 10, 20, false), 10.0f);
    // Narrower than 1.1920929e-7 counts as empty too.
    EXPECT_FLOAT_EQ(mapRange(1, 1.0f, 1.0f + 1e-8f, -4, 4, false), -4.0f);
}

TEST(MathMapRange, ReversedOutputClampedWithinRange) {
    for (float x = -3.0f; x <= 3.0f; x += 0.125f) {
        float v = mapRange(x, 0, 1, 1, 0, true);
        EXPECT_GE(v, 0.0f) << "x=" << x;
        EXPECT_LE(v, 1.0f) << "x=" << x;
    }
    EXPECT_FLOAT_EQ(mapRange(0.25f, 0, 1, 1, 0, true), 0.75f);
    EXPECT_FLOAT_EQ(mapRange(-5, 0, 1, 1, 0, true), 1.0f);
    EXPECT_FLOAT_EQ(mapRange(5, 0, 1, 1, 0, true), 0.0f);
    EXPECT_FLOAT_EQ(mapRange(5, 0, 1, 1, 0, false), -4.0f);
    // Reversed input range.
    EXPECT_FLOAT_EQ(mapRange(0.25f, 1, 0, 0, 100, true), 75.0f);
}

TEST(MathHelpers, ClampLerpDegDistance) {
    EXPECT_FLOAT_EQ(clampf(5, 0, 10), 5.0f);
    EXPECT_FLOAT_EQ(clampf(-5, 0, 10), 0.0f);
    EXPECT_FLOAT_EQ(clampf(15, 0, 10), 10.0f);
    EXPECT_FLOAT_EQ(clampf(5, 10, 0), 10.0f); // lo > x is tested first

    EXPECT_FLOAT_EQ(lerp(2, 4, 0), 2.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 1), 4.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 2), 6.0f);

    EXPECT_FLOAT_EQ(degToRad(180), 180 * 0.017453292f);
    EXPECT_NEAR(degToRad(90), 1.5707963f, 1e-6);

    EXPECT_FLOAT_EQ(distance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(distance(3, 4, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(distance(1, 1, 1, 1), 0.0f);
}

TEST(MathHelpers, StepAngleUsesIntegerDivision) {
    EXPECT_EQ(stepAngle(1, 4), 90);
    EXPECT_EQ(stepAngle(3, 4), 270);
    EXPECT_EQ(stepAngle(1, 7), 51); // 360 / 7 = 51
    EXPECT_EQ(stepAngle(7, 7), 357);
    EXPECT_EQ(stepAngle(0, 5), 0);
}

// ---- angleSector ----

TEST(MathAngleSector, Sectors) {
    EXPECT_EQ(angleSector(0, 4), 0);
    EXPECT_EQ(angleSector(44, 4), 0);
    EXPECT_EQ(angleSector(46, 4), 1);
    EXPECT_EQ(angleSector(90, 4), 1);
    EXPECT_EQ(angleSector(180, 4), 2);
    EXPECT_EQ(angleSector(270, 4), 3);
    EXPECT_EQ(angleSector(45, 4), 0);   // a shared border goes to the lower sector
    EXPECT_EQ(angleSector(350, 4), 0);  // beyond the last sector: 0
    EXPECT_EQ(angleSector(450, 4), 1);  // 450 mod 360 = 90
    EXPECT_EQ(angleSector(360, 4), 0);
}

TEST(MathAngleSector, NegativeAnglesUseAbsoluteValue) {
    EXPECT_EQ(angleSector(-90, 4), 1);
    EXPECT_EQ(angleSector(-180, 4), 2);
    EXPECT_EQ(angleSector(-270, 4), 3);
    EXPECT_EQ(angleSector(-450, 4), 1);
}

TEST(MathAngleSector, NoSectors) {
    EXPECT_EQ(angleSector(90, 0), 0);
    EXPECT_EQ(angleSector(90, -3), 0);
    EXPECT_EQ(angleSector(90, 1), 0);
}

// ---- segmentIntersection ----

TEST(MathSegments, CrossingPoint) {
    double x = -1, y = -1;
    ASSERT_TRUE(segmentIntersection(0, 0, 10, 10, 0, 10, 10, 0, x, y));
    EXPECT_NEAR(x, 5.0, 1e-9);
    EXPECT_NEAR(y, 5.0, 1e-9);

    ASSERT_TRUE(segmentIntersection(0, 0, 10, 0, 3, -2, 3, 6, x, y));
    EXPECT_NEAR(x, 3.0, 1e-9);
    EXPECT_NEAR(y, 0.0, 1e-9);

    // Off-centre crossing of slanted segments.
    ASSERT_TRUE(segmentIntersection(0, 0, 8, 4, 2, 4, 6, 0, x, y));
    EXPECT_NEAR(x, 4.0, 1e-9);
    EXPECT_NEAR(y, 2.0, 1e-9);

    // Same segments, the other order: same point.
    ASSERT_TRUE(segmentIntersection(2, 4, 6, 0, 0, 0, 8, 4, x, y));
    EXPECT_NEAR(x, 4.0, 1e-9);
    EXPECT_NEAR(y, 2.0, 1e-9);
}

TEST(MathSegments, SharedEndPointsNeverCross) {
    double x = 77, y = 77;
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 0, 0, 0, 10, x, y));   // A = C
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 10, 0, 10, 10, x, y)); // B = C
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 5, 5, 0, 0, x, y));    // A = D
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 5, -5, 10, 0, x, y));  // B = D
    // Even a shared end point with segments that otherwise cross.
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 10, 0, 0, 10, -10, x, y));
    EXPECT_DOUBLE_EQ(x, 77); // outputs untouched on false
    EXPECT_DOUBLE_EQ(y, 77);
}

TEST(MathSegments, DegenerateSegments) {
    double x, y;
    EXPECT_FALSE(segmentIntersection(5, 5, 5, 5, 0, 0, 10, 10, x, y));  // A = B
    EXPECT_FALSE(segmentIntersection(0, 10, 10, 0, 5, 5, 5, 5, x, y));  // C = D
}

TEST(MathSegments, ParallelAndDisjoint) {
    double x, y;
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 0, 1, 10, 1, x, y));    // parallel above
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 0, -1, 10, -1, x, y));  // parallel below
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 10, 1, 0, 11, 10, x, y));  // parallel slanted
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 2, 0, 8, 0, x, y));     // collinear overlap
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 12, -5, 12, 5, x, y));  // past B
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, -2, -5, -2, 5, x, y));  // before A
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 5, 1, 5, 9, x, y));     // C-D stops short
}

TEST(MathSegments, TouchingCases) {
    double x = 0, y = 0;
    // C lies exactly on A-B (c'y = 0 counts as non-negative, d'y negative): a crossing.
    ASSERT_TRUE(segmentIntersection(0, 0, 10, 0, 5, 0, 5, -5, x, y));
    EXPECT_NEAR(x, 5.0, 1e-9);
    EXPECT_NEAR(y, 0.0, 1e-9);
    // Touching from the other side (both non-negative): no crossing.
    EXPECT_FALSE(segmentIntersection(0, 0, 10, 0, 5, 0, 5, 5, x, y));
    // C-D crosses A-B's line exactly at B (t = len): a crossing.
    ASSERT_TRUE(segmentIntersection(0, 0, 10, 0, 10, -5, 10, 5, x, y));
    EXPECT_NEAR(x, 10.0, 1e-9);
    // ...and exactly at A (t = 0).
    ASSERT_TRUE(segmentIntersection(0, 0, 10, 0, 0, -5, 0, 5, x, y));
    EXPECT_NEAR(x, 0.0, 1e-9);
    // T-junction: A-B ends on the middle of C-D (no shared end point): a crossing at B.
    ASSERT_TRUE(segmentIntersection(5, 0, 5, 5, 0, 5, 10, 5, x, y));
    EXPECT_NEAR(x, 5.0, 1e-9);
    EXPECT_NEAR(y, 5.0, 1e-9);
    // Chained segments meeting end to end are never a crossing.
    EXPECT_FALSE(segmentIntersection(0, 0, 5, 5, 5, 5, 10, 0, x, y));
}

// ---- segmentMeetsRectangle ----

// Against the rectangle x 10..30, y 20..30: the segments that end inside,
// pass through, graze an edge or a corner meet it; those that stop short,
// pass beside or cut the corner's outside do not.
TEST(MathSegments, SegmentMeetsRectangle) {
    const bxRectangle box(10, 20, 20, 10);
    struct Case {
        float ax, ay, bx, by;
        bool meets;
        const char* what;
    } cases[] = {
        {15, 25, 18, 27, true, "wholly inside"},
        {0, 25, 15, 25, true, "ends inside"},
        {0, 25, 40, 25, true, "passes through across"},
        {20, 0, 20, 50, true, "passes through down"},
        {0, 10, 40, 40, true, "passes through slanted"},
        {0, 20, 40, 20, true, "runs along the top edge"},
        {30, 30, 40, 40, true, "touches a corner"},
        {0, 25, 9, 25, false, "stops short on the left"},
        {0, 19, 40, 19, false, "passes above"},
        {31, 0, 31, 50, false, "passes on the right"},
        {0, 28, 10, 40, false, "misses the bottom-left corner"},
        {40, 25, 35, 25, false, "points at it from the right"},
        {5, 5, 5, 5, false, "a point outside"},
        {12, 22, 12, 22, true, "a point inside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentMeetsRectangle(c.ax, c.ay, c.bx, c.by, box), c.meets) << c.what;
        EXPECT_EQ(segmentMeetsRectangle(c.bx, c.by, c.ax, c.ay, box), c.meets) << c.what << ", reversed";
    }
}

// ---- randomInt, randomSigned, seedRandom ----

TEST(MathRandom, LoEqualsHi) {
    srand(1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(randomInt(7, 7), 7);
        EXPECT_EQ(randomInt(-3, -3), -3);
    }
    // lo == hi draws nothing.
    srand(99);
    int expected = rand();
    srand(99);
    randomInt(4, 4);
    EXPECT_EQ(rand(), expected);
}

TEST(MathRandom, SymmetricRangeGivesMinus20To19) {
    srand(12345);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = randomInt(-20, 20);
        ASSERT_GE(v, -20);
        ASSERT_LE(v, 19);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(*seen.begin(), -20);
    EXPECT_EQ(*seen.rbegin(), 19);
}


TEST(MathRandom, ReversedRangeGives1To10) {
    srand(777);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = randomInt(10, 0);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(MathRandom, UsualRanges) {
    srand(4242);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = randomInt(10, 240);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 240);
        int a = randomInt(-180, 180);
        ASSERT_GE(a, -180);
        ASSERT_LT(a, 180);
        ASSERT_EQ(randomInt(0, 1), 0);
        int b = randomInt(5, 6);
        ASSERT_EQ(b, 5);
        int c = randomInt(0, 62);
        ASSERT_GE(c, 0);
        ASSERT_LT(c, 62);
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 62u);
}

TEST(MathRandom, WideRangesEndAndStayInRange) {
    srand(5);
    for (int i = 0; i < 1000; ++i) {
        int v = randomInt(0, 100000);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100000);
        int w = randomInt(-2000000000, 2000000000);
        ASSERT_GE(w, -2000000000);
        ASSERT_LT(w, 2000000000);
        int z = randomInt(100000, -5);
        ASSERT_GT(z, -5);
        ASSERT_LE(z, 100000);
    }
}

TEST(MathRandom, DeterministicAfterSrand) {
    srand(2024);
    int first[50];
    for (int& v : first)
        v = randomInt(-1000, 1000);
    srand(2024);
    for (int v : first)
        EXPECT_EQ(randomInt(-1000, 1000), v);
}

TEST(MathRandom, DrawsFromTheCGenerator) {
    // randomInt(0, 1): range 1, bucket 32768, every draw accepted: one rand() call.
    srand(31337);
    (void)rand();
    int secondDraw = rand();
    srand(31337);
    EXPECT_EQ(randomInt(0, 1), 0);
    EXPECT_EQ(rand(), secondDraw);

    // randomInt(0, 2): bucket 16384, every 15-bit draw accepted, r / 16384.
    srand(8);
    int r = rand() & 0x7FFF;
    srand(8);
    EXPECT_EQ(randomInt(0, 2), r / 16384);

    // randomInt(lo, hi) for a power-of-two range: lo + r / bucket, no rejection.
    srand(9);
    int r2 = rand() & 0x7FFF;
    srand(9);
    EXPECT_EQ(randomInt(100, 164), 100 + r2 / 512);
}

TEST(MathRandom, SignedIsInMinusOneToOne) {
    srand(3);
    float lo = 1, hi = -1;
    for (int i = 0; i < 20000; ++i) {
        float v = randomSigned();
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);

    srand(10);
    int r = rand() & 0x7FFF;
    srand(10);
    EXPECT_FLOAT_EQ(randomSigned(), float(r) * (1.0f / 32768.0f) * 2.0f - 1.0f);
}

TEST(MathRandom, SeedUsesTheTickCounter) {
    useManualClock(true);
    setManualTicks(4321);
    seedRandom();
    int a = rand();
    srand(4321);
    int b = rand();
    useManualClock(false);
    EXPECT_EQ(a, b);
}

// ---- HSL ----

static void expectColor(const Color& c, float r, float g, float b, float tol = 1e-3f) {
    EXPECT_NEAR(c.r, r, tol);
    EXPECT_NEAR(c.g, g, tol);
    EXPECT_NEAR(c.b, b, tol);
    EXPECT_FLOAT_EQ(c.a, 255.0f);
}

TEST(MathHsl, PrimaryHues) {
    expectColor(hslToColor(0.0f, 1, 0.5f), 255, 0, 0);
    expectColor(hslToColor(1.0f / 3.0f, 1, 0.5f), 0, 255, 0);
    expectColor(hslToColor(2.0f / 3.0f, 1, 0.5f), 0, 0, 255);
    expectColor(hslToColor(1.0f / 6.0f, 1, 0.5f), 255, 255, 0);
    expectColor(hslToColor(0.5f, 1, 0.5f), 0, 255, 255);
    expectColor(hslToColor(5.0f / 6.0f, 1, 0.5f), 255, 0, 255);
}

TEST(MathHsl, HueOneIsGrey) {
    Color c = hslToColor(1.0f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 127.5f);
    EXPECT_FLOAT_EQ(c.g, 127.5f);
    EXPECT_FLOAT_EQ(c.b, 127.5f);
    EXPECT_FLOAT_EQ(c.a, 255.0f);
}

TEST(MathHsl, ZeroLightnessIsBlack) {
    for (float h : {0.0f, 0.3f, 0.7f, 1.0f})
        for (float s : {0.0f, 0.5f, 1.0f})
            expectColor(hslToColor(h, s, 0.0f), 0, 0, 0, 0.0f);
}

TEST(MathHsl, GreysAndWhite) {
    expectColor(hslToColor(0.4f, 0.0f, 0.5f), 127.5f, 127.5f, 127.5f);
    expectColor(hslToColor(0.4f, 0.7f, 1.0f), 255, 255, 255);
    expectColor(hslToColor(0.0f, 0.5f, 0.25f), 95.625f, 31.875f, 31.875f);
}

TEST(MathHsl, ColorToHslKnownValues) {
    // Pure red: r' = v and g' = b' = m, so h = (5 + b2) / 6 = (5 + 1) / 6 = 1,
    // not 0.
    Color red = colorToHsl(Color(255, 0, 0));
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_NEAR(red.g, 1.0f, 1e-6);
    EXPECT_NEAR(red.b, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(red.a, 255.0f);

    Color orange = colorToHsl(Color(255, 127.5f, 0));
    EXPECT_NEAR(orange.r, 1.0f / 12.0f, 1e-6);
    Color magentaRed = colorToHsl(Color(255, 0, 127.5f));
    EXPECT_NEAR(magentaRed.r, 11.0f / 12.0f, 1e-6);

    Color green = colorToHsl(Color(0, 255, 0));
    EXPECT_NEAR(green.r, 1.0f / 3.0f, 1e-6);
    Color blue = colorToHsl(Color(0, 0, 255));
    EXPECT_NEAR(blue.r, 2.0f / 3.0f, 1e-6);

    Color black = colorToHsl(Color(0, 0, 0));
    expectColor(black, 0, 0, 0, 0.0f);

    Color grey = colorToHsl(Color(102, 102, 102, 17));
    EXPECT_FLOAT_EQ(grey.r, 0.0f);
    EXPECT_FLOAT_EQ(grey.g, 0.0f);
    EXPECT_NEAR(grey.b, 0.4f, 1e-6);
    EXPECT_FLOAT_EQ(grey.a, 255.0f);

    Color white = colorToHsl(Color(255, 255, 255));
    EXPECT_NEAR(white.b, 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(white.g, 0.0f);
}

TEST(MathHsl, RoundTripRgbToHslToRgb) {
    const float samples[] = {0, 17, 64, 100, 128, 200, 254, 255};
    for (float r : samples)
        for (float g : samples)
            for (float b : samples) {
                if (r > g && g == b)
                    continue; // pure reds get hue 1.0, see PureRedsDoNotRoundTrip
                Color hsl = colorToHsl(Color(r, g, b));
                Color back = hslToColor(hsl.r, hsl.g, hsl.b);
                ASSERT_NEAR(back.r, r, 0.01f) << r << "," << g << "," << b;
                ASSERT_NEAR(back.g, g, 0.01f) << r << "," << g << "," << b;
                ASSERT_NEAR(back.b, b, 0.01f) << r << "," << g << "," << b;
            }
}

TEST(MathHsl, RoundTripHslToRgbToHsl) {
    for (float h : {0.05f, 0.2f, 0.45f, 0.6f, 0.8f, 0.95f})
        for (float s : {0.25f, 0.6f, 1.0f})
            for (float l : {0.2f, 0.5f, 0.75f}) {
                Color rgb = hslToColor(h, s, l);
                Color hsl = colorToHsl(rgb);
                ASSERT_NEAR(hsl.r, h, 1e-4f) << h << "," << s << "," << l;
                ASSERT_NEAR(hsl.g, s, 1e-4f) << h << "," << s << "," << l;
                ASSERT_NEAR(hsl.b, l, 1e-4f) << h << "," << s << "," << l;
            }
}

TEST(MathHsl, PureRedsDoNotRoundTrip) {
    // The two conversions give every pure red (r above g = b) the
    // hue 1.0, and hue 1.0 is outside the six sextants, so the way back gives
    // a grey of the same lightness.
    Color hsl = colorToHsl(Color(200, 64, 64));
    EXPECT_FLOAT_EQ(hsl.r, 1.0f);
    Color back = hslToColor(hsl.r, hsl.g, hsl.b);
    float grey = (200.0f + 64.0f) / 2.0f;
    expectColor(back, grey, grey, grey, 0.01f);
}
