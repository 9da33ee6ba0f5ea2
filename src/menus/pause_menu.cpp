#include "pause_menu.h"

#include "bx_clock.h"
#include "bx_font.h"
#include "bx_draw.h"
#include "bx_gamepad.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "menu_layout.h"
#include "render_effects.h"

namespace morlin {

std::vector<ModelFrame> PauseMenu::scribbles;
Vec2 PauseMenu::pen(0, 0);
uint32_t PauseMenu::lastStep = 0;
uint32_t PauseMenu::lastScribble = 0;

// A point anywhere in the window, where a new scribble starts.
static Vec2 randomWindowPoint() {
    float x = static_cast<float>(randomInt(0, windowWidth()));
    float y = static_cast<float>(randomInt(0, windowHeight()));
    return Vec2(x, y);
}

// One pen step of ten pixels down, left, up or right.
static Vec2 randomPenStep() {
    static const float steps[4][2] = {{0, 10}, {-10, 0}, {0, -10}, {10, 0}};
    int d = randomInt(0, 4);
    return Vec2(steps[d][0], steps[d][1]);
}

// Starts a new empty scribble, dropping the oldest beyond the limit.
static void beginScribble() {
    PauseMenu::scribbles.emplace_back();
    if (PauseMenu::scribbles.size() > PauseMenu::maxScribbles)
        PauseMenu::scribbles.erase(PauseMenu::scribbles.begin());
}

PauseMenu::PauseMenu() {
    fadeInTime = 0;
    fadeOutTime = 0;
    lastStep = lastScribble = ticks();
    pen = randomWindowPoint();
    beginScribble();
}

// The keys act on release, so the key that closes the menu does not also
// reach the game.
void PauseMenu::update() {
    if (keyReleased('q'))
        requestQuit();
    if (keyReleased('m')) {
        manager->switchTo("MENU");
        manager->popOverlay(); // deletes this menu: nothing below may touch it
        return;
    }
    // Escape and the Pause key (a pad's Start), which open the menu, close
    // it on the release of a press made here, not of the press that opened it.
    if (keyPressed(SDLK_PAUSE))
        pausePressedHere = true;
    // Typed, not only pressed: that takes the key event, which the game
    // would otherwise read as a new Escape once the menu is gone.
    if (keyTyped(SDLK_ESCAPE))
        escapePressedHere = true;
    if (keyReleased(SDLK_RETURN) || (pausePressedHere && keyReleased(SDLK_PAUSE)) ||
        (escapePressedHere && keyReleased(SDLK_ESCAPE)))
        manager->popOverlay();
}

// Five red shimmering steps on the current scribble once per tick, and a new
// scribble somewhere else every 50 ms.
void PauseMenu::growScribbles() {
    uint32_t now = ticks();
    if (scribbles.empty())
        beginScribble();
    if (now != lastStep) {
        for (int i = 0; i < 5; i++) {
            Vec2 step = randomPenStep();
            Vec2 next(pen.x + step.x, pen.y + step.y);
            scribbles.back().addWall(Wall(pen.x, pen.y, next.x, next.y, 255, 0, 0, 255, LINE_SHIMMER));
            pen = next;
        }
        lastStep = now;
    }
    if (now - lastScribble > 50) {
        pen = randomWindowPoint();
        lastScribble = now;
        beginScribble();
    }
}

// Each scribble lies under one more dark veil than the one after it, so the
// old ones and the game behind them sink into the dark.
void PauseMenu::drawScribbles() {
    for (ModelFrame& scribble : scribbles) {
        drawWindowQuad(Color(0, 0, 0, 25));
        scribble.advanceColours();
        scribble.draw();
    }
}

const std::vector<std::string>& PauseMenu::lines() {
    static const std::vector<std::string> keys = {"return to game  : enter or esc", "main menu       : m",
                                                  "close game      : q"};
    static const std::vector<std::string> withPad = {"return to game  : enter, esc or the pad's start",
                                                     "main menu       : m", "close game      : q"};
    return gamepadConnected() ? withPad : keys;
}

// The lines start at (200, 120) of the 640 x 480 layout, 20 pixels apart.
static Vec2 lineStart(size_t i) {
    const Vec2 origin = menuOrigin();
    return Vec2(origin.x + 200, origin.y + 120 + 20 * static_cast<float>(i));
}

bxRectangle PauseMenu::cardBox() {
    std::vector<bxRectangle> boxes;
    for (size_t i = 0; i < lines().size(); i++)
        boxes.push_back(textGroundBox(lines()[i], lineStart(i).x, lineStart(i).y, 0));
    return boundingBox(boxes, 6);
}

void PauseMenu::draw() {
    growScribbles();
    drawScribbles();
    // The keys on a card of their own, which no scribble crosses.
    drawTextGround(cardBox());
    setColor(255, 255, 255);
    for (size_t i = 0; i < lines().size(); i++)
        drawText(lines()[i], lineStart(i).x, lineStart(i).y);
}

State* newPauseMenu() { return new PauseMenu(); }

} // namespace morlin
