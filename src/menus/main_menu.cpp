#include "main_menu.h"

#include <GL/gl.h>

#include "bx_audio.h"
#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_gamepad.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "orva_game.h"
#include "required_content.h"
#include "world_notice.h"

namespace morlin {

// How long one background level drifts before the menu picks another.
static const uint32_t DRIFT_PERIOD_MS = 10000;

MainMenu::MainMenu(WorldCatalog* world) : sharedWorld(world) {
    fadeInTime = 0;
    fadeOutTime = 0;
    sharedWorld->startPosition.x = 0;
    sharedWorld->selectLevel(MENU_BACKGROUND_LEVEL);
}

void MainMenu::onEnter() {
    showMouseCursor();
    playMusic("slow_burn");
}

void MainMenu::update() {
    if (keyReleased(SDLK_ESCAPE))
        requestQuit();
    if (keyHeldShift('e')) {
        showMouseCursor();
        OrvaGame::editorAllowed = true;
        manager->switchTo("EDIT");
    }
    for (const MenuStart& start : MENU_STARTS)
        if (keyReleased(start.key))
            startLevel(start.level, start.x, start.y);
}

// Restarts the play state at a start level and position. The bundle is saved
// first, so the next program start loads the world as it is now.
void MainMenu::startLevel(const char* level, float x, float y) {
    OrvaGame::editorAllowed = false;
    sharedWorld->restart = true;
    sharedWorld->startPosition = Vec2(x, y);
    sharedWorld->startLevel = level;
    sharedWorld->saveBundle();
    manager->switchTo("GAME");
}

// Moves the background on by a random number of levels (50 on average) and
// gives it a new drift.
void MainMenu::changeBackgroundLevel() {
    do
        sharedWorld->nextLevel();
    while (randomInt(0, 255) < 250);
    driftVelocity = Vec2(randomSigned() - 0.5f, randomSigned() - 0.5f);
    lastDriftChange = ticks();
    driftOffset = Vec2(0, 300);
}

void MainMenu::draw() {
    driftOffset.x += driftVelocity.x;
    driftOffset.y += driftVelocity.y;
    if (ticks() - lastDriftChange > DRIFT_PERIOD_MS)
        changeBackgroundLevel();

    glPushMatrix();
    glTranslatef(driftOffset.x, driftOffset.y, 0);
    sharedWorld->tick(false);
    sharedWorld->currentLevel().draw();
    glPopMatrix();

    selectImage("orva_font");
    setColor(255, 0, 0);
    drawImage(static_cast<float>(windowWidth() - textWidth("Orva") - 100), 130);
    disableTexturing();

    setColor(255, 255, 255);
    float y = 200;
    for (const MenuStart& start : MENU_STARTS) {
        drawText(start.text, 130, y);
        y += 50;
    }
    drawText("esc: quit", 50, 30);
    if (gamepadConnected())
        drawText("gamepad: A, B or Y starts 1, 2 or 3", 130, y);
    drawWorldNotice();
}

} // namespace morlin
