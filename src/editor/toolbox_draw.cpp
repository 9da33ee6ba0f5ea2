// The toolbox's overlays: guide picture, grid, snap marker, guide points, the
// previews of what a release would do, the selection, the rubber band, the
// colour swatch with its numbers, and the panel. The walls themselves are
// drawn by the editor.
#include <GL/gl.h>

#include <cmath>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "bx_text.h"
#include "toolbox.h"

namespace morlin {

static const int keySymS = SDLK_s;   // with any modifiers

// Sets the colour from a Color's four components.
static void useColor(const Color& c) { setColorRGBA(c.r, c.g, c.b, c.a); }

// One frame of overlays, in drawing order.
void Toolbox::draw(std::vector<Wall>& walls) {
    settings.selection.follow(walls);
    if (settings.guideVisible && settings.guideLoaded) {
        selectImage("toolbox_guide");
        drawImage(settings.guideOffset.x, settings.guideOffset.y);
        disableTexturing();
    }
    if (settings.snapToGrid)
        drawGrid();
    const Vec2 p = pointerWorld();
    Vec2 snapped = p;
    if (snap(p, snapped, &walls)) {
        setColor(255, 0, 0);
        float size = static_cast<float>(settings.snapRadius);
        drawEllipse(snapped.x + view.x, snapped.y + view.y, size, size);
    }
    if (settings.showInfo)
        drawGuidePointInfo();
    drawDragPreviews(walls);
    drawSelectionMarks(walls);
    if ((mouseLeftHeld() && keyHeldPlain('q')) || keyHeldShift('Q')) {
        useColor(settings.currentColor);
        drawLine(anchor.x + view.x, anchor.y + view.y, static_cast<float>(mouseX()), static_cast<float>(mouseY()));
    }
    drawSwatchAndTexts();
    panel.run();
}

// Grid lines across the window, shifted with the view.
void Toolbox::drawGrid() const {
    const int size = settings.gridSize;
    const int width = windowWidth(), height = windowHeight();
    setColorRGBA(16, 33, 82, 255);
    const int firstX = static_cast<int>(view.x) % size;
    for (int i = 0; i <= width / size; ++i) {
        float x = static_cast<float>(firstX + size * i);
        drawLine(x, 0, x, static_cast<float>(height));
    }
    const int firstY = static_cast<int>(view.y) % size;
    for (int i = 0; i <= height / size; ++i) {
        float y = static_cast<float>(firstY + size * i);
        drawLine(0, y, static_cast<float>(width), y);
    }
}

// A circle at every guide point and, per axis the pointer is aligned with, a
// line from the pointer's row or column to the point.
void Toolbox::drawGuidePointInfo() const {
    const Vec2 p = pointerWorld();
    const float radius = static_cast<float>(settings.snapRadius);
    setColorRGBA(0, 255, 0, 255);
    for (const Vec2& g : guidePoints) {
        drawCircle(g.x + view.x, g.y + view.y, 7);
        if (std::fabs(p.x - g.x) < radius)
            drawLine(g.x + view.x, p.y + view.y, g.x + view.x, g.y + view.y);
        if (std::fabs(p.y - g.y) < radius)
            drawLine(p.x + view.x, g.y + view.y, g.x + view.x, g.y + view.y);
    }
}

// The dashed rectangle from the anchor to P, in the colour already set.
static void drawStippledRectangle(const Vec2& anchor, const Vec2& p, const Vec2& view, int factor) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(factor, 0xAAAA);
    drawRect(anchor.x + view.x, anchor.y + view.y, p.x - anchor.x, p.y - anchor.y);
    glDisable(GL_LINE_STIPPLE);
}

// Every wall as a line, after the change a release would apply to a copy.
template <typename Change>
static void drawChangedWalls(const std::vector<Wall>& walls, const Vec2& view, Change change) {
    for (const Wall& wall : walls) {
        Wall copy = wall;
        change(copy);
        drawLine(copy.x + view.x, copy.y + view.y, copy.z + view.x, copy.w + view.y);
    }
}

// What the held keys would do on release, while the left button is down;
// the circle cursor when Shift+C is held without it.
void Toolbox::drawDragPreviews(const std::vector<Wall>& walls) const {
    const Vec2 p = pointerWorld();
    const float mx = static_cast<float>(mouseX()), my = static_cast<float>(mouseY());
    if (!mouseLeftHeld()) {
        if (keyHeldShift('c')) {
            useColor(settings.currentColor);
            setCircleSegments(settings.gridSize);
            drawCircle(mx, my, 50);
        }
        return;
    }
    if (keyHeldPlain('m'))
        drawCircle(mx, my, 10);
    if (keyHeldShift('B')) {
        float angle = std::atan2(p.y, p.x);
        drawChangedWalls(walls, view, [angle](Wall& wall) { wall.rotate(angle); });
    }
    if (keyHeldShift('N')) {
        float factor = 1 + (p.x - anchor.x) / 1000;
        drawChangedWalls(walls, view, [factor](Wall& wall) { scaleWall(wall, factor); });
    }
    if (keyHeld(keySymS)) {
        setColorRGBA(0, 255, 0, static_cast<float>(randomInt(100, 255)));
        drawStippledRectangle(anchor, p, view, 5);
    }
    if (keyHeldCtrl('b')) {
        useColor(settings.currentColor);
        drawStippledRectangle(anchor, p, view, randomInt(1, 5));
    }
    if (keyHeldShift('c')) {
        useColor(settings.currentColor);
        setCircleSegments(settings.gridSize);
        drawCircle(anchor.x + view.x, anchor.y + view.y, distance(anchor.x, anchor.y, p.x, p.y));
    }
}

// A small red square at both ends of every selected wall.
void Toolbox::drawSelectionMarks(const std::vector<Wall>& walls) const {
    setColor(255, 0, 0);
    for (size_t position : settings.selection.positions()) {
        if (position >= walls.size())
            continue;
        const Wall& wall = walls[position];
        drawRect(wall.x + view.x, wall.y + view.y, 3, 3);
        drawRect(wall.z + view.x, wall.w + view.y, 3, 3);
    }
}

// The colour swatch in the bottom-right corner with its four numbers, the
// rainbow mark and the grid size.
void Toolbox::drawSwatchAndTexts() const {
    const Color& c = settings.currentColor;
    const float width = static_cast<float>(windowWidth());
    const float height = static_cast<float>(windowHeight());
    setFillMode(true);
    useColor(c);
    drawRect(width - 50, height - 50, 30, 30);
    setFillMode(false);
    if (settings.rainbow)
        drawText("rainbow", width - 65, height - 60);
    setColor(255, 0, 0);
    drawText(formatFloat(c.r, 0), width - 75, height - 45);
    setColor(0, 255, 0);
    drawText(formatFloat(c.g, 0), width - 75, height - 35);
    setColor(0, 0, 255);
    drawText(formatFloat(c.b, 0), width - 75, height - 25);
    setColor(255, 255, 255);
    drawText(formatFloat(c.a, 0), width - 75, height - 10);
    setColorRGBA(255, 255, 255, 150);
    drawText("grid: " + intToString(settings.gridSize), width - 80, height - 80);
}

} // namespace morlin
