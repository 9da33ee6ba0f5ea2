// The game's icon for the desktop's hicolor icon theme.
#pragma once
#include <string>

// The icon as SVG: the ship's strokes over a dark square, with a blur for glow.
std::string iconSvg();

// Writes FOLDER/hicolor/NxN/apps/orva.png at the theme's usual sizes and
// FOLDER/hicolor/scalable/apps/orva.svg; false, after a line on standard
// error, when a file could not be written.
bool writeDesktopIcons(const std::string& folder);
