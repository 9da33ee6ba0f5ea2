// The run on the screen: the ghost of the best run of the level, drawn as a
// pale outline of the ship under the player's, and the clock at the top of
// the window, away from the instruments in the top-right corner.
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "orva_game.h"

namespace {

// The ghost's outline and its exhaust; translucent, so the level shows
// through.
const Color GHOST_COLOR(170, 215, 255, 110);
const Color GHOST_FLAME(255, 190, 120, 110);
// The clock's text, and the split time ahead of the best and behind it.
const Color CLOCK_COLOR(225, 230, 245, 255);
const Color AHEAD_COLOR(90, 235, 110, 255);
const Color BEHIND_COLOR(245, 80, 70, 255);
// The clock's baseline from the window's top edge.
const float CLOCK_BASELINE = 22;

void setColorOf(const Color& color) { setColorRGBA(color.r, color.g, color.b, color.a); }

} // namespace

// The ship model's first frame turned to the recorded heading, at the
// recorded place; a line behind it while it thrusted.
void OrvaGame::drawGhost() {
    const morlin::GhostSample* ghost = run.ghostNow();
    if (!ghost || !(ghost->flags & morlin::GHOST_SHOWN) || teleportPhase != 0)
        return;
    const morlin::Model* model = world.findModel(shipModelTag);
    if (!model || model->frames.empty())
        return;
    const morlin::ModelFrame& picture = model->frames.front();
    const float turn = degToRad(ghost->angle);
    const float c = std::cos(turn) * shipScale, s = std::sin(turn) * shipScale;
    std::vector<float> lines;
    lines.reserve(picture.vertices.size());
    for (size_t k = 0; k + 1 < picture.vertices.size(); k += 2) {
        const float x = picture.vertices[k], y = picture.vertices[k + 1];
        lines.push_back(ghost->x + x * c - y * s);
        lines.push_back(ghost->y + x * s + y * c);
    }
    setAlphaBlending();
    glLineWidth(1);
    setColorOf(GHOST_COLOR);
    drawLineList(lines.data(), static_cast<int>(lines.size() / 4));
    if (ghost->flags & (morlin::GHOST_THRUST | morlin::GHOST_REVERSE)) {
        const float back = (ghost->flags & morlin::GHOST_THRUST) ? -1.0f : 1.0f;
        const float dx = std::cos(turn) * back, dy = std::sin(turn) * back;
        setColorOf(GHOST_FLAME);
        drawLine(ghost->x + dx * 10, ghost->y + dy * 10, ghost->x + dx * 17, ghost->y + dy * 17);
    }
}

// The level's running time, and after a beacon with a kept split the
// difference to the best there, on a dark ground.
void OrvaGame::drawRunClock() {
    if (run.levels.empty() || !currentFont())
        return;
    const std::string time = morlin::formatRunTime(run.levelSteps());
    const std::string split = run.splitShown ? "  " + morlin::formatTimeDifference(run.splitDifference) : "";
    const float width = static_cast<float>(textWidth(time + split));
    const float left = std::floor((static_cast<float>(windowWidth()) - width) / 2);
    const float height = currentFont()->lineHeight;
    const bool filled = fillMode();
    setAlphaBlending();
    setFillMode(true);
    setColorRGBA(0, 0, 0, 150);
    drawRect(left - 6, CLOCK_BASELINE - height - 2, width + 12, height + 8);
    setFillMode(filled);
    setColorOf(CLOCK_COLOR);
    drawText(time, left, CLOCK_BASELINE);
    if (!split.empty()) {
        setColorOf(run.splitDifference <= 0 ? AHEAD_COLOR : BEHIND_COLOR);
        drawText(split, left + static_cast<float>(textWidth(time)), CLOCK_BASELINE);
    }
}
