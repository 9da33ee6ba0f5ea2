/*
 * Builds and draws the best-times tables of the menus. runTimeLines turns a RunTimer into
 * RunTimeLine rows, with each finished level and the total set beside the kept best, and
 * drawRunTimes lays those rows out as three columns on a dark card. For the main menu,
 * loadMenuBestTimes fills menuTimes, and drawMenuBestTimes reads it on each frame, so the load
 * must come before the first draw. All measures use the current font, and with no font every line
 * step is 0.
 */
#include "best_times_display.h"

#include <algorithm>

#include "bx_draw.h"
#include "bx_font.h"
#include "required_content.h"

namespace morlin {

namespace {

// The kept times as the main menu last read them.
BestTimes menuTimes;

// Pixels between the table's columns, and after a choice's text.
const float COLUMN_GAP = 18;

// Appended to the best column's text, and counted in that column's width so the mark always fits.
const char* const NEW_BEST_MARK = "  new best!";

float lineStep() { return currentFont() ? currentFont()->lineHeight : 0; }

// The world's best is used when given, else the level's; with neither, best is -1 and the best
// column stays empty.
RunTimeLine lineOf(const std::string& name, int32_t steps, const WorldTime* bestWorld, const LevelTime* bestLevel,
                   bool newBest) {
    RunTimeLine line;
    line.name = name;
    line.time = formatRunTime(steps);
    const int32_t best = bestWorld ? bestWorld->steps : bestLevel ? bestLevel->steps : -1;
    line.best = best < 0 ? "" : "best " + formatRunTime(best);
    line.newBest = newBest;
    return line;
}

} // namespace

std::vector<RunTimeLine> runTimeLines(const RunTimer& run) {
    std::vector<RunTimeLine> lines;
    for (const RunLevel& level : run.levels)
        if (level.finished)
            lines.push_back(lineOf(level.time.level, level.time.steps, nullptr, run.best.level(level.time.level),
                                   level.newBest));
    // The total is shown only once the run has stopped with its last level finished, so a run cut
    // short shows levels but no total.
    if (!run.running && !run.levels.empty() && run.levels.back().finished)
        lines.push_back(lineOf("total", run.totalSteps, run.best.world(run.world), nullptr, run.newWorldBest));
    return lines;
}

void drawRunTimes(const std::vector<RunTimeLine>& lines, float centreX, float top) {
    float nameWidth = 0, timeWidth = 0, bestWidth = 0;
    for (const RunTimeLine& line : lines) {
        nameWidth = std::max(nameWidth, static_cast<float>(textWidth(line.name)));
        timeWidth = std::max(timeWidth, static_cast<float>(textWidth(line.time)));
        // Each column is as wide as its widest entry; with names 40, times 50 and bests 90 pixels
        // wide, the table is 216 wide and starts 108 left of centreX.
        bestWidth = std::max(bestWidth, static_cast<float>(textWidth(line.best + (line.newBest ? NEW_BEST_MARK : ""))));
    }
    const float width = nameWidth + timeWidth + bestWidth + 2 * COLUMN_GAP;
    const float left = centreX - width / 2;
    // Widths are measured first, but an empty table draws nothing, not even the card.
    if (lines.empty())
        return;
    // On a dark card, so that the picture behind never hides a figure.
    drawTextGround(bxRectangle(left - 6, top - 2, width + 12, lineStep() * static_cast<float>(lines.size()) + 8));
    // Rows are drawn at their baselines, the first one line step below the card's top.
    float baseline = top + lineStep();
    for (const RunTimeLine& line : lines) {
        if (line.newBest)
            setColor(255, 215, 90);
        else
            setColor(190, 200, 230);
        drawText(line.name, left, baseline);
        drawText(line.time, left + nameWidth + COLUMN_GAP, baseline);
        drawText(line.best + (line.newBest ? NEW_BEST_MARK : ""), left + nameWidth + timeWidth + 2 * COLUMN_GAP,
                 baseline);
        baseline += lineStep();
    }
}

void loadMenuBestTimes() { menuTimes = loadBestTimes(); }

void drawMenuBestTimes(const std::vector<bxRectangle>& choices) {
    setColor(255, 215, 90);
    // The menu passes one more box than it has starts, for the gamepad line, so the count is cut
    // to the starts.
    const size_t count = std::min(choices.size(), sizeof MENU_STARTS / sizeof MENU_STARTS[0]);
    for (size_t i = 0; i < count; i++) {
        const WorldTime* best = menuTimes.world(MENU_STARTS[i].level);
        if (!best)
            continue;
        // The glyphs' tops level with the choice's: both start with tall letters.
        const std::string text = "best " + formatRunTime(best->steps);
        // Placed COLUMN_GAP pixels right of the choice's box.
        drawTextOnGround(text, choices[i].x + choices[i].w + COLUMN_GAP, choices[i].y + lineStep() - measureText(text).y);
    }
}

} // namespace morlin
