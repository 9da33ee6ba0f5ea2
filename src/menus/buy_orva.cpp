#include "buy_orva.h"

#include <GL/gl.h>

#include "bx_draw.h"
#include "bx_image.h"
#include "bx_font.h"
#include "bx_gamepad.h"
#include "bx_input.h"
#include "bx_shell.h"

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
    if (gamepadConnected()) {
        setColor(200, 200, 200);
        drawText("gamepad: start returns to the menu", 20, static_cast<float>(windowHeight() - 20));
    }
    glPopMatrix();
}
