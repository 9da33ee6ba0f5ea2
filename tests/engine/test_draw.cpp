// Drawing primitives read back from the frame under Xvfb.
#include <gtest/gtest.h>

#include <cmath>

#include "bx_draw.h"
#include "orva_test.h"

namespace {

// Each test starts from a cleared frame in outline mode with white ink. TearDown turns fill off
// again, so a test that fills leaves outline mode behind it.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        clearFrame();
        setFillMode(false);
        setColor(255, 255, 255);
    }
    void TearDown() override { setFillMode(false); }

    // A pixel counts as lit when any channel is above 128, so the same check works for every
    // colour the tests draw.
    static bool lit(int x, int y) {
        Rgba8 p = readPixel(x, y);
        return p.r > 128 || p.g > 128 || p.b > 128;
    }
};

TEST_F(DrawTest, LineAndColour) {
    setColor(255, 0, 0);
    // The half-pixel coordinates run the line through the centres of row 20. Pixel (100, 20) lies
    // on it. Row 22 beside it and x 220, past its end at 200.5, must stay dark.
    drawLine(10.5f, 20.5f, 200.5f, 20.5f);
    Rgba8 p = readPixel(100, 20);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_FALSE(lit(100, 22));
    EXPECT_FALSE(lit(220, 20));

    setColorPacked(0x00FF00FF);
    drawLine(50.5f, 40.5f, 50.5f, 90.5f);
    EXPECT_EQ(readPixel(50, 60).g, 255);
    EXPECT_EQ(readPixel(50, 60).r, 0);
}

TEST_F(DrawTest, ChannelsAreClampedAndBlendedByAlpha) {
    // Red 400 is clamped to 255 and green -20 to 0. Alpha 127.5 is about half, so red over the
    // black cleared frame reads near 255 * 0.5 = 128.
    setColorRGBA(400, -20, 255, 127.5f);
    setFillMode(true);
    drawRect(300, 300, 20, 20);
    Rgba8 p = readPixel(310, 310);
    EXPECT_NEAR(p.r, 128, 2) << "255 blended at half alpha over black";
    EXPECT_EQ(p.g, 0);
}

TEST_F(DrawTest, RectanglesOutlinedAndFilled) {
    // The outline spans x 100..160 and y 100..140. (130, 100) is on the top edge, (100, 120) is on
    // the left edge, and (130, 120) is inside. The filled rectangle spans x 300..360, so x 365
    // lies past its right edge.
    drawRect(100.5f, 100.5f, 60, 40);
    EXPECT_TRUE(lit(130, 100));
    EXPECT_TRUE(lit(100, 120));
    EXPECT_FALSE(lit(130, 120)) << "an outline leaves the inside empty";
    setFillMode(true);
    drawRect(300, 100, 60, 40);
    EXPECT_TRUE(lit(330, 120));
    EXPECT_FALSE(lit(365, 120));
}

TEST_F(DrawTest, TrianglesOutlinedAndFilled) {
    // The base runs along y 300.5 from x 100 to 200, with the apex at (150.5, 220.5). (150, 300)
    // lies on the base, and (150, 275) is inside, away from every edge.
    drawTriangle(100.5f, 300.5f, 200.5f, 300.5f, 150.5f, 220.5f);
    EXPECT_TRUE(lit(150, 300));
    EXPECT_FALSE(lit(150, 275));
    setFillMode(true);
    // The left edge runs from (300, 300) to (350, 220). At y 230 it is at 300 + 50 * 70 / 80 =
    // 343.75, so x 310 is outside.
    drawTriangle(300, 300, 400, 300, 350, 220);
    EXPECT_TRUE(lit(350, 275));
    EXPECT_FALSE(lit(310, 230));
}

// Whether the pixel at `radius` from (cx, cy), half-way between the first two
// table points, is lit: inside for a true circle, outside for a coarse polygon.
bool litBetweenFirstPoints(int cx, int cy, float radius, int segments) {
    // Pi / segments is half of one step of 2 * pi / segments. With 22 points the chord's midpoint
    // is only 220 * cos(pi / 22), about 217.8, from the centre, so a pixel at radius 219 falls
    // outside the polygon.
    float angle = 3.14159265f / static_cast<float>(segments);
    int x = static_cast<int>(std::lround(cx + radius * std::cos(angle)));
    int y = static_cast<int>(std::lround(cy + radius * std::sin(angle)));
    Rgba8 p = readPixel(x, y);
    return p.r > 128;
}

TEST_F(DrawTest, CircleTableDefaultsTo22PointsAndStopsAt1024) {
    setFillMode(true);
    setColor(255, 255, 255);
    drawCircle(320, 240, 220);
    EXPECT_EQ(circleSegments(), 22);
    EXPECT_TRUE(lit(320, 240));
    EXPECT_FALSE(litBetweenFirstPoints(320, 240, 219, 22)) << "22 points cut the edge between them";

    // The values 1 and 0 are ignored and the count stays 22, while 5000 is cut down to 1024.
    setCircleSegments(1);
    EXPECT_EQ(circleSegments(), 22);
    setCircleSegments(0);
    EXPECT_EQ(circleSegments(), 22);
    setCircleSegments(5000);
    EXPECT_EQ(circleSegments(), 1024);

    clearFrame();
    drawCircle(320, 240, 220);
    // With 1024 points the chord sags only about 220 * (1 - cos(pi / 1024)), roughly 0.001 pixel,
    // so radius 219 is inside.
    EXPECT_TRUE(litBetweenFirstPoints(320, 240, 219, 22)) << "1024 points follow the true circle";
    setCircleSegments(4);
    clearFrame();
    drawCircle(320, 240, 200);
    // If the four points lie on the axes, the shape is |dx| + |dy| <= 200. (130, 130) sums to 260
    // and lies outside, while (90, 90) sums to 180 and lies inside.
    EXPECT_FALSE(lit(320 + 130, 240 + 130)) << "four points make a diamond";
    EXPECT_TRUE(lit(320 + 90, 240 + 90));
    // SetUp never resets the segment count, so each test that changes it puts 22 back itself.
    setCircleSegments(22);
}

TEST_F(DrawTest, CircleOutlineIsHollow) {
    setCircleSegments(64);
    // With 64 points and radius 50, the rim passes through (370, 240) at angle 0, and the centre
    // stays dark.
    drawCircle(320.5f, 240.5f, 50);
    EXPECT_FALSE(lit(320, 240));
    EXPECT_TRUE(lit(370, 240));
    setCircleSegments(22);
}

TEST_F(DrawTest, EllipseTakesFullWidthAndHeight) {
    setCircleSegments(256);
    setFillMode(true);
    // Width 200 and height 100 give half-axes of 100 and 50. Offsets 95 and 45 fall inside, and
    // 105 and 55 fall outside.
    drawEllipse(320, 240, 200, 100);
    EXPECT_TRUE(lit(320 + 95, 240));
    EXPECT_FALSE(lit(320 + 105, 240));
    EXPECT_TRUE(lit(320, 240 + 45));
    EXPECT_FALSE(lit(320, 240 + 55));
    setFillMode(false);
    clearFrame();
    drawEllipse(320, 240, 200, 100);
    EXPECT_FALSE(lit(320, 240));
    setCircleSegments(22);
}

} // namespace
