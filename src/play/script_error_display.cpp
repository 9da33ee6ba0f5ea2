#include "script_error_display.h"

#include <algorithm>
#include <string>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_shell.h"

float scriptErrorOpacity(const ScriptErrorLine& error, uint32_t now) {
    if (error.reportedAt == 0)
        return 0;
    const uint32_t age = now - error.reportedAt;
    if (age >= kScriptErrorShownMs)
        return 0;
    const uint32_t fadeStart = kScriptErrorShownMs - kScriptErrorFadeMs;
    if (age <= fadeStart)
        return 1;
    return static_cast<float>(kScriptErrorShownMs - age) / static_cast<float>(kScriptErrorFadeMs);
}

void drawScriptError(const ScriptErrorLine& error, uint32_t now) {
    const float opacity = scriptErrorOpacity(error, now);
    if (opacity <= 0)
        return;
    const float room = static_cast<float>(windowWidth()) - 30;
    const std::string origin = textCutToWidth("script error: " + error.origin, room);
    const std::string message = textCutToWidth(error.message.substr(0, error.message.find('\n')), room);
    const float bottom = static_cast<float>(windowHeight() - 44);
    // On a dark band, like the world's notice below it, so that no wall
    // drawn behind hides a letter.
    const int width = std::max(textWidth(origin), textWidth(message));
    drawTextGround(bxRectangle(6, bottom - 28, static_cast<float>(width + 8), 32), opacity);
    setColorRGBA(255, 90, 60, 255 * opacity);
    drawText(origin, 10, bottom - 16);
    setColorRGBA(255, 220, 200, 255 * opacity);
    drawText(message, 10, bottom);
}
