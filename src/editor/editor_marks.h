// Small marks the level editor and the level selecter draw over a level:
// crosses, outlines and the receivers' X with their numbers. They draw in
// the current transformation and, except where said, the current colour.
#pragma once
#include "bx_types.h"

namespace morlin {

class Receiver;

void drawPlusCross(float x, float y, float half);      // a horizontal and a vertical line
void drawDiagonalCross(float x, float y, float half);  // an X of two diagonal lines
void drawOutlineRect(float x, float y, float w, float h); // outlined whatever the fill mode
// A white X of half-size 5 with a flickering alpha and, if asked, the
// receiver's number beside it in teal.
void drawReceiverMark(const Receiver& receiver, bool withNumber);

} // namespace morlin
