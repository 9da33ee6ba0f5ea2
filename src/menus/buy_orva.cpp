#include "buy_orva.h"

#include <GL/gl.h>

#include "bx_draw.h"
#include "bx_image.h"
#include "bx_input.h"

void BuyOrva::update() {
    if (keyReleased(SDLK_RETURN))
        manager->switchTo("MENU");
}

void BuyOrva::draw() {
    glPushMatrix();
    setColor(255, 255, 255);
    selectImage("buy_orva");
    drawImage(320, 240);
    disableTexturing();
    glPopMatrix();
}
