// The font registry: TrueType faces rasterised once, at load time, into one
// small texture per glyph, drawn as quads in the current colour. One font is
// current; all drawing and measuring use it.
#pragma once
#include <string>
#include <vector>

#include "bx_types.h"

struct GlyphRecord {
    int index = 0;         // glyph i stands for character code (i + 33) mod 256
    int top = 0;           // baseline up to the top of the bitmap
    int width = 0;         // bitmap width
    int advance = 0;       // pen advance in pixels
    int rows = 0;          // bitmap rows
    int left = 0;          // left bearing of the bitmap
    float sExtent = 0, tExtent = 0; // texture extent of the drawn quad
    float sStart = 0, tStart = 0;   // texture origin of the drawn quad
};

struct FontRecord {
    std::string name;
    std::string path;      // TrueType file, kept for reloading
    int size = 0;          // nominal size in points at 96 dpi
    std::vector<unsigned> textures; // one GL texture per glyph
    std::vector<GlyphRecord> glyphs;
    float lineHeight = 0;  // size * 1.43
    int glyphCount = 0;    // 95, or 256 when extended
    int pad = 3;           // blank texels around a glyph in its texture
    int quadPad = 2;       // extra pixels on each axis side of the drawn quad
    bool loaded = false;
    bool smooth = false;   // anti-aliased rather than monochrome
    bool extended = false; // 256 glyphs instead of 95
};

void loadFont(const std::string& path, const std::string& name, int size, bool smooth, bool extended); // rasterise a face, append it and make it current; an unreadable file adds nothing
void selectFont(const std::string& name);   // make that font current; unknown names stop the program ("font_does_not_exist")
const FontRecord* currentFont();            // the current font, or null
void drawText(const std::string& text, float x, float y); // first baseline starts at (x, y)
// Bounding box (x, y, width, height) of the glyphs of a string whose first
// baseline lies one lineHeight below (x, y): (x, y) is the top of the first
// line's box, which is how layout code places text. Lines are lineHeight
// truncated apart. An empty string gives (0, 0, 0, 0); blanks only give
// (-1, -1, 0, 0).
bxRectangle measureTextAt(const std::string& text, float x, float y);
bxRectangle measureText(const std::string& text);  // measureTextAt(text, 0, 0)
int textWidth(const std::string& text);     // width of measureText, truncated; 0 with no current font
std::string textCutToWidth(std::string text, float width); // cut from the end with "..." until it fits
int textHeight(const std::string& text);    // height of measureText, truncated; 0 with no current font
// The box of a line drawn with drawText at (x, y) (its glyphs' box and
// `margin` pixels round it), and the opaque dark ground laid there so that
// nothing drawn behind crosses a letter.
bxRectangle textGroundBox(const std::string& text, float x, float y, float margin = 3);
void drawTextGround(const bxRectangle& box, float opacity = 1);
void drawTextOnGround(const std::string& text, float x, float y); // its ground, then the text in the current colour
void reloadFonts();                          // re-create every glyph texture after the GL context was re-created
void unloadFonts();                          // delete every font and its textures; no font is current afterwards

void drawBitmapText(const std::string& text, float x, float y); // built-in 8x14 font in the raster colour, no textures
const unsigned char* bitmapGlyphRows(int c); // the 14 rows (bottom first) of the built-in glyph for code 32..127, else null
