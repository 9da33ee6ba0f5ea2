// Glyph table of the stroke font. Each glyph is written as polylines
// separated by '|', each a list of "x,y" points separated by spaces.
#include "stroke_font.h"

#include <cctype>
#include <map>
#include <sstream>

namespace {

// The stroke description of every character the font draws.
const std::map<char, const char*>& glyphTable() {
  // Built once, on the first call. Some points leave the 4 by 6 grid on purpose, such as the tail
  // of ',' at y 7 or '|' from -0.5 to 6.5. There are no lower-case keys and no space key, so
  // glyphStrokes upper-cases its character and gives nothing for a space.
  static const std::map<char, const char*> table = {
      {'A', "0,6 0,2 2,0 4,2 4,6|0,4 4,4"},
      {'B', "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3"},
      {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
      {'D', "0,0 0,6 2,6 4,4 4,2 2,0 0,0"},
      {'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
      {'F', "4,0 0,0 0,6|0,3 3,3"},
      {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3"},
      {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
      {'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
      {'J', "4,0 4,5 3,6 1,6 0,5"},
      {'K', "0,0 0,6|4,0 0,4|1.3,2.7 4,6"},
      {'L', "0,0 0,6 4,6"},
      {'M', "0,6 0,0 2,3 4,0 4,6"},
      {'N', "0,6 0,0 4,6 4,0"},
      {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
      {'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
      {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6.2"},
      {'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
      {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
      {'T', "0,0 4,0|2,0 2,6"},
      {'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
      {'V', "0,0 2,6 4,0"},
      {'W', "0,0 1,6 2,3 3,6 4,0"},
      {'X', "0,0 4,6|4,0 0,6"},
      {'Y', "0,0 2,3 4,0|2,3 2,6"},
      {'Z', "0,0 4,0 0,6 4,6"},
      {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.3,1.2 0.7,4.8"},
      {'1', "1,1 2,0 2,6|1,6 3,6"},
      {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
      {'3', "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1.5,3 3,3"},
      {'4', "3,6 3,0 0,4 4,4"},
      {'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6"},
      {'6', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
      {'7', "0,0 4,0 1,6"},
      {'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
      {'9', "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2 1,3 4,3"},
      {'.', "1.8,5.6 2.2,6"},
      {',', "2.2,5.4 1.4,7"},
      {':', "1.8,1.6 2.2,2|1.8,4.6 2.2,5"},
      {';', "1.8,1.6 2.2,2|2.2,4.6 1.4,6.5"},
      {'!', "2,0 2,4|1.8,5.6 2.2,6"},
      {'?', "0,1 1,0 3,0 4,1 4,2 2,3.5 2,4.2|1.8,5.6 2.2,6"},
      {'-', "1,3 3,3"},
      {'+', "0,3 4,3|2,1 2,5"},
      {'=', "0,2 4,2|0,4 4,4"},
      {'/', "4,0 0,6"},
      {'\\', "0,0 4,6"},
      {'(', "2.5,0 1.5,1.5 1.5,4.5 2.5,6"},
      {')', "1.5,0 2.5,1.5 2.5,4.5 1.5,6"},
      {'[', "3,0 1,0 1,6 3,6"},
      {']', "1,0 3,0 3,6 1,6"},
      {'{', "3,0 2,0 1.5,0.5 1.5,2.5 0.8,3 1.5,3.5 1.5,5.5 2,6 3,6"},
      {'}', "1,0 2,0 2.5,0.5 2.5,2.5 3.2,3 2.5,3.5 2.5,5.5 2,6 1,6"},
      {'<', "4,0.5 0,3 4,5.5"},
      {'>', "0,0.5 4,3 0,5.5"},
      {'*', "2,1 2,5|0.3,2 3.7,4|3.7,2 0.3,4"},
      {'|', "2,-0.5 2,6.5"},
      {'_', "0,6.5 4,6.5"},
      {'\'', "2,0 2,1.5"},
      {'"', "1,0 1,1.5|3,0 3,1.5"},
      {'#', "1.3,0.5 1,5.5|3,0.5 2.7,5.5|0,2 4,2|0,4 4,4"},
      {'$', "4,1 3,0.5 1,0.5 0,1.5 1,3 3,3 4,4.5 3,5.5 1,5.5 0,5|2,-0.5 2,6.5"},
      {'%', "4,0 0,6|0.4,0.4 1.4,0.4 1.4,1.6 0.4,1.6 0.4,0.4|2.6,4.4 3.6,4.4 3.6,5.6 2.6,5.6 2.6,4.4"},
      {'&', "4,6 1,2 1,1 2,0 3,1 3,2 0,4 0,5 1,6 2,6 4,3.5"},
      {'@', "3,4 3,2 1.5,2 1.5,4 3,4 4,3 4,1 3,0 1,0 0,1 0,5 1,6 4,6"},
      {'^', "0.5,2 2,0 3.5,2"},
  };
  return table;
}

// Parses one glyph description into polylines.
std::vector<Polyline> parseGlyph(const char* description) {
  // Starts with one empty polyline so the first points have somewhere to go; each '|' opens a new
  // one. For "0,6 0,2|0,4 4,4" the tokens are "0,6", "0,2|0,4" and "4,4": "0,2" ends the first
  // polyline, "0,4" starts the second, and "4,4" joins it, giving two strokes.
  std::vector<Polyline> strokes(1);
  std::istringstream in(description);
  std::string token;
  while (in >> token) {
    size_t start = 0;
    // The `<=` lets a trailing '|' give an empty piece; a piece with no comma adds no point but
    // still ends a polyline when a bar follows it.
    while (start <= token.size()) {
      const size_t bar = token.find('|', start);
      const std::string point = token.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      const size_t comma = point.find(',');
      if (comma != std::string::npos) {
        // std::stof throws on a coordinate that is not a number, so every table string must hold
        // only numeric pairs.
        strokes.back().push_back({std::stof(point.substr(0, comma)), std::stof(point.substr(comma + 1))});
      }
      if (bar == std::string::npos) break;
      strokes.emplace_back();
      start = bar + 1;
    }
  }
  return strokes;
}

}  // namespace

std::vector<Polyline> glyphStrokes(char c) {
  const auto& table = glyphTable();
  // Cast to unsigned char first, since std::toupper is undefined for negative values other than
  // EOF.
  const auto found = table.find(char(std::toupper(static_cast<unsigned char>(c))));
  if (found == table.end()) return {};
  return parseGlyph(found->second);
}

std::vector<Polyline> textStrokes(const std::string& text, Vec2f origin, float unit) {
  std::vector<Polyline> all;
  float penX = origin.x;
  for (char c : text) {
    // Each stroke is taken by value so it can be moved to the page without changing the parsed
    // glyph.
    for (Polyline stroke : glyphStrokes(c)) {
      // With origin (10, 20) and unit 2, the second character has penX 22, so its glyph point (4,
      // 6) lands at (30, 32).
      for (Vec2f& p : stroke) p = {penX + p.x * unit, origin.y + p.y * unit};
      all.push_back(stroke);
    }
    // The pen moves on for every character, so a space or an unknown character leaves a gap of one
    // advance.
    penX += kStrokeAdvance * unit;
  }
  return all;
}

float textWidth(const std::string& text, float unit) {
  if (text.empty()) return 0;
  // Counts the 2-unit gap after the last glyph out, because that glyph is only 4 units wide: "AB"
  // at unit 3 is (12 - 2) * 3 = 30 pixels, from A's left edge to B's right edge at 10 units.
  return (kStrokeAdvance * float(text.size()) - 2.0f) * unit;
}

void drawText(GlowCanvas& canvas, const std::string& text, Vec2f origin, float unit,
              const StrokeStyle& style) {
  for (const Polyline& stroke : textStrokes(text, origin, unit)) canvas.addPolyline(stroke, style);
}

void drawTextCentred(GlowCanvas& canvas, const std::string& text, float centreX, float top,
                     float unit, const StrokeStyle& style) {
  // Shifts the start left by half the width from textWidth, so the glyph ink, not the trailing
  // gap, is centred.
  drawText(canvas, text, {centreX - textWidth(text, unit) / 2, top}, unit, style);
}
