// What the level editor draws over the level besides the walls: marks for the
// actors, notes, zones, receivers, gravity points, lights and the playfield,
// the level counter, the title, the info lines of the keys, the coordinate
// lines and the key card.
#include <GL/gl.h>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "bx_text.h"
#include "coordinate_readout.h"
#include "edit_history.h"
#include "editor_marks.h"
#include "key_card.h"
#include "level_editor.h"
#include "light_tools.h"
#include "world_catalog.h"
#include "world_notice.h"
#include "zone_naming.h"

namespace morlin {

// Everything placed in the level, in world space.
void Editor::drawPlacedThings() {
    Level& edited = level();
    const bool info = Toolbox::showInfo();
    glPushMatrix();
    glTranslatef(toolbox.view.x, toolbox.view.y, 0);
    for (const Actor& actor : edited.actors) {
        setColorRGBA(255, 255, 255, 100);
        drawPlusCross(actor.position.x, actor.position.y, 10);
        if (info)
            drawText("tag: " + actor.modelTag, actor.position.x + 5, actor.position.y + 10);
    }
    drawNotes();
    if (info)
        drawZones(toolbox.pointerWorld());
    for (const Receiver& receiver : edited.receivers)
        drawReceiverMark(receiver, info);
    for (const Vec2& point : edited.gravPoints) {
        setColorRGBA(0, 0, 255, static_cast<float>(randomInt(30, 250)));
        drawCircle(point.x, point.y, 5);
        drawCircle(point.x, point.y, 7);
    }
    drawLights(edited.lights, Vec2(0, 0));
    setColorRGBA(145, 0, 0, 200);
    drawOutlineRect(edited.areaTopLeft.x, edited.areaTopLeft.y, edited.areaBottomRight.x, edited.areaBottomRight.y);
    glPopMatrix();
}

// Each note's text on a green label.
void Editor::drawNotes() {
    setFillMode(true);
    for (const LevelNote& note : level().notes) {
        const bxRectangle box = measureTextAt(note.text, note.pos.x, note.pos.y);
        setColor(159, 238, 0);
        drawRect(note.pos.x, note.pos.y - 1, box.w + 5, box.h + 1);
        setColor(205, 0, 116);
        drawText(note.text, box.x + 1, box.y);
    }
    setFillMode(false);
}

// Zone outlines, each with its tag (the name script errors give it); the code
// of the zone under P below its tag.
void Editor::drawZones(const Vec2& p) {
    for (const EventZone& zone : level().events) {
        const bxRectangle& b = zone.bounds;
        setColorRGBA(150, 0, 255, static_cast<float>(randomInt(200, 255)));
        drawOutlineRect(b.x, b.y, b.w, b.h);
        setColorRGBA(0, 155, 149, 255);
        drawText(zone.tag, b.x + 5, b.y + 10);
        if (zone.contains(p.x, p.y))
            drawText(zone.code, b.x + 5, b.y + 24);
    }
}

// The toolbox's coordinate lines, and the zone under the pointer with its
// rectangle.
std::vector<std::string> Editor::coordinateReadout() {
    std::vector<std::string> lines = coordinateLines(toolbox, level().frame.walls, "world");
    const Vec2 p = toolbox.pointerWorld();
    if (const EventZone* zone = zoneAtPoint(level(), p, static_cast<float>(Toolbox::snapRadius()))) {
        const bxRectangle& b = zone->bounds;
        lines.insert(lines.begin(), "zone " + zone->tag + " at " + pointText(Vec2(b.x, b.y)) + " (" +
                                        coordinateText(b.w) + " x " + coordinateText(b.h) + "), Ctrl+T names it");
    }
    return lines;
}

// The level counter, the title and the info lines, fading in with the editor.
void Editor::drawWindowTexts() {
    const float f = fadeAlpha255();
    setColorRGBA(f, f, f, f);
    drawText(intToString(catalog->currentLevelIndex + 1) + " of " +
                 intToString(static_cast<int>(catalog->levels.size())),
             5, 15);
    drawText("This is the mother fucking level editor", 5, static_cast<float>(windowHeight() - 5));
    drawInfoLines(f);
    drawCoordinateLines(coordinateReadout());
    if (Toolbox::settings.keyCardVisible)
        drawKeyCard(levelEditorKeyCard());
    drawWorldNotice(150);
}

// The keys with their values, or the one line saying they are hidden.
void Editor::drawInfoLines(float f) {
    setColorRGBA(0.6f * f, 0.6f * f, 0.6f * f, 255);
    if (!Toolbox::showInfo()) {
        drawText("1-> info hidden", 10, 35);
        return;
    }
    const Level& edited = level();
    drawText("1-> hide info", 10, 35);
    drawText("2->gravity: " + boolToString(edited.gravity), 10, 50);
    drawText("3->friction: " + boolToString(edited.friction), 10, 65);
    drawText("4->copy $->set  clipboard level tag: " + toolbox.levelTagSlot, 10, 80);
    drawText("5->copy clipboard receiver tag: " + intToString(toolbox.receiverTag), 10, 95);
    drawText("%->copy actor tag: " + toolbox.pickedActorTag, 10, 110);
    drawText("6->set level tag: " + edited.tag, 10, 135);
    const EditHistory& history = EditHistory::of(catalog);
    const size_t shown = static_cast<size_t>(catalog->currentLevelIndex);
    drawText(undoInfoLine(history.levels.undoCount(shown), history.levels.redoCount(shown)), 10, 150);
}

} // namespace morlin
