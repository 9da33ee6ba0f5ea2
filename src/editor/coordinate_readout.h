// The editors' coordinate lines: where the pointer is in the edited level's
// world (level editor) or the model's frame (modeler), where it snaps to, the
// drag being made with the left button and the selected walls' extent, so an
// author can place things at the numbers a plan or the handbook gives.
#pragma once
#include <string>
#include <vector>

#include "toolbox.h"

namespace morlin {

// "12", "-3.5": a coordinate as an author would write it.
std::string coordinateText(float value);
// "12, -3.5"
std::string pointText(const Vec2& point);

// The lines for `toolbox` editing `walls` this frame; `space` names the
// coordinates ("world" or "frame").
std::vector<std::string> coordinateLines(const Toolbox& toolbox, const std::vector<Wall>& walls,
                                         const std::string& space);

// Draws lines upwards from the bottom-left corner, above the editor's title.
void drawCoordinateLines(const std::vector<std::string>& lines);

} // namespace morlin
