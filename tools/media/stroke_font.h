// A small vector font of straight strokes, in the spirit of the game's
// line-drawn pictures. Letters are capitals (lower case is drawn as upper
// case); glyphs live on a grid 4 units wide and 6 units tall, y downwards.
#pragma once
#include <string>
#include <vector>

#include "glow_canvas.h"

using Polyline = std::vector<Vec2f>;

// Units from one letter's left edge to the next one's.
constexpr float kStrokeAdvance = 6.0f;

// The strokes of one character in glyph units; empty for space and for
// characters the font does not have.
std::vector<Polyline> glyphStrokes(char c);

// The strokes of a line of text with its top-left corner at origin and
// `unit` pixels per glyph unit.
std::vector<Polyline> textStrokes(const std::string& text, Vec2f origin, float unit);

// Width in pixels of a line of text at `unit` pixels per glyph unit.
float textWidth(const std::string& text, float unit);

// Draws a line of text onto the canvas.
void drawText(GlowCanvas& canvas, const std::string& text, Vec2f origin, float unit,
              const StrokeStyle& style);

// Draws a line of text centred horizontally on centreX.
void drawTextCentred(GlowCanvas& canvas, const std::string& text, float centreX, float top,
                     float unit, const StrokeStyle& style);
