#include "toolbox.h"

#include <cmath>
#include <cstdio>

#include "bx_image.h"
#include "bx_input.h"
#include "bx_math.h"
#include "media_loading.h"
#include "toolbox_walls.h"
#include "world_catalog.h"

namespace morlin {

ToolSettings Toolbox::settings;

// Loads the guide picture on the first call of the program only. A missing
// file is reported and skipped: the editors work without the picture.
static void loadGuidePictureOnce() {
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    Toolbox::settings.guideLoaded = loadMediaFile(*findMediaFile("toolbox_guide"));
}

// Resets this toolbox and the shared settings; both editors call it when built,
// so the settings are those of the last editor constructed.
void Toolbox::init(WorldCatalog* catalog_) {
    catalog = catalog_;
    view = Vec2(0, 0);
    view.z = 1;
    anchor = Vec2(0, 0);
    snapped_ = Vec2(0, 0);
    receiverTag = 1;
    ToolSettings& s = settings;
    float r = static_cast<float>(randomInt(50, 200));
    float g = static_cast<float>(randomInt(50, 200));
    float b = static_cast<float>(randomInt(50, 200));
    s.currentColor = Color(r, g, b, 255);
    s.backgroundColor = Color(0, 0, 0, s.backgroundColor.a);
    s.snapRadius = 5;
    s.snapToEnds = true;
    s.snapToGrid = false;
    s.gridSize = 20;
    s.lineType = LINE_SOLID;
    s.rainbow = false;
    s.showInfo = true;
    loadGuidePictureOnce();
}

// Guide points first (per axis, ending the search), then wall ends, then the grid.
bool Toolbox::snap(const Vec2& query, Vec2& out, const std::vector<Wall>* walls) const {
    const float radius = static_cast<float>(settings.snapRadius);
    bool guided = false;
    for (const Vec2& g : guidePoints) {
        if (std::fabs(query.x - g.x) < radius) {
            out.x = g.x;
            guided = true;
        }
        if (std::fabs(query.y - g.y) < radius) {
            out.y = g.y;
            guided = true;
        }
    }
    if (guided)
        return true;

    if (walls && settings.snapToEnds) {
        for (const Wall& wall : *walls) {
            if (isNear(query, wall.x, wall.y, radius)) {
                out = Vec2(wall.x, wall.y);
                return true;
            }
            if (isNear(query, wall.z, wall.w, radius)) {
                out = Vec2(wall.z, wall.w);
                return true;
            }
        }
    }

    if (settings.snapToGrid) {
        const int size = settings.gridSize;
        const int cx = static_cast<int>(query.x / static_cast<float>(size));
        const int cy = static_cast<int>(query.y / static_cast<float>(size));
        for (int row = cy - 3; row <= cy + 2; ++row) {
            for (int column = cx - 3; column <= cx + 2; ++column) {
                float gx = static_cast<float>(column * size);
                float gy = static_cast<float>(row * size);
                if (isNear(query, gx, gy, radius)) {
                    out.x = gx;
                    out.y = gy;
                    return true;
                }
            }
        }
    }
    return false;
}

// P: the mouse in world coordinates.
Vec2 Toolbox::pointerWorld() const {
    Point mouse = mousePosition();
    return Vec2(mouse.x - view.x, mouse.y - view.y);
}

// The first wall at the pointer goes; failing that, the first guide point.
void Toolbox::deleteAtPointer(std::vector<Wall>& walls) {
    clearSelection();
    const Vec2 p = pointerWorld();
    const float radius = static_cast<float>(settings.snapRadius);
    for (auto wall = walls.begin(); wall != walls.end(); ++wall) {
        if (wallEndNear(*wall, p, radius)) {
            walls.erase(wall);
            settings.selection.adopt(walls);
            return;
        }
    }
    for (auto guide = guidePoints.begin(); guide != guidePoints.end(); ++guide) {
        if (nearPointer(guide->x, guide->y)) {
            guidePoints.erase(guide);
            return;
        }
    }
}

// Takes the tag of the first actor near the pointer.
void Toolbox::pickActorTag(const std::vector<Actor>& actors) {
    for (const Actor& actor : actors) {
        if (nearPointer(actor.position.x, actor.position.y)) {
            pickedActorTag = actor.tag;
            return;
        }
    }
}

// Takes the number of every receiver near the pointer; the last one stays.
void Toolbox::pickReceiverTag(const std::vector<Receiver>& receivers) {
    for (const Receiver& receiver : receivers)
        if (nearPointer(receiver.pos.x, receiver.pos.y))
            receiverTag = receiver.tag;
}

// Empties the shared selection.
void Toolbox::clearSelection() { settings.selection.clear(); }

// The colour of new walls, lights and painting.
const Color& Toolbox::currentColor() { return settings.currentColor; }

// The level editor's clear colour.
const Color& Toolbox::backgroundColor() { return settings.backgroundColor; }

// Radius of every near-the-pointer test.
int Toolbox::snapRadius() { return settings.snapRadius; }

// Whether the editors show their info lines.
bool Toolbox::showInfo() { return settings.showInfo; }

// Recolours a wall, keeping its line type.
void Toolbox::paintWall(Wall& wall, const Color& color) {
    wall.color = Color(color.r, color.g, color.b, color.a);
    wall.drawColor = {{colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a)}};
    wall.animValue = color.a;
}

// Scales a wall about the world origin.
void Toolbox::scaleWall(Wall& wall, float factor) {
    wall.x *= factor;
    wall.y *= factor;
    wall.z *= factor;
    wall.w *= factor;
}

// True if the world point is near P.
bool Toolbox::nearPointer(float x, float y) const {
    return isNear(pointerWorld(), x, y, static_cast<float>(settings.snapRadius));
}

// A wall in the current colour (truncated to bytes) and line type.
Wall Toolbox::newWall(const Point& from, const Point& to) const {
    const Color& c = settings.currentColor;
    return Wall(from, to, colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a), settings.lineType);
}

// Advances the current colour's hue by 0.03, wrapping to 0.01; alpha is kept.
void Toolbox::rainbowStep() {
    Color& current = settings.currentColor;
    Color hsl = colorToHsl(current);
    float hue = hsl.r + 0.03f;
    if (hue >= 1)
        hue = 0.01f;
    float alpha = current.a;
    current = hslToColor(hue, hsl.g, hsl.b);
    current.a = alpha;
}

// Appends a new wall, then steps the hue if the rainbow is on.
void Toolbox::appendWall(std::vector<Wall>& walls, const Point& from, const Point& to) const {
    walls.push_back(newWall(from, to));
    if (settings.rainbow)
        rainbowStep();
}

} // namespace morlin
