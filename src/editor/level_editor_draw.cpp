// The level editor's picture: background, the toolbox's overlays, the level,
// the spinning start marker and the previews of what a release would place.
#include <GL/gl.h>

#include "bx_draw.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "editor_marks.h"
#include "level_editor.h"
#include "light_tools.h"
#include "world_catalog.h"

namespace morlin {

// One frame, in drawing order.
void Editor::draw() {
    const Color& background = Toolbox::backgroundColor();
    setClearColor(background.r, background.g, background.b);
    std::vector<Wall>& walls = level().frame.walls;
    toolbox.draw(walls);
    glPushMatrix();
    glTranslatef(toolbox.view.x, toolbox.view.y, 0);
    level().draw();
    glPopMatrix();
    if (level().tag == catalog->startLevel)
        drawStartMarker();
    drawPreviews();
    drawPlacedThings();
    drawWindowTexts();
}

// A blue arrow with a cross and a blinking red bar where a new game starts;
// it spins only while the start level is the level shown.
void Editor::drawStartMarker() {
    markerAngle += 0.3f;
    markerAlpha -= 5;
    if (markerAlpha <= 19)
        markerAlpha = 255;
    glPushMatrix();
    glTranslatef(catalog->startPosition.x + toolbox.view.x, catalog->startPosition.y + toolbox.view.y, 0);
    rotateDegrees(markerAngle);
    setColor(108, 140, 255);
    drawTriangle(0, -10, 6, 5, -6, 5);
    drawPlusCross(0, 0, 2);
    setColorRGBA(255, 0, 0, static_cast<float>(markerAlpha));
    drawRect(-3, 6, 7, 2);
    glPopMatrix();
}

// The current model's frame at a window position and angle, with a white
// cross on that position; the preview animation runs while it is shown.
void Editor::drawModelAt(const Point& where, float degrees) {
    Model& model = catalog->currentModel();
    model.previewPaused = false;
    model.tick();
    if (ModelFrame* frame = model.currentFrame())
        frame->drawAt(Vec2(where.x, where.y), degrees);
    setColor(255, 255, 255);
    drawPlusCross(where.x, where.y, 20);
}

// What releasing the left button would place, while it is held.
void Editor::drawPreviews() {
    const Vec2 mouse(static_cast<float>(mouseX()), static_cast<float>(mouseY()));
    const Vec2& view = toolbox.view;
    const Vec2& anchor = toolbox.anchor;
    const Vec2 p = toolbox.pointerWorld();
    if (!mouseLeftHeld()) {
        if (keyHeldCtrl('a'))
            drawModelAt(mouse, 0);
        return;
    }
    if (keyHeldPlain('a'))
        drawModelAt(mouse, 0);
    if (keyHeldCtrl('a'))
        drawModelAt(Vec2(anchor.x + view.x, anchor.y + view.y), anchorToPointerDegrees());
    if (keyHeldPlain('x')) {
        Vec2 snapped = p;
        toolbox.snap(p, snapped, nullptr);
        setColorRGBA(255, 255, 255, static_cast<float>(randomInt(200, 250)));
        drawDiagonalCross(snapped.x + view.x, snapped.y + view.y, 10);
    }
    if (keyHeldPlain('c') || keyHeldShift('T')) {
        setColorRGBA(150, 0, 255, static_cast<float>(randomInt(200, 255)));
        drawOutlineRect(anchor.x + view.x, anchor.y + view.y, p.x - anchor.x, p.y - anchor.y);
    }
    if (keyHeldPlain('g'))
        drawLightDrag(anchor, p, view, Toolbox::currentColor());
}

} // namespace morlin
