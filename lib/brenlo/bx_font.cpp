/*
 * Loads TrueType fonts through FreeType into one GL luminance-alpha texture per glyph, and keeps
 * their records in a static vector with an index to the current font. loadFont rasterises every
 * glyph, stores the record and makes it current; drawText, the measuring functions and the
 * text-ground helpers all work with the current font and return empty results when there is none.
 * selectFont ends the process on an unknown name. unloadFonts deletes every texture, and
 * reloadFonts rebuilds them all from the recorded paths and settings.
 */
#include "bx_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "bx_check.h"
#include "bx_draw.h"

static const char* const fontModule = "lib/brenlo/bx_font";

// Glyph of "p", whose bitmap width is the width of a space.
static const int spaceGlyph = 79;

static std::vector<FontRecord> fonts;
// Index into fonts of the current font, -1 for none (an index survives the
// vector growing).
static int currentIndex = -1;

// The smallest power of two not below n.
static int nextPowerOfTwo(int n) {
    int p = 1;
    // For example 14 gives 16, 16 gives 16, and 0 or 1 gives 1.
    while (p < n)
        p <<= 1;
    return p;
}

// Copies a glyph bitmap's coverage into the alpha bytes of a luminance-alpha
// buffer of the given width, at texel offset (offset, offset).
static void copyCoverage(const FT_Bitmap& bitmap, bool smooth, int offset, int texWidth, std::vector<unsigned char>& texels) {
    for (unsigned row = 0; row < bitmap.rows; row++) {
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; col++) {
            // A mono bitmap packs eight pixels per byte, most significant bit first: column 10
            // reads bit 5 of byte 1, and a set bit becomes full coverage of 255.
            unsigned char alpha = smooth ? source[col] : ((source[col >> 3] >> (7 - (col & 7))) & 1) * 255;
            size_t texel = (row + offset) * texWidth + col + offset;
            // Each texel is two bytes, luminance then alpha, so the coverage goes into the odd
            // byte.
            texels[texel * 2 + 1] = alpha;
        }
    }
}

// Renders the glyph in the face's slot into its texture and returns its record.
static GlyphRecord rasteriseGlyph(FT_Face face, int index, const FontRecord& font, GLuint texture) {
    FT_GlyphSlot slot = face->glyph;
    FT_Render_Glyph(slot, font.smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
    const FT_Bitmap& bitmap = slot->bitmap;
    int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
    // A glyph 10 pixels wide with a pad of 2 needs 14 texels, so its texture is 16 wide.
    int texWidth = nextPowerOfTwo(width + 2 * font.pad);
    int texHeight = nextPowerOfTwo(rows + 2 * font.pad);

    // White everywhere, so the current colour shows through; coverage in alpha.
    std::vector<unsigned char> texels(static_cast<size_t>(texWidth) * texHeight * 2, 0);
    for (size_t i = 0; i < texels.size(); i += 2)
        texels[i] = 255;
    // Monochrome glyphs sit one texel in, where the quad's texture origin
    // (pad - quadPad) starts; smooth glyphs sit pad texels in.
    copyCoverage(bitmap, font.smooth, font.smooth ? font.pad : 1, texWidth, texels);

    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    GLint filter = font.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, texWidth, texHeight, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    glPopClientAttrib();

    GlyphRecord glyph;
    glyph.index = index;
    glyph.top = slot->bitmap_top;
    glyph.width = width;
    // advance.x is in 26.6 fixed point, so dividing by 64 gives whole pixels; 640 becomes 10.
    glyph.advance = static_cast<int>(slot->advance.x / 64);
    glyph.rows = rows;
    glyph.left = slot->bitmap_left;
    // The extents and starts are fractions of the power-of-two texture, so the quad samples only
    // the glyph and its quadPad border, not the rest of the padding.
    glyph.sExtent = static_cast<float>(2 * font.quadPad + width) / texWidth;
    glyph.tExtent = static_cast<float>(2 * font.quadPad + rows) / texHeight;
    glyph.sStart = static_cast<float>(font.pad - font.quadPad) / texWidth;
    glyph.tStart = static_cast<float>(font.pad - font.quadPad) / texHeight;
    return glyph;
}

void loadFont(const std::string& path, const std::string& name, int size, bool smooth, bool extended) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) {
        std::printf("FreeType fucked up");
        return;
    }
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face)) {
        FT_Done_FreeType(library);
        return;
    }
    // Sizes are given in 26.6 fixed point at 96 dpi in both directions.
    FT_Set_Char_Size(face, size * 64, size * 64, 96, 96);

    FontRecord font;
    font.name = name;
    font.path = path;
    font.size = size;
    font.smooth = smooth;
    font.extended = extended;
    // Size 12 gives a line height of 17.16 pixels.
    font.lineHeight = size * 1.43f;
    // Glyph i belongs to character code (i + 33) % 256, so the 95-glyph set covers codes 33 to
    // 127.
    font.glyphCount = extended ? 256 : 95;
    font.textures.resize(font.glyphCount);
    glGenTextures(font.glyphCount, font.textures.data());
    for (int i = 0; i < font.glyphCount; i++) {
        FT_UInt charIndex = FT_Get_Char_Index(face, (i + 33) % 256);
        if (FT_Load_Glyph(face, charIndex, FT_LOAD_DEFAULT))
            std::printf("error with FT_LOAD_GLYPH %i", i);
        font.glyphs.push_back(rasteriseGlyph(face, i, font, font.textures[i]));
    }
    font.loaded = true;

    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The record is copied into the vector only after all its textures exist, and the new font
    // then becomes current.
    fonts.push_back(font);
    selectFont(name);
}

