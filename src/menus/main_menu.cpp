#include "main_menu.h"
#include "menu_layout.h"

#include <GL/gl.h>

#include <algorithm>

#include "bx_audio.h"
#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_gamepad.h"
#include "bx_input.h"
#include "bx_math.h"
#include "best_times_display.h"
#include "bx_shell.h"
#include "orva_game.h"
#include "required_content.h"
#include "world_notice.h"

namespace morlin {

// How long one background level drifts before the menu picks another.
static const uint32_t DRIFT_PERIOD_MS = 10000;

// The choices' text starts at this x, its first baseline at CHOICE_TOP and
// each next one CHOICE_STEP lower; the gamepad's line takes the place of a
// fourth, and the help card starts below it.
static const float CHOICE_LEFT = 130, CHOICE_TOP = 200, CHOICE_STEP = 50;
static const float HELP_GAP = 22;
static const float TITLE_Y = 130;
// Set by Shift+E: a player who never pressed it plays without the editor
// keys, an author who did keeps them for the rest of the run.
static bool editorKeysForTheRun = false;

// Positions in the 640 x 480 layout, moved with it to the window's centre.
static float choiceLeft() { return menuOrigin().x + CHOICE_LEFT; }

static float titleX() { return menuOrigin().x + MENU_LAYOUT_WIDTH - static_cast<float>(textWidth("Orva")) - 100; }

static float titleY() { return menuOrigin().y + TITLE_Y; }

static float choiceBaseline(size_t index) {
    return menuOrigin().y + CHOICE_TOP + CHOICE_STEP * static_cast<float>(index);
}

static float lineHeight() { return currentFont() ? currentFont()->lineHeight : 0; }

// The glyphs' box of a line whose baseline starts at (x, y).
static bxRectangle lineBox(const std::string& text, float x, float y) {
    return measureTextAt(text, x, y - lineHeight());
}

static const size_t CHOICE_COUNT = sizeof MENU_STARTS / sizeof MENU_STARTS[0];

static float helpBaseline(size_t line) {
    return choiceBaseline(CHOICE_COUNT) + HELP_GAP + static_cast<float>(static_cast<int>(lineHeight())) * line;
}

const std::vector<std::string>& MainMenu::helpLines() {
    static const std::vector<std::string> lines = {
        "left / right turn, up thrusts, down brakes, esc pauses, g ghost",
        "hold s to self-destruct and start again at the last beacon",
        "green cells are fuel, thrust burns it; red and orange kill",
        "beacons keep your place; touch a gold ring to open its gate",
    };
    return lines;
}

bxRectangle MainMenu::titleBox() {
    selectImage("orva_font");
    const ImageRecord* title = selectedImage();
    const float w = title ? static_cast<float>(title->width) : 0, h = title ? static_cast<float>(title->height) : 0;
    return bxRectangle(titleX() - w / 2, titleY() - h / 2, w, h);
}

static const char* const GAMEPAD_LINE = "gamepad: A, B or Y starts 1, 2 or 3";
static const char* const QUIT_LINE = "esc: quit";

std::vector<bxRectangle> MainMenu::choiceBoxes() {
    std::vector<bxRectangle> boxes;
    for (size_t i = 0; i < CHOICE_COUNT; i++)
        boxes.push_back(lineBox(MENU_STARTS[i].text, choiceLeft(), choiceBaseline(i)));
    boxes.push_back(lineBox(GAMEPAD_LINE, choiceLeft(), choiceBaseline(CHOICE_COUNT)));
    return boxes;
}

std::vector<bxRectangle> MainMenu::helpLineBoxes() {
    std::vector<bxRectangle> boxes;
    for (size_t i = 0; i < helpLines().size(); i++)
        boxes.push_back(lineBox(helpLines()[i], choiceLeft(), helpBaseline(i)));
    return boxes;
}

// The lines' boxes and a margin of four pixels, on which the card's dark
// ground is laid.
bxRectangle MainMenu::helpCardBox() { return boundingBox(helpLineBoxes(), 4); }

// On a dark ground, so that the level drifting behind never hides a letter.
static void drawHelpCard() {
    drawTextGround(MainMenu::helpCardBox());
    setColor(190, 215, 255);
    for (size_t i = 0; i < MainMenu::helpLines().size(); i++)
        drawText(MainMenu::helpLines()[i], choiceLeft(), helpBaseline(i));
}

bxRectangle MainMenu::quitLineBox() { return lineBox(QUIT_LINE, menuOrigin().x + 50, menuOrigin().y + 30); }

MainMenu::MainMenu(WorldCatalog* world) : sharedWorld(world) {
    fadeInTime = 0;
    fadeOutTime = 0;
    // The start position loaded from disk is kept: only the author (Ctrl+P in
    // the level editor) or a level choice below changes it.
    sharedWorld->selectLevel(MENU_BACKGROUND_LEVEL);
}

void MainMenu::onEnter() {
    showMouseCursor();
    loadMenuBestTimes();
    playMusic("slow_burn");
}

void MainMenu::update() {
    if (keyReleased(SDLK_ESCAPE))
        requestQuit();
    if (keyHeldShift('e')) {
        showMouseCursor();
        OrvaGame::editorAllowed = true;
        editorKeysForTheRun = true;
        manager->switchTo("EDIT");
    }
    for (const MenuStart& start : MENU_STARTS)
        if (keyReleased(start.key))
            startLevel(start.level, start.x, start.y);
}

// Restarts the play state at a start level and position. The bundle is saved
// first, so the next program start loads the world as it is now. The editor
// keys that Shift+E allowed stay allowed for the rest of the run.
void MainMenu::startLevel(const char* level, float x, float y) {
    OrvaGame::editorAllowed = editorKeysForTheRun;
    sharedWorld->restart = true;
    sharedWorld->startPosition = Vec2(x, y);
    sharedWorld->startLevel = level;
    showWorldReport(sharedWorld->saveBundle());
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
    glTranslatef(menuOrigin().x + driftOffset.x, menuOrigin().y + driftOffset.y, 0);
    sharedWorld->tick(false);
    sharedWorld->currentLevel().draw();
    glPopMatrix();

    // Every text, the title included, lies on a ground of its own over the
    // drifting level.
    drawTextGround(titleBox());
    selectImage("orva_font");
    setColor(255, 0, 0);
    drawImage(titleX(), titleY());
    disableTexturing();

    setColor(255, 255, 255);
    for (size_t i = 0; i < CHOICE_COUNT; i++)
        drawTextOnGround(MENU_STARTS[i].text, choiceLeft(), choiceBaseline(i));
    drawMenuBestTimes(choiceBoxes());
    drawTextOnGround(QUIT_LINE, menuOrigin().x + 50, menuOrigin().y + 30);
    if (gamepadConnected())
        drawTextOnGround(GAMEPAD_LINE, choiceLeft(), choiceBaseline(CHOICE_COUNT));
    drawHelpCard();
    drawWorldNotice();
}

} // namespace morlin
