// Drawing pieces of the world renderer that stand on their own: the
// full-window veil, the background tiles, the lights and the flight
// instruments. The play state's draw() puts them together; the pause menu
// uses the veil too.
#pragma once
#include <functional>

#include "bx_types.h"
#include "level.h"
#include "model.h"
#include "veil_cover.h"

// One quad over the whole window in `color` (alpha included), whatever the
// current transformation and projection: both are set for window pixels and
// restored afterwards. Like the veil, it is sent as a batch of its own, the
// work before and after it finished.
void drawWindowQuad(const Color& color);

// The veil over the cells `cover` marks, in `color` (alpha included), as the
// whole-window quad would draw it there; nothing when nothing is marked.
void drawVeil(const Color& color, const VeilCover& cover);

// Calls `visit` with the top-left corner of every background cell, in window
// pixels: cells of cellWidth x cellHeight from one cell above the window's
// top-left corner, enough to cover the window. None when a size is 0.
void forEachBackgroundCell(int cellWidth, int cellHeight, const std::function<void(float x, float y)>& visit);

// Tiles `model`'s current frame over the window in screen space, in cells of
// cellWidth x cellHeight, starting one cell above and left of the window's
// top-left corner. A missing model or a cell size of 0 tiles nothing.
void tileBackground(morlin::Model* model, int cellWidth, int cellHeight);

// The lights pass: the "light" picture, scaled to
// each light's luminance, in its colour, at the level's lights and at the
// lights of every actor's displayed frame (moved with the actor, not turned).
// Selects "light" only when there is a light to draw.
void drawLevelLights(morlin::Level& level);

// The flight instruments centred on the current origin: the velocity cross in
// its box, the spin mark, the fuel ring (green for fuel beyond 5) and the dial.
void drawInstruments(const Vec2& velocity, float spin, float fuel);

// Radial ticks from radius 35 in to 25, clockwise from straight up, one every
// 0.02 radian while fewer than `turns` radians are covered; nothing when
// `turns` is 0 or less.
void drawFuelRing(float turns);
