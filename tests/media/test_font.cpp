// TrueType text and the built-in bitmap font, drawn under Xvfb and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cmath>
#include <cstring>

#include "bx_draw.h"
#include "bx_font.h"
#include "media_fixtures.h"
#include "orva_test.h"

namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        unloadFonts();
        loadFont(proggyFontPath, "proggy", 12, false, false);
        ASSERT_NE(currentFont(), nullptr);
        clearFrame();
        setColor(255, 255, 255);
    }
    void TearDown() override { unloadFonts(); }

    // The text drawn alone at (x, y), as a region of the frame around it.
    static FrameRegion drawn(const std::string& text, float x, float y) {
        clearFrame();
        setColor(255, 255, 255);
        drawText(text, x, y);
        return grabRegion(0, 0, 400, 200);
    }
};

TEST_F(FontTest, LoadedFontRecord) {
    const FontRecord* font = currentFont();
    EXPECT_EQ(font->name, "proggy");
    EXPECT_EQ(font->glyphCount, 95);
    EXPECT_NEAR(font->lineHeight, 17.16f, 1e-4);
    EXPECT_TRUE(font->loaded);
    // Glyph 32 is "A": a visible bitmap that advances the pen.
    const GlyphRecord& a = font->glyphs[32];
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.rows, 0);
    EXPECT_GT(a.advance, 0);
}

// The glyphs lie inside the box measureText gives, and fill it up to the
// quad padding. The box is that of text whose first baseline lies one
// lineHeight below the measured point.
struct MeasureCase {
    const char* text;
    bool smooth;
};

class FontMeasureTest : public FontTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(FontMeasureTest, GlyphsLieInsideTheMeasuredBox) {
    unloadFonts();
    loadFont(proggyFontPath, "proggy", 12, GetParam().smooth, false);
    const float x = 40, y = 30;
    std::string text = GetParam().text;
    bxRectangle box = measureTextAt(text, x, y);
    LitBox lit = litBox(drawn(text, x, y + currentFont()->lineHeight));
    ASSERT_FALSE(lit.empty);
    const int quadPad = currentFont()->quadPad;
    EXPECT_GE(lit.x0, std::floor(box.x) - 1);
    EXPECT_GE(lit.y0, std::floor(box.y) - 1);
    EXPECT_LE(lit.x1, box.x + box.w);
    EXPECT_LE(lit.y1, box.y + box.h);
    EXPECT_GE(lit.x1 + 1, box.x + box.w - 2 * quadPad - 1);
    EXPECT_GE(lit.y1 + 1, box.y + box.h - 2 * quadPad - 1);
    EXPECT_EQ(textWidth(text), static_cast<int>(measureText(text).w));
    EXPECT_EQ(textHeight(text), static_cast<int>(measureText(text).h));
}

INSTANTIATE_TEST_SUITE_P(Texts, FontMeasureTest,
                         ::testing::Values(MeasureCase{"Hello, World!", false}, MeasureCase{"qjpg|", false},
                                           MeasureCase{"two\nlines", false}, MeasureCase{"Hello, World!", true}));

TEST_F(FontTest, MeasuringBlanksAndNothing) {
    EXPECT_EQ(textWidth(""), 0);
    EXPECT_EQ(textHeight(""), 0);
    bxRectangle blanks = measureText("  \n ");
    EXPECT_EQ(blanks.x, -1);
    EXPECT_EQ(blanks.y, -1);
    EXPECT_EQ(blanks.w, 0);
    EXPECT_EQ(blanks.h, 0);
    // A space advances by the bitmap width of "p".
    bxRectangle spaced = measureText("a b"), joined = measureText("ab");
    EXPECT_EQ(spaced.x + spaced.w - (joined.x + joined.w), currentFont()->glyphs['p' - 33].width);
    unloadFonts();
    EXPECT_EQ(textWidth("text"), 0);
    EXPECT_EQ(textHeight("text"), 0);
    drawText("no font", 10, 20); // does nothing
}

