/*
 * Places the 640 x 480 menu layout at the window's centre and measures the box round a group of
 * rectangles, for cards behind text.
 */
#include "menu_layout.h"

#include <algorithm>

#include "bx_shell.h"

Vec2 menuOrigin() {
    const float x = (static_cast<float>(windowWidth()) - MENU_LAYOUT_WIDTH) / 2;
    const float y = (static_cast<float>(windowHeight()) - MENU_LAYOUT_HEIGHT) / 2;
    // Clamped, then cut to whole pixels: an 801 x 600 window gives (80, 60), and a 500-wide one
    // gives x 0, not -70.
    return Vec2(static_cast<float>(static_cast<int>(std::max(0.0f, x))), static_cast<float>(static_cast<int>(std::max(0.0f, y))));
}

bxRectangle boundingBox(const std::vector<bxRectangle>& boxes, float margin) {
    if (boxes.empty())
        return bxRectangle(0, 0, 0, 0);
    // Seeded from the first box, not from zero, so the result need not reach the window's corner.
    float left = boxes[0].x, top = boxes[0].y, right = left + boxes[0].w, bottom = top + boxes[0].h;
    for (const bxRectangle& box : boxes) {
        left = std::min(left, box.x);
        top = std::min(top, box.y);
        right = std::max(right, box.x + box.w);
        bottom = std::max(bottom, box.y + box.h);
    }
    return bxRectangle(left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin);
}
