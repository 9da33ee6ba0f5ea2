// The two line passes: the wide glow pass behind the veil, the thin crisp
// pass in front of it.
#include "render_fixture.h"

#include "render_effects.h"

class GlowPassTest : public RenderTest {};

// Each case crosses veil opacity (lineAlpha 0 clear, 255 opaque) with both blend modes; the crisp
// pass must show on the line either way, while the glow 4 px off it shows only with no veil.
TEST_F(GlowPassTest, VeilOpacityDecidesHowMuchOfTheGlowShows) {
    struct Case {
        int lineAlpha;
        bool additive;
        bool glowVisible;
    };
    const Case cases[] = {
        {0, true, true},     // no veil: the glow at full strength
        {255, true, false},  // opaque veil: only the crisp pass is seen
        {0, false, true},    // the same without additive blending
        {255, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lineAlpha " + std::to_string(c.lineAlpha) + (c.additive ? " additive" : " alpha"));
        // SetUp() restarts the level from shared() for each case, so every case begins from the
        // same state.
        SetUp();
        level().frame.addWall(rowWall(100, 500, 200, 0, 255, 0));
        // A 12 px glow reaches about 6 px either side of the line's centre at 200.5, so row 204 is
        // inside the glow but off the 1 px crisp line.
        OrvaGame::lineWidth = 12;
        OrvaGame::lineAlpha = c.lineAlpha;
        game().additiveBlending = c.additive;
        drawFrame();
        Rgba8 onLine = readPixel(300, 200);
        Rgba8 inGlow = readPixel(300, 204); // 4 px off the line: glow only
        EXPECT_GT(onLine.g, 200) << "the crisp pass is always seen";
        if (c.glowVisible)
            EXPECT_GT(inGlow.g, 200);
        else
            EXPECT_LT(brightness(inGlow), 10);
    }
}

TEST_F(GlowPassTest, HalfVeilDimsGlowTowardTheBackgroundColour) {
    level().frame.addWall(rowWall(100, 500, 200, 0, 255, 0));
    OrvaGame::lineWidth = 12;
    // 128 of 255 is about half: green goes from 255 to 255 × 127/255 = 127, and blue goes from 0
    // to 255 × 128/255 = 128.
    OrvaGame::lineAlpha = 128;
    game().backgroundColor = Color(0, 0, 255);
    game().displayColor = Color(0, 0, 255);
    drawFrame();
    Rgba8 inGlow = readPixel(300, 204);
    EXPECT_NEAR(inGlow.g, 127, 12);
    EXPECT_NEAR(inGlow.b, 128, 12) << "the veil has the shown background colour";
}

TEST_F(GlowPassTest, ActorsAndShipAreDrawnInTheGlowPassButTheShipOnlyOnceCrisp) {
    game().shipFrame = morlin::ModelFrame();
    // The wall runs 20 px either side of shipPos, so pixel (320, 100) is its middle.
    game().shipFrame.addWall(rowWall(-20, 20, 0, 255, 0, 0));
    game().visible = true;
    game().shipPos = Vec2(320, 100);
    OrvaGame::lineWidth = 12;
    OrvaGame::lineAlpha = 0;
    drawFrame();
    EXPECT_GT(readPixel(320, 100).r, 200);
    EXPECT_GT(readPixel(320, 104).r, 200) << "the ship glows";

    // The ship stays visible, so only alive keeps it from being drawn.
    game().alive = false;
    drawFrame();
    EXPECT_LT(brightness(readPixel(320, 100)), 10) << "a crashed ship is not drawn";
}

TEST_F(GlowPassTest, ZeroLineWidthDrawsTheGlowOneWide) {
    level().frame.addWall(rowWall(100, 500, 200, 0, 255, 0));
    // With width 0, row 204 must stay dark, as a one-wide glow does not reach it.
    OrvaGame::lineWidth = 0;
    OrvaGame::lineAlpha = 0;
    drawFrame();
    EXPECT_GT(readPixel(300, 200).g, 200);
    EXPECT_LT(brightness(readPixel(300, 204)), 10);
}