TEST_F(FontTest, NewlineStartsTheNextLineOneLineHeightLower) {
    const float x = 40, y = 50;
    FrameRegion together = drawn("a\nb", x, y);
    clearFrame();
    setColor(255, 255, 255);
    drawText("a", x, y);
    drawText("b", x, y + currentFont()->lineHeight);
    EXPECT_TRUE(grabRegion(0, 0, 400, 200) == together);
    EXPECT_FALSE(litBox(together).empty);
    // Measuring moves a line by the truncated line height.
    EXPECT_EQ(measureText("a\nb").y + measureText("a\nb").h, measureTextAt("b", 0, 17).y + measureTextAt("b", 0, 17).h);
}

TEST_F(FontTest, CharactersAboveTildeTakeNoSpace) {
    FrameRegion plain = drawn("ab", 40, 50);
    EXPECT_TRUE(drawn("a\xE9\xFF" "b", 40, 50) == plain);
    EXPECT_EQ(measureText("a\xE9\xFF" "b").w, measureText("ab").w);
}

TEST_F(FontTest, ExtendedFontDrawsLatin1) {
    loadFont(proggyFontPath, "proggy_extended", 12, false, true);
    EXPECT_EQ(currentFont()->glyphCount, 256);
    EXPECT_GT(measureText("a\xE9" "b").w, measureText("ab").w);
}

TEST_F(FontTest, ReloadGivesTheSamePixels) {
    loadFont(proggyFontPath, "proggy_smooth", 12, true, false);
    selectFont("proggy");
    FrameRegion mono = drawn("Reload 123", 40, 50);
    selectFont("proggy_smooth");
    FrameRegion smooth = drawn("Reload 123", 40, 50);
    reloadFonts();
    // The last font loaded is current again.
    EXPECT_EQ(currentFont()->name, "proggy_smooth");
    EXPECT_TRUE(drawn("Reload 123", 40, 50) == smooth);
    selectFont("proggy");
    EXPECT_TRUE(drawn("Reload 123", 40, 50) == mono);
}

TEST_F(FontTest, UnreadableFontAddsNothing) {
    loadFont(fixtureDir() + "/no_such_font.ttf", "missing", 12, false, false);
    EXPECT_EQ(currentFont()->name, "proggy");
}

TEST_F(FontTest, TextTakesTheCurrentColour) {
    setColor(0, 255, 0);
    drawText("MMMM", 40, 50);
    FrameRegion region = grabRegion(30, 30, 60, 30);
    int green = 0, other = 0;
    for (const Rgba8& p : region.pixels) {
        green += p.g == 255 && p.r == 0 && p.b == 0;
        other += (p.r | p.b) != 0;
    }
    EXPECT_GT(green, 10);
    EXPECT_EQ(other, 0);
}

class FontDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FontDeathTest, UnknownFontStopsTheProgram) {
    EXPECT_EXIT(selectFont("no_such_font"), ::testing::ExitedWithCode(1),
                "lib/brenlo/bx_font:[0-9]+: check \"font_does_not_exist\" failed");
}

// The built-in bitmap font.

// The two glyphs whose rows are fixed, bottom row first.
TEST(BitmapFontTable, GivenGlyphsMatchExactly) {
    const unsigned char a[14] = {0x00, 0x00, 0x00, 0x42, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x24, 0x18, 0x00, 0x00};
    const unsigned char bang[14] = {0x00, 0x00, 0x00, 0x10, 0x00, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(bitmapGlyphRows('A'), a, 14));
    EXPECT_EQ(0, std::memcmp(bitmapGlyphRows('!'), bang, 14));
}

