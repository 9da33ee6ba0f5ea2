#include "editor_marks.h"

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "bx_text.h"
#include "event_zone.h"

namespace morlin {

// A plus sign centred on (x, y).
void drawPlusCross(float x, float y, float half) {
    drawLine(x - half, y, x + half, y);
    drawLine(x, y - half, x, y + half);
}

// An X centred on (x, y).
void drawDiagonalCross(float x, float y, float half) {
    drawLine(x - half, y - half, x + half, y + half);
    drawLine(x - half, y + half, x + half, y - half);
}

// The rectangle's outline; the caller's fill mode is kept.
void drawOutlineRect(float x, float y, float w, float h) {
    const bool filled = fillMode();
    setFillMode(false);
    drawRect(x, y, w, h);
    setFillMode(filled);
}

// The receiver's X and, optionally, its number.
void drawReceiverMark(const Receiver& receiver, bool withNumber) {
    const float x = receiver.pos.x, y = receiver.pos.y;
    setColorRGBA(255, 255, 255, static_cast<float>(randomInt(200, 250)));
    drawDiagonalCross(x, y, 5);
    setColorRGBA(0, 155, 149, 255);
    if (withNumber)
        drawText(intToString(receiver.tag), x + 10, y + 4);
}

} // namespace morlin
