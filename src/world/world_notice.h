// One line for the player about the world's files: what the last load skipped
// and where it was kept, or why the last save failed. Standard error gets the
// details; this line is what someone who never looks at a terminal sees. The
// main menu and the editors draw it until the next complete load clears it.
#pragma once
#include <string>

#include "world_report.h"

namespace morlin {

const std::string& worldNotice();            // empty when there is nothing to say
void setWorldNotice(const std::string& text);
void clearWorldNotice();
// How the game shows what a load or save reported: each problem a line on
// standard error, and the report's notice, when it has one, as the line.
void showWorldReport(const WorldReport& report);
// At the window's bottom left, when there is a notice, cut short of
// `rightMargin` pixels from the right edge (where the editors' toolbox sits).
void drawWorldNotice(float rightMargin = 0);

} // namespace morlin
