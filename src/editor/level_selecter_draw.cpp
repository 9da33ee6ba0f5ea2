// The level selecter's picture: the level shown behind a dark veil, its
// receivers flickering, a green frame with the level counter, the level's tag
// and the arrival direction.
#include <GL/gl.h>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "bx_text.h"
#include "editor_marks.h"
#include "level_selecter.h"
#include "world_catalog.h"

// A colour that changes every frame, alpha included.
static void setFlickerColour() {
    setColorRGBA(static_cast<float>(randomInt(100, 250)), static_cast<float>(randomInt(200, 250)),
                 static_cast<float>(randomInt(100, 250)), static_cast<float>(randomInt(200, 250)));
}

// The veil, the level shown with its receivers, then the frame and its texts.
void GUI_LEVEL_SELECTER::draw() {
    setFillMode(true);
    glPushMatrix();
    setColorRGBA(0, 0, 0, 215);
    drawRect(0, 0, static_cast<float>(windowWidth()), static_cast<float>(windowHeight()));
    glPushMatrix();
    glTranslatef(view.x, view.y, 0);
    shownLevel().draw();
    drawReceivers();
    glPopMatrix();
    drawFrameAndTexts();
    glPopMatrix();
    setFillMode(false);
}

// Each receiver of the level shown: a flickering ring, its X and its number.
void GUI_LEVEL_SELECTER::drawReceivers() {
    for (const morlin::Receiver& receiver : shownLevel().receivers) {
        setFlickerColour();
        setFillMode(false);
        drawCircle(receiver.pos.x, receiver.pos.y, 10);
        setFillMode(true);
        morlin::drawReceiverMark(receiver, true);
    }
}

// The four bars around the window and the texts on them.
void GUI_LEVEL_SELECTER::drawFrameAndTexts() {
    const float w = static_cast<float>(windowWidth()), h = static_cast<float>(windowHeight());
    setColorRGBA(0, 50, 0, fadeAlpha255());
    drawRect(0, 0, w, 25);
    drawRect(w - 25, 0, 25, h);
    drawRect(0, 0, 25, h);
    drawRect(0, h - 25, w, 25);
    setColor(255, 255, 255);
    drawText(intToString(selectedLevel + 1) + " of " + intToString(static_cast<int>(catalog->levels.size())), 40, 20);
    drawText(shownLevel().tag, 250, 20);
    setFlickerColour();
    drawText("Direction: " + intToString(direction) + "  <" + std::string(44, '-'), 100, h - 10);
}
