// The best times in the menus: each world's best beside its choice in the
// main menu, and the run's times against the best on the closing screen.
// The menus place them; these functions only draw where they are told.
#pragma once
#include <string>
#include <vector>

#include "bx_types.h"
#include "run_timer.h"

namespace morlin {

// One line of the closing screen's table.
struct RunTimeLine {
    std::string name;   // the level's tag, or "total"
    std::string time;   // this run's
    std::string best;   // the best kept now, "" when none is
    bool newBest = false;
};

// The finished levels of `run` in the order flown, then the total (only for
// a run that reached the end).
std::vector<RunTimeLine> runTimeLines(const RunTimer& run);
// The table on a dark card with its top edge at `top`, centred on
// `centreX`; new bests stand out in gold and are marked.
void drawRunTimes(const std::vector<RunTimeLine>& lines, float centreX, float top);

// Reads the kept times for the main menu (when it is entered).
void loadMenuBestTimes();
// "best M:SS.cc" after each world's choice whose best is kept; `choices` are
// the boxes of the choices' texts, in the order of the menu's starts.
void drawMenuBestTimes(const std::vector<bxRectangle>& choices);

} // namespace morlin
