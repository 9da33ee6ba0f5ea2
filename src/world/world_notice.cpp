#include "world_notice.h"

#include <cstdio>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"

namespace morlin {

// Made on first use: a world may load while other files' statics are still
// being constructed (the benchmarks register one per shipped level then).
static std::string& notice() {
    static std::string text;
    return text;
}

const std::string& worldNotice() { return notice(); }

void setWorldNotice(const std::string& text) { notice() = text; }

void clearWorldNotice() { notice().clear(); }

void showWorldReport(const WorldReport& report) {
    std::fputs(problemLines(report.problems).c_str(), stderr);
    if (report.notice)
        setWorldNotice(*report.notice);
}

void drawWorldNotice(float rightMargin) {
    if (notice().empty())
        return;
    const std::string shown = textCutToWidth(notice(), static_cast<float>(windowWidth()) - rightMargin - 10);
    // On a dark band, so that the level drawn behind never hides a letter.
    const float y = static_cast<float>(windowHeight() - 22);
    drawTextGround(bxRectangle(6, y - 12, static_cast<float>(textWidth(shown) + 8), 16));
    setColor(255, 200, 0);
    drawText(shown, 10, y);
}

} // namespace morlin
