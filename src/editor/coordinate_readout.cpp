/*
 * Builds and draws the text lines the editors show for the pointer, its snap target, a drag with
 * the left button and the box around the selected walls. coordinateLines reads the toolbox's
 * pointer and anchor and the shared selection, formatting every number through coordinateText, and
 * drawCoordinateLines stacks the lines from the bottom of the window. The lines are built afresh
 * from the current state on each call.
 */
#include "coordinate_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_input.h"
#include "bx_shell.h"

namespace morlin {

// Values are rounded to tenths and whole results lose the decimal: 12.04 gives "12", -3.46 gives
// "-3.5".
std::string coordinateText(float value) {
    const float tenths = std::round(value * 10) / 10;
    char text[32];
    if (tenths == std::round(tenths))
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(tenths));
    else
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(tenths));
    // Values just below zero, such as -0.04, round to -0 and are shown as "0".
    return std::string(text) == "-0" ? "0" : text;
}

std::string pointText(const Vec2& point) { return coordinateText(point.x) + ", " + coordinateText(point.y); }

// "from 10, 20 to 110, 70 (100 x 50)"
static std::string spanText(const Vec2& from, const Vec2& to) {
    return "from " + pointText(from) + " to " + pointText(to) + " (" + coordinateText(std::fabs(to.x - from.x)) +
           " x " + coordinateText(std::fabs(to.y - from.y)) + ")";
}

std::vector<std::string> coordinateLines(const Toolbox& toolbox, const std::vector<Wall>& walls,
                                         const std::string& space) {
    std::vector<std::string> lines;
    const Vec2 pointer = toolbox.pointerWorld();
    Vec2 snapped = pointer;
    std::string line = "pointer in " + space + ": " + pointText(pointer);
    // The snap part appears only when snap succeeds and the target differs at the shown precision,
    // so a shift below a tenth is not reported.
    if (toolbox.snap(pointer, snapped, &walls) && pointText(snapped) != pointText(pointer))
        line += "  snaps to " + pointText(snapped);
    lines.push_back(line);
    // The drag is measured from the toolbox's anchor to the pointer.
    if (mouseLeftHeld())
        lines.push_back("drag " + spanText(toolbox.anchor, pointer));
    const std::vector<size_t>& selected = Toolbox::settings.selection.positions();
    if (!selected.empty()) {
        // The extreme starting corners let the first wall set both corners; selected positions
        // past the wall list are skipped, and with none left no line is added.
        Vec2 low(1e30f, 1e30f), high(-1e30f, -1e30f);
        size_t count = 0;
        for (size_t position : selected) {
            if (position >= walls.size())
                continue;
            const Wall& wall = walls[position];
            // Both ends of each wall, (x, y) and (z, w), widen the box.
            low = Vec2(std::min({low.x, wall.x, wall.z}), std::min({low.y, wall.y, wall.w}));
            high = Vec2(std::max({high.x, wall.x, wall.z}), std::max({high.y, wall.y, wall.w}));
            count++;
        }
        if (count > 0)
            lines.push_back("selected " + std::to_string(count) + (count == 1 ? " wall " : " walls ") +
                            spanText(low, high));
    }
    return lines;
}

void drawCoordinateLines(const std::vector<std::string>& lines) {
    // The last line sits 20 pixels above the bottom and each earlier one 14 higher: with three
    // lines at bottom-28, bottom-14 and bottom.
    const float bottom = static_cast<float>(windowHeight()) - 20;
    setColorRGBA(230, 230, 160, 255);
    for (size_t i = 0; i < lines.size(); i++)
        drawText(lines[i], 5, bottom - 14 * static_cast<float>(lines.size() - 1 - i));
}

} // namespace morlin