void selectFont(const std::string& name) {
    for (size_t i = 0; i < fonts.size(); i++) {
        if (fonts[i].name == name) {
            currentIndex = static_cast<int>(i);
            return;
        }
    }
    // An unknown name ends the process instead of leaving drawing with no font.
    failCheck("font_does_not_exist", fontModule, __LINE__);
}

const FontRecord* currentFont() { return currentIndex < 0 ? nullptr : &fonts[currentIndex]; }

// The glyph drawn for byte c, or null for a code the font has no glyph for.
static const GlyphRecord* glyphFor(const FontRecord& font, unsigned char c) {
    // Codes below 33, including space and newline, have no glyph; codes past the loaded set have
    // none either.
    if (c < 33 || c >= 33 + font.glyphCount)
        return nullptr;
    return &font.glyphs[c - 33];
}

// Draws one glyph as a textured fan with its top-left at (left, -top).
static void drawGlyph(const FontRecord& font, const GlyphRecord& glyph) {
    GLuint texture = font.textures[glyph.index];
    // A texture name that no longer names a texture is skipped with a message rather than bound.
    if (!glIsTexture(texture)) {
        std::printf("drawing font character did not work");
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    float x0 = static_cast<float>(glyph.left);
    float x1 = static_cast<float>(glyph.left + glyph.width + 2 * font.quadPad);
    // The quad's top sits at -top, so the glyph's baseline lies on the pen's y.
    float y0 = static_cast<float>(-glyph.top);
    float y1 = static_cast<float>(glyph.rows - glyph.top + 2 * font.quadPad);
    float s0 = glyph.sStart, s1 = glyph.sStart + glyph.sExtent;
    float t0 = glyph.tStart, t1 = glyph.tStart + glyph.tExtent;
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(s0, t0);
    glVertex2f(x0, y0);
    glTexCoord2f(s0, t1);
    glVertex2f(x0, y1);
    glTexCoord2f(s1, t1);
    glVertex2f(x1, y1);
    glTexCoord2f(s1, t0);
    glVertex2f(x1, y0);
    glEnd();
}

void drawText(const std::string& text, float x, float y) {
    const FontRecord* font = currentFont();
    if (!font)
        return;
    // Saving the colour-buffer attributes brings the caller's blend state back on return;
    // texturing is turned off explicitly afterwards.
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(x, y, 0);
    float pen = 0;
    for (unsigned char c : text) {
        float advance;
        if (c == '\n') {
            // Moving back by the pen's distance and down one line height puts the next glyph at
            // the start of a new line under the first.
            glTranslatef(-pen, font->lineHeight, 0);
            pen = 0;
            continue;
        }
        if (c == ' ') {
            // A space advances by the width of the glyph the constant names, since space itself
            // has no glyph.
            advance = static_cast<float>(font->glyphs[spaceGlyph].width);
        } else if (const GlyphRecord* glyph = glyphFor(*font, c)) {
            drawGlyph(*font, *glyph);
            advance = static_cast<float>(glyph->advance);
        } else {
            // Other codes without a glyph are dropped and do not move the pen.
            continue;
        }
        glTranslatef(advance, 0, 0);
        pen += advance;
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glPopAttrib();
}

bxRectangle measureTextAt(const std::string& text, float x0, float y0) {
    const FontRecord* font = currentFont();
    if (!font || text.empty())
        return bxRectangle(0, 0, 0, 0);
    // The first baseline lies one line height below y0, which textGroundBox allows for.
    float penX = 0, lineY = font->lineHeight;
    bool found = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            lineY += static_cast<int>(font->lineHeight);
            penX = 0;
        } else if (c == ' ') {
            penX += font->glyphs[spaceGlyph].width;
        } else if (const GlyphRecord* glyph = glyphFor(*font, c)) {
            float left = x0 + penX + glyph->left;
            float top = y0 + lineY - glyph->top;
            float right = left + glyph->width + 2 * font->quadPad;
            float bottom = top + glyph->rows + 2 * font->quadPad;
            // The first glyph found sets the bounds; later glyphs only widen them.
            minX = found ? std::min(minX, left) : left;
            minY = found ? std::min(minY, top) : top;
            maxX = found ? std::max(maxX, right) : right;
            maxY = found ? std::max(maxY, bottom) : bottom;
            found = true;
            penX += glyph->advance;
        }
    }
    if (!found)
        return bxRectangle(-1, -1, 0, 0);
    return bxRectangle(minX, minY, maxX - minX, maxY - minY);
}

