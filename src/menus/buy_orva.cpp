/*
 * Runs the closing screen: on entry it takes the run's time, crashes and table from the play
 * state, then draws the picture, that line and the table each frame until Return or Pause switches
 * to the state registered as "MENU". All positions come from pictureCentre, so summaryBox matches
 * the ground drawn under the summary.
 */
#include "buy_orva.h"

#include <GL/gl.h>

#include <cstdio>

#include "bx_draw.h"
#include "bx_image.h"
#include "bx_font.h"
#include "bx_gamepad.h"
#include "bx_input.h"
#include "bx_clock.h"
#include "bx_shell.h"
#include "menu_layout.h"
#include "orva_game.h"

std::string runSummary(uint32_t ms, int crashes) {
    // Seconds are truncated and minutes are not capped: 185400 ms gives "3:05", 3725000 ms gives
    // "62:05".
    const uint32_t seconds = ms / 1000;
    char text[96];
    std::snprintf(text, sizeof text, "your run: %u:%02u, %d %s", seconds / 60, seconds % 60, crashes,
                  crashes == 1 ? "crash" : "crashes");
    return text;
}

void BuyOrva::onEnter() {
    const OrvaGame* game = OrvaGame::instance();
    // Without a play state both the line and the table stay empty.
    summary = game ? runSummary(ticks() - game->run.startTicks, game->run.deaths) : "";
    times = game ? morlin::runTimeLines(game->run) : std::vector<morlin::RunTimeLine>();
}

// Return, or the Pause key a pad's Start button gives, leads back to the menu.
void BuyOrva::update() {
    if (keyReleased(SDLK_RETURN) || keyReleased(SDLK_PAUSE))
        manager->switchTo("MENU");
}

Vec2 BuyOrva::pictureCentre() {
    const Vec2 origin = menuOrigin();
    return Vec2(origin.x + MENU_LAYOUT_WIDTH / 2, origin.y + MENU_LAYOUT_HEIGHT / 2);
}

// Centred 90 pixels under the picture's centre.
Vec2 BuyOrva::summaryStart() const {
    // Both calls give the same centre, so the line is centred on the picture.
    return Vec2(pictureCentre().x - static_cast<float>(textWidth(summary)) / 2, pictureCentre().y + 90);
}

bxRectangle BuyOrva::summaryBox() const { return textGroundBox(summary, summaryStart().x, summaryStart().y); }

void BuyOrva::draw() {
    glPushMatrix();
    setColor(255, 255, 255);
    selectImage("buy_orva");
    drawImage(pictureCentre().x, pictureCentre().y);
    // Texturing goes off after the picture so that the text grounds are drawn untextured.
    disableTexturing();
    setColor(190, 200, 230);
    drawTextOnGround(summary, summaryStart().x, summaryStart().y);
    // Under the picture's own last line.
    morlin::drawRunTimes(times, pictureCentre().x, pictureCentre().y + 161);
    if (gamepadConnected()) {
        setColor(200, 200, 200);
        drawTextOnGround("gamepad: start returns to the menu", menuOrigin().x + 20, menuOrigin().y + 460);
    }
    // Restores the matrix pushed at the start of draw.
    glPopMatrix();
}
