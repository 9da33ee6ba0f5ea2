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
#include "orva_game.h"

std::string runSummary(uint32_t ms, int crashes) {
    const uint32_t seconds = ms / 1000;
    char text[96];
    std::snprintf(text, sizeof text, "your run: %u:%02u, %d %s", seconds / 60, seconds % 60, crashes,
                  crashes == 1 ? "crash" : "crashes");
    return text;
}

void BuyOrva::onEnter() {
    const OrvaGame* game = OrvaGame::instance();
    summary = game ? runSummary(ticks() - game->runStartTicks, game->deathCount) : "";
    times = game ? morlin::runTimeLines(game->run) : std::vector<morlin::RunTimeLine>();
}

// Return, or the Pause key a pad's Start button gives, leads back to the menu.
void BuyOrva::update() {
    if (keyReleased(SDLK_RETURN) || keyReleased(SDLK_PAUSE))
        manager->switchTo("MENU");
}

void BuyOrva::draw() {
    glPushMatrix();
    setColor(255, 255, 255);
    selectImage("buy_orva");
    drawImage(320, 240);
    disableTexturing();
    setColor(190, 200, 230);
    drawText(summary, 320 - static_cast<float>(summary.size()) * 2.9f, 330);  // centred, about 5.8 pixels a letter
    morlin::drawRunTimes(times, 320, 401);  // under the picture's own last line
    if (gamepadConnected()) {
        setColor(200, 200, 200);
        drawText("gamepad: start returns to the menu", 20, static_cast<float>(windowHeight() - 20));
    }
    glPopMatrix();
}
