// The editors' key cards: the level editor's and the modeler's own keys, and
// the switching and saving keys both share, shown over the editor on Alt+K
// (the toolbox guide picture, Alt+G, lists the drawing keys).
#pragma once
#include <string>
#include <vector>

namespace morlin {

const std::vector<std::string>& levelEditorKeyCard();
const std::vector<std::string>& modelerKeyCard();

// The lines on a dark card at the window's right edge.
void drawKeyCard(const std::vector<std::string>& lines);

} // namespace morlin
