// The toolbox's per-frame input handling. The steps run in a fixed order every
// frame; each acts only when its keys or buttons say so.
#include <algorithm>
#include <cmath>

#include "bx_input.h"
#include "bx_math.h"
#include "toolbox.h"
#include "toolbox_walls.h"
#include "world_catalog.h"

namespace morlin {

static const int keyBackspace = 8;
static const int keyReturn = 13;
static const int keyCtrlQ = ctrlChar('q');
static const int keyCtrlR = 18;
static const int keyCtrlV = 22;
static const int keyHome = 278;   // SDLK_HOME
static const int keySymS = SDLK_s;   // with any modifiers

// True when no Shift, Ctrl or Alt is held.
static bool noModifiers() { return !shiftHeld() && !ctrlHeld() && !altHeld(); }

// Toggles a flag.
static void toggle(bool& flag) { flag = !flag; }

// One frame: the selection is dropped first if the list is not the one it was
// made on, and bound to the list as the toolbox left it at the end.
void Toolbox::update(std::vector<Wall>& walls) {
    settings.selection.follow(walls);
    updateSettingKeys();
    updateColourKeys(walls);
    updateViewAndGrid();
    updateMoves(walls);
    updateListKeys(walls);
    updateMouse(walls);
    settings.selection.adopt(walls);
}

// Background colour, guide picture, key card, line type, switches and the receiver tag.
void Toolbox::updateSettingKeys() {
    ToolSettings& s = settings;
    if (keyHeldPlain(keyBackspace))
        s.backgroundColor = s.currentColor;
    if (keyTyped('g') && altHeld())
        toggle(s.guideVisible);
    if (keyTyped('k') && altHeld())
        toggle(s.keyCardVisible);
    if (keyHeldPlain('l')) {
        Point delta = mouseDelta();
        s.guideOffset.x += delta.x;
        s.guideOffset.y += delta.y;
    }
    if (keyHeld(keyHome) && noModifiers())
        s.guideOffset = Vec2(0, 0);
    for (char type : {'w', 'e', 'r', 't'})
        if (keyHeldPlain(static_cast<unsigned char>(type)))
            s.lineType = type;
    if (keyTyped('R'))
        toggle(s.rainbow);
    if (keyTyped('L'))
        toggle(s.snapToEnds);
    if (keyTyped('G'))
        toggle(s.snapToGrid);
    if (s.snapToGrid) {
        if (keyTyped('{'))
            s.gridSize = std::max(s.gridSize - 1, 1);
        if (keyTyped('}'))
            s.gridSize += 1;
    }
    if (keyTyped('1'))
        toggle(s.showInfo);
    if (keyTyped('X') && catalog) {
        int highest = 1;
        for (const Receiver& receiver : catalog->currentLevel().receivers)
            highest = std::max(highest, static_cast<int>(receiver.tag));
        receiverTag = highest + 1;
    }
}

// Painting, picking and the four colour keys (mouse up raises the value).
void Toolbox::updateColourKeys(std::vector<Wall>& walls) {
    ToolSettings& s = settings;
    const Vec2 p = pointerWorld();
    const float radius = static_cast<float>(s.snapRadius);
    if (keyHeldPlain('p'))
        for (Wall& wall : walls)
            if (wallEndNear(wall, p, radius))
                paintWall(wall, s.currentColor);
    if (keyHeldShift('P'))
        for (const Wall& wall : walls)
            if (wallEndNear(wall, p, radius))
                s.currentColor = wall.color;
    const float rise = mouseDelta().y;
    const int channelKeys[4] = {'8', '9', '0', '-'};
    float* channels[4] = {&s.currentColor.r, &s.currentColor.g, &s.currentColor.b, &s.currentColor.a};
    for (int i = 0; i < 4; ++i)
        if (keyHeld(channelKeys[i]))
            *channels[i] = clampf(*channels[i] - rise, 0, 255);
}

// Panning, the wheel on the grid size, and Home.
void Toolbox::updateViewAndGrid() {
    Point delta = mouseDelta();
    if (mouseRightHeld()) {
        view.x += delta.x;
        view.y += delta.y;
    }
    settings.gridSize = std::max(settings.gridSize + static_cast<int>(delta.z), 1);
    if (keyHeld(keyHome))
        view = home;
}

// V drags the selection (or the wall ends at the pointer); Shift+V drags all.
void Toolbox::updateMoves(std::vector<Wall>& walls) {
    if (!mouseLeftHeld())
        return;
    const Point delta = mouseDelta();
    if (keyHeldPlain('v')) {
        if (!settings.selection.empty()) {
            for (Wall* wall : settings.selection.walls(walls))
                moveWall(*wall, delta.x, delta.y);
        } else {
            const Vec2 p = pointerWorld();
            const float radius = static_cast<float>(settings.snapRadius);
            for (Wall& wall : walls) {
                if (isNear(p, wall.x, wall.y, radius)) {
                    wall.x = p.x;
                    wall.y = p.y;
                }
                if (isNear(p, wall.z, wall.w, radius)) {
                    wall.z = p.x;
                    wall.w = p.y;
                }
            }
        }
    }
    if (keyHeldShift('V'))
        moveWalls(walls, delta.x, delta.y);
}

// Duplicate, split, both mirrors and roughen.
void Toolbox::updateListKeys(std::vector<Wall>& walls) {
    WallSelection& selection = settings.selection;
    if (keyTyped(keyReturn) && !selection.empty()) {
        std::vector<Wall> copies;
        for (Wall* wall : selection.walls(walls))
            copies.push_back(*wall);
        size_t first = walls.size();
        walls.insert(walls.end(), copies.begin(), copies.end());
        selection.clear();
        for (size_t i = first; i < walls.size(); ++i)
            selection.add(walls, i);
    }
    const Vec2 p = pointerWorld();
    const float radius = static_cast<float>(settings.snapRadius);
    if (keyReleased('D'))
        splitWallsNear(walls, p, radius, [] { return Vec2(0, 0); });
    if (keyReleased(keyCtrlV))
        mirrorWallsY(walls);
    if (keyReleased(keyBackspace))   // Ctrl+H gives the same code
        mirrorWallsX(walls);
    if (keyReleased(keyCtrlR))
        splitWallsNear(walls, p, radius, [] {
            float dx = static_cast<float>(randomInt(-20, 20));
            float dy = static_cast<float>(randomInt(-20, 20));
            return Vec2(dx, dy);
        });
}

// Snapping the pointer, the template wall, presses, freehand and releases.
void Toolbox::updateMouse(std::vector<Wall>& walls) {
    const Vec2 p = pointerWorld();
    snapped_ = p;
    snap(p, snapped_, &walls);
    template_ = newWall(anchor, snapped_);

    if (mouseButtonPressed(0)) {
        if (keyHeldShift('Q')) {
            walls.push_back(template_);
            if (settings.rainbow)
                rainbowStep();
        }
        anchor = p;
        snap(p, anchor, &walls);
        if (keyHeldShift('c'))
            warpMouse(mouseX() + 10, mouseY() + 10);
    }
    if (mouseLeftHeld() && keyTyped(keyCtrlQ)) {
        if (distance(anchor.x, anchor.y, snapped_.x, snapped_.y) >= static_cast<float>(settings.gridSize)) {
            appendWall(walls, anchor, p);
            anchor = p;
        }
    }
    if (mouseButtonReleased(0))
        releaseActions(walls);
}

// What releasing the left button does, by the keys held, in this order.
void Toolbox::releaseActions(std::vector<Wall>& walls) {
    const Vec2 p = pointerWorld();
    if (keyHeldPlain('q')) {
        clearSelection();
        anchor = snapped_;
        walls.push_back(template_);
        if (settings.rainbow)
            rainbowStep();
    }
    if (keyHeldPlain('m')) {
        Vec2 guide = p;
        snap(p, guide, &walls);
        guidePoints.push_back(guide);
    }
    if (keyHeldShift('B') && !walls.empty()) {
        float angle = std::atan2(p.y, p.x);
        for (Wall& wall : walls)
            wall.rotate(angle);
    }
    if (keyHeldShift('N') && !walls.empty()) {
        float factor = 1 + (p.x - anchor.x) / 1000;
        for (Wall& wall : walls)
            scaleWall(wall, factor);
    }
    if (keyHeldShift('c'))
        drawCircleOfWalls(walls);
    if (keyHeldCtrl('b')) {
        const Wall& t = template_;
        makeHatchLines(anchor, snapped_, settings.gridSize, [&](const Point& from, const Point& to, bool) {
            walls.emplace_back(from, to, t.drawColor[0], t.drawColor[1], t.drawColor[2], t.drawColor[3], t.type);
        });
    }
    if (keyHeld(keySymS))
        selectInRectangle(walls);
}

// A regular polygon around the anchor through the snapped pointer, with
// gridSize edges; the rainbow steps after every edge but the closing one.
void Toolbox::drawCircleOfWalls(std::vector<Wall>& walls) {
    float radius = distance(anchor.x, anchor.y, snapped_.x, snapped_.y);
    makeCircleEdges(anchor, radius, settings.gridSize, [&](const Point& from, const Point& to, bool closing) {
        walls.push_back(newWall(from, to));
        if (settings.rainbow && !closing)
            rainbowStep();
    });
}

// Selects the walls with an end strictly inside the rectangle from the anchor
// to P; without Shift the selection starts empty.
void Toolbox::selectInRectangle(std::vector<Wall>& walls) {
    const Vec2 p = pointerWorld();
    const float left = std::min(anchor.x, p.x), right = std::max(anchor.x, p.x);
    const float top = std::min(anchor.y, p.y), bottom = std::max(anchor.y, p.y);
    auto inside = [&](float x, float y) { return left < x && x < right && top < y && y < bottom; };
    if (!shiftHeld())
        clearSelection();
    for (size_t i = 0; i < walls.size(); ++i)
        if (inside(walls[i].x, walls[i].y) || inside(walls[i].z, walls[i].w))
            settings.selection.add(walls, i);
}

} // namespace morlin
