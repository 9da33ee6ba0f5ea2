#include "world_notice.h"

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_shell.h"

namespace morlin {

static std::string notice;

const std::string& worldNotice() { return notice; }

void setWorldNotice(const std::string& text) { notice = text; }

void clearWorldNotice() { notice.clear(); }

void drawWorldNotice() {
    if (notice.empty())
        return;
    // Cut short of the window's right edge, where the editors' toolbox sits.
    std::string shown = notice;
    const float room = static_cast<float>(windowWidth() - 150);
    while (shown.size() > 3 && textWidth(shown) > room)
        shown.erase(shown.size() - 4).append("...");
    setColor(255, 200, 0);
    drawText(shown, 10, static_cast<float>(windowHeight() - 22));
}

} // namespace morlin