TEST(BitmapFontTable, EveryPrintableGlyphIsDrawnAndDistinct) {
    const unsigned char blank[14] = {};
    EXPECT_EQ(0, std::memcmp(bitmapGlyphRows(' '), blank, 14));
    EXPECT_EQ(0, std::memcmp(bitmapGlyphRows(127), blank, 14));
    EXPECT_EQ(bitmapGlyphRows(31), nullptr);
    EXPECT_EQ(bitmapGlyphRows(128), nullptr);
    for (int c = 33; c < 127; c++) {
        EXPECT_NE(0, std::memcmp(bitmapGlyphRows(c), blank, 14)) << "blank glyph " << char(c);
        for (int other = 33; other < c; other++)
            EXPECT_NE(0, std::memcmp(bitmapGlyphRows(c), bitmapGlyphRows(other), 14))
                << char(c) << " looks like " << char(other);
    }
}

class BitmapTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        clearFrame();
        disableTexturing();
        setColor(255, 255, 255);
    }
};

// Whether the glyph of c is drawn with its baseline row on picture row
// baseY - 1 and its left column at picture x, pixel for pixel, each of its
// bits a zoom x zoom block of screen pixels.
bool glyphDrawnAt(const FrameRegion& frame, int c, int x, int baseY, int zoom = 1) {
    const unsigned char* rows = bitmapGlyphRows(c);
    for (int r = 0; r < 14; r++)
        for (int col = 0; col < 8; col++)
            for (int dy = 0; dy < zoom; dy++)
                for (int dx = 0; dx < zoom; dx++)
                    if (frame.lit((x + col) * zoom + dx, (baseY + 3 - r) * zoom - 1 - dy) !=
                        (((rows[r] >> (7 - col)) & 1) != 0))
                        return false;
    return true;
}

TEST_F(BitmapTextTest, GlyphsAdvanceByEightAndNewlinesByThirteenPointSix) {
    drawBitmapText("A!\xE9g\nQ\n\n~", 100, 50);
    FrameRegion frame = grabRegion(80, 20, 100, 100);
    EXPECT_TRUE(glyphDrawnAt(frame, 'A', 100, 50));
    EXPECT_TRUE(glyphDrawnAt(frame, '!', 108, 50));
    EXPECT_TRUE(glyphDrawnAt(frame, 'g', 116, 50)) << "codes above 127 are skipped without advancing";
    EXPECT_TRUE(glyphDrawnAt(frame, 'Q', 100, 63));   // 50 + trunc(13.6)
    EXPECT_TRUE(glyphDrawnAt(frame, '~', 100, 90));   // 50 + trunc(40.8)
}

// A window taller than 1200 lines draws the picture at a zoom of 2; the
// bitmap font, drawn in screen pixels, grows with it, so that text boxes
// keep the size and the places the layout gives them in picture pixels.
TEST_F(BitmapTextTest, GlyphsGrowWithThePictureZoom) {
    ASSERT_TRUE(openWindow(640, 2160, false, false));
    ASSERT_EQ(pixelZoom(), 2);
    SDL_GL_SwapBuffers();  // the software renderer takes the new size at a swap
    clearFrame();
    disableTexturing();
    setColor(255, 255, 255);
    drawBitmapText("Ag\nQ", 100, 50);
    FrameRegion frame = grabRegion(0, 0, 320, 160);
    EXPECT_TRUE(glyphDrawnAt(frame, 'A', 100, 50, 2));
    EXPECT_TRUE(glyphDrawnAt(frame, 'g', 108, 50, 2));
    EXPECT_TRUE(glyphDrawnAt(frame, 'Q', 100, 63, 2));
    // Back to the window the other tests share, at zoom 1.
    ASSERT_TRUE(openWindow(640, 480, false, false));
    ASSERT_EQ(pixelZoom(), 1);
    SDL_GL_SwapBuffers();
    clearFrame();
    disableTexturing();
    setColor(255, 255, 255);
    drawBitmapText("A", 100, 50);
    EXPECT_TRUE(glyphDrawnAt(grabRegion(80, 20, 100, 100), 'A', 100, 50));
}

} // namespace
