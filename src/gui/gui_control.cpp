/*
 * Gives controls a default 50 by 50 box at the origin and tests points strictly inside it, so
 * edges never count.
 */
#include "gui_control.h"

GUI_Control::GUI_Control() : position(0, 0), size(50, 50), color(100, 255, 255, 255), color2(100, 255, 255, 255) {}

bool GUI_Control::contains(float x, float y) { return strictlyInside(bxRectangle(position.x, position.y, size.x, size.y), x, y); }

bool strictlyInside(const bxRectangle& box, float x, float y) {
    return box.x < x && x < box.x + box.w && box.y < y && y < box.y + box.h;
}