bxRectangle measureText(const std::string& text) { return measureTextAt(text, 0, 0); }

int textWidth(const std::string& text) { return static_cast<int>(measureText(text).w); }

std::string textCutToWidth(std::string text, float width) {
    // Each pass cuts the last four characters and adds "...", shortening the text by one:
    // "abcdefg" becomes "abc...", then "ab...". The loop stops once the text fits or is 3
    // characters or fewer.
    while (text.size() > 3 && textWidth(text) > width)
        text.erase(text.size() - 4).append("...");
    return text;
}

int textHeight(const std::string& text) { return static_cast<int>(measureText(text).h); }

void unloadFonts() {
    for (FontRecord& font : fonts)
        glDeleteTextures(static_cast<GLsizei>(font.textures.size()), font.textures.data());
    fonts.clear();
    // With no current font, drawing and measuring return at once until a font is loaded or
    // selected.
    currentIndex = -1;
}

void reloadFonts() {
    // The records are copied first because unloadFonts clears the vector. Every loadFont makes its
    // font current, so afterwards the last font in the list is current.
    std::vector<FontRecord> previous = fonts;
    unloadFonts();
    for (const FontRecord& font : previous)
        loadFont(font.path, font.name, font.size, font.smooth, font.extended);
}

bxRectangle textGroundBox(const std::string& text, float x, float y, float margin) {
    const FontRecord* font = currentFont();
    // measureTextAt puts the first baseline one line height below its y, so passing y minus the
    // line height lines the box up with drawText's baseline at y.
    const bxRectangle glyphs = measureTextAt(text, x, y - (font ? font->lineHeight : 0));
    if (glyphs.w <= 0 || glyphs.h <= 0)
        return bxRectangle(x, y, 0, 0);
    return bxRectangle(glyphs.x - margin, glyphs.y - margin, glyphs.w + 2 * margin, glyphs.h + 2 * margin);
}

void drawTextGround(const bxRectangle& box, float opacity) {
    if (box.w <= 0 || box.h <= 0)
        return;
    // The colour and texture enable are restored by glPopAttrib; the fill mode is a static, not GL
    // state, so it is saved and restored by hand.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    const bool filled = fillMode();
    setFillMode(true);
    // An opacity of 0.5 gives alpha 127.5 out of 255, about 0.5 after scaling.
    setColorRGBA(4, 4, 8, 255 * opacity);
    drawRect(box.x, box.y, box.w, box.h);
    setFillMode(filled);
    glPopAttrib();
}

void drawTextOnGround(const std::string& text, float x, float y) {
    // The ground is drawn first so the text lands on top of it.
    drawTextGround(textGroundBox(text, x, y));
    drawText(text, x, y);
}
