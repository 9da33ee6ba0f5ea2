// The card of editor keys: the drawing tools shared by both editors on the
// left, the level editor, the modeler and the world files on the right.
#include <vector>

#include "glow_canvas.h"
#include "pictures.h"
#include "stroke_font.h"

namespace {

// One line of the card: a heading when keys is empty and text is set.
struct CardLine {
  const char* keys;
  const char* text;
};

const std::vector<CardLine> kDrawingLines = {
    {"", "DRAWING - BOTH EDITORS"},
    {"Q+DRAG", "DRAW A WALL"},
    {"SHIFT+Q CLICK", "CHAIN WALLS"},
    {"CTRL+Q DRAG", "FREEHAND"},
    {"SHIFT+C DRAG", "CIRCLE (GRID=SIDES)"},
    {"CTRL+B DRAG", "HATCH LINES"},
    {"W E R T", "LINE TYPE"},
    {"8 9 0 -", "R G B A: MOVE MOUSE"},
    {"P / SHIFT+P", "PAINT / PICK COLOUR"},
    {"SHIFT+R", "RAINBOW"},
    {"BACKSPACE", "BACKGROUND COLOUR"},
    {"S DRAG", "SELECT, SHIFT: ADD"},
    {"V+DRAG", "MOVE ENDS/SELECTION"},
    {"SHIFT+V DRAG", "MOVE EVERYTHING"},
    {"ENTER", "DUPLICATE SELECTION"},
    {"SHIFT+D", "SPLIT WALL"},
    {"CTRL+R", "ROUGHEN WALL"},
    {"CTRL+V CTRL+H", "MIRROR UP/DOWN, L/R"},
    {"SHIFT+B DRAG", "ROTATE ALL"},
    {"SHIFT+N DRAG", "SCALE ALL"},
    {"SHIFT+G  { }", "GRID, GRID SIZE"},
    {"SHIFT+L", "SNAP TO ENDS"},
    {"M CLICK", "GUIDE POINT"},
    {"DEL", "DELETE AT POINTER"},
    {"RIGHT DRAG", "PAN   HOME: RESET"},
    {"1", "SHOW/HIDE INFO"},
    {"ALT+G", "THIS CARD, L: MOVE"},
};

const std::vector<CardLine> kEditorLines = {
    {"", "LEVEL EDITOR"},
    {"A CLICK", "PLACE ACTOR"},
    {"CTRL+A DRAG", "PLACE TURNED ACTOR"},
    {"C DRAG", "EVENT ZONE"},
    {"SHIFT+T DRAG", "TELEPORT ZONE"},
    {"CTRL+C CLICK", "EDIT ZONE CODE"},
    {"X / SHIFT+X", "RECEIVER / NEXT NO."},
    {"G DRAG", "LIGHT"},
    {"PERIOD CLICK", "GRAVITY POINT"},
    {"N / SHIFT+H", "NEW NOTE / EDIT NOTE"},
    {"[  ]", "LEVEL AREA CORNERS"},
    {"2  3", "GRAVITY  FRICTION"},
    {"CTRL+P CLICK", "START POSITION"},
    {"< >  MIDDLE", "LEVEL, LIST OF LEVELS"},
    {"CTRL+N  F12", "NEW  DELETE LEVEL"},
    {"6", "RENAME   F1: MODELER"},
    {"", "MODELER"},
    {"*  &  |", "NEW  COPY  DEL FRAME"},
    {"LEFT RIGHT", "PREVIOUS/NEXT FRAME"},
    {"SPACE", "PLAY ANIMATION"},
    {"F3  F4", "LEVEL  ONION SKIN"},
    {"CTRL+C  6", "CODE  RENAME"},
    {"F1  F2", "PLAY  LEVEL EDITOR"},
    {"", "WORLD FILES"},
    {"CTRL+S", "SAVE"},
    {"CTRL+L", "RELOAD FROM DISK"},
    {"ALT+S", "EXPORT YAML FILES"},
};

constexpr float kUnit = 1.35f;       // pixels per glyph unit of the key lines
constexpr float kLineHeight = 15.5f; // pixels from one line to the next
constexpr float kKeyColumn = 116.0f; // pixels from the keys to their meaning

// Draws one column of card lines from its top-left corner.
void drawColumn(GlowCanvas& canvas, const std::vector<CardLine>& lines, Vec2f topLeft) {
  const StrokeStyle heading{{1.0f, 0.7f, 0.25f}, 1.3f, 5.0f, 0.3f};
  const StrokeStyle keys{{0.3f, 0.95f, 1.0f}, 1.05f, 3.0f, 0.22f};
  const StrokeStyle text{{0.85f, 0.85f, 0.9f}, 1.0f, 2.5f, 0.15f};
  float y = topLeft.y;
  for (const CardLine& line : lines) {
    if (line.keys[0] == '\0') {
      if (y > topLeft.y) y += 6;
      drawText(canvas, line.text, {topLeft.x, y}, kUnit * 1.15f, heading);
      y += kLineHeight + 4;
      continue;
    }
    drawText(canvas, line.keys, {topLeft.x, y}, kUnit, keys);
    drawText(canvas, line.text, {topLeft.x + kKeyColumn, y}, kUnit, text);
    y += kLineHeight;
  }
}

}  // namespace

RgbaImage makeGuideCard() {
  const int width = 640, height = 480;
  GlowCanvas canvas(width, height);
  const StrokeStyle frame{{0.25f, 0.55f, 1.0f}, 1.6f, 6.0f, 0.35f};
  canvas.addPolyline({{12, 6}, {628, 6}, {634, 12}, {634, 468}, {628, 474}, {12, 474},
                      {6, 468}, {6, 12}, {12, 6}},
                     frame);
  canvas.addSegment({320, 20}, {320, 462}, {{0.15f, 0.3f, 0.6f}, 1.0f, 3.0f, 0.2f});
  drawColumn(canvas, kDrawingLines, {20, 16});
  drawColumn(canvas, kEditorLines, {334, 16});
  RgbaImage image = canvas.toOpaque(std::vector<Rgb>(size_t(width) * height, Rgb{0.02f, 0.03f, 0.08f}));
  // A see-through card: the level stays visible behind it.
  for (size_t i = 0; i < size_t(width) * height; ++i) image.pixels[i * 4 + 3] = 225;
  return image;
}
