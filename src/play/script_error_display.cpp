/*
 * Gives the latest script error an opacity that holds full and then fades linearly, wraps its
 * origin and the first line of its message to the window width, and draws both on a dark band near
 * the bottom left.
 */
#include "script_error_display.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_shell.h"

float scriptErrorOpacity(const ScriptErrorLine& error, uint32_t now) {
    // A reportedAt of 0 means no error was reported.
    if (error.reportedAt == 0)
        return 0;
    const uint32_t age = now - error.reportedAt;
    if (age >= kScriptErrorShownMs)
        return 0;
    const uint32_t fadeStart = kScriptErrorShownMs - kScriptErrorFadeMs;
    if (age <= fadeStart)
        return 1;
    // With 6000 ms shown and 2000 ms fading, the fade starts at 4000; at age 5000 the opacity is
    // (6000 - 5000) / 2000 = 0.5.
    return static_cast<float>(kScriptErrorShownMs - age) / static_cast<float>(kScriptErrorFadeMs);
}

// Breaks one line of text into pieces no wider than `width`: at the last
// blank that fits, else (a long word, a path) just before the first letter
// that does not.
static void wrapLine(const std::string& text, float width, std::vector<std::string>& lines) {
    std::string rest = text;
    while (!rest.empty() && static_cast<float>(textWidth(rest)) > width) {
        // Starting at 1 keeps at least one letter per piece, even one wider than `width`, so the
        // loop always moves on.
        size_t fits = 1;
        while (fits < rest.size() && static_cast<float>(textWidth(rest.substr(0, fits + 1))) <= width)
            fits++;
        const size_t blank = rest.rfind(' ', fits);
        // A blank at position 0 would make an empty piece, so the cut falls back to `fits` then.
        const size_t cut = blank != std::string::npos && blank > 0 ? blank : fits;
        lines.push_back(rest.substr(0, cut));
        // Blanks at the cut are dropped; a rest of blanks only ends the loop.
        const size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? "" : rest.substr(next);
    }
    // Every call adds at least one line, so count below is at least 2 and count - 1 cannot wrap.
    if (!rest.empty() || lines.empty())
        lines.push_back(rest);
}

ScriptErrorText scriptErrorText(const ScriptErrorLine& error, float width) {
    ScriptErrorText text;
    wrapLine("script error: " + error.origin, width, text.origin);
    wrapLine(error.message.substr(0, error.message.find('\n')), width, text.message);
    return text;
}

void drawScriptError(const ScriptErrorLine& error, uint32_t now) {
    const float opacity = scriptErrorOpacity(error, now);
    if (opacity <= 0)
        return;
    const ScriptErrorText text = scriptErrorText(error, static_cast<float>(windowWidth()) - 30);
    const float lineStep = 16;
    const float bottom = static_cast<float>(windowHeight() - 44);
    const size_t count = text.origin.size() + text.message.size();
    // The first line's y, so the last line lands on `bottom`.
    const float top = bottom - lineStep * static_cast<float>(count - 1);
    // On a dark band, like the world's notice below it, so that no wall
    // drawn behind hides a letter.
    int width = 0;
    for (const std::vector<std::string>* part : {&text.origin, &text.message})
        for (const std::string& line : *part)
            width = std::max(width, textWidth(line));
    drawTextGround(bxRectangle(6, top - 12, static_cast<float>(width + 8), lineStep * static_cast<float>(count) + 4), opacity);
    float y = top;
    setColorRGBA(255, 90, 60, 255 * opacity);
    for (const std::string& line : text.origin) {
        drawText(line, 10, y);
        y += lineStep;
    }
    setColorRGBA(255, 220, 200, 255 * opacity);
    for (const std::string& line : text.message) {
        drawText(line, 10, y);
        y += lineStep;
    }
}
