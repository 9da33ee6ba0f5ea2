// The latest script error in the game window, for level authors: lines at the
// bottom left, origin then message, that stay for a few seconds and fade.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script_error_reporter.h"

// How long a reported error stays, its last part fading, in milliseconds.
constexpr uint32_t kScriptErrorShownMs = 6000;
constexpr uint32_t kScriptErrorFadeMs = 2000;

// The error's opacity (0..1) at tick count `now`: 0 when none was reported
// or it has faded.
float scriptErrorOpacity(const ScriptErrorLine& error, uint32_t now);

// The error's lines as the window shows them: its origin, then the first line
// of its message, each wrapped to `width` pixels of the current font.
struct ScriptErrorText {
    std::vector<std::string> origin;
    std::vector<std::string> message;
};
ScriptErrorText scriptErrorText(const ScriptErrorLine& error, float width);

// Draws the error as it stands at `now`, in window coordinates; nothing once
// it has faded. A message of several lines shows its first, wrapped to the
// window's width.
void drawScriptError(const ScriptErrorLine& error, uint32_t now);
