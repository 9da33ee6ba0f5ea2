// The level editor's held and typed keys outside placement and deletion:
// dragging the whole level, picking models, the playfield corners, gravity
// and friction, the tag slots, zone names and playing from the pointer.
#include "bx_input.h"
#include "bx_text.h"
#include "level_editor.h"
#include "orva_game.h"
#include "world_catalog.h"

namespace morlin {

static const int keyCtrlT = 20; // Ctrl+T in text mode

// Moves a point by the mouse movement of this frame.
static void moveBy(Point& point, const Point& delta) {
    point.x += delta.x;
    point.y += delta.y;
}

// Shift+V with the left button: everything placed moves with the mouse; the
// toolbox moves the walls in the same frame, so the whole level is dragged.
void Editor::dragLevel() {
    if (!mouseLeftHeld() || !keyHeldShift('v'))
        return;
    const Point delta = mouseDelta();
    Level& edited = level();
    for (Actor& actor : edited.actors)
        moveBy(actor.position, delta);
    for (Receiver& receiver : edited.receivers)
        moveBy(receiver.pos, delta);
    for (EventZone& zone : edited.events) {
        zone.bounds.x += delta.x;
        zone.bounds.y += delta.y;
    }
    for (Vec2& point : edited.gravPoints)
        moveBy(point, delta);
    for (Light& light : edited.lights)
        moveBy(light, delta);
    for (LevelNote& note : edited.notes)
        moveBy(note.pos, delta);
}

// Shift+A: the model of an actor at the pointer becomes the current model.
void Editor::selectModelsAtPointer() {
    for (const Actor& actor : level().actors)
        if (nearPointer(actor.position))
            catalog->selectModel(actor.modelTag);
}

// '[' and ']' drag the playfield's corners; '2' and '3' flip gravity and friction.
void Editor::areaAndSwitchKeys() {
    Level& edited = level();
    const Vec2 p = toolbox.pointerWorld();
    if (keyHeldPlain('[')) {
        // The bottom-right corner stays: the extent grows by what the top-left moved.
        edited.areaBottomRight.x += edited.areaTopLeft.x - p.x;
        edited.areaBottomRight.y += edited.areaTopLeft.y - p.y;
        edited.areaTopLeft = p;
    }
    if (keyHeldPlain(']'))
        edited.areaBottomRight = Vec2(p.x - edited.areaTopLeft.x, p.y - edited.areaTopLeft.y);
    if (keyTyped('2'))
        edited.gravity = !edited.gravity;
    if (keyTyped('3'))
        edited.friction = !edited.friction;
}

// The tag slots: '4' and '$' keep a level tag, '5' and '%' take a receiver's
// number and an actor's tag from the pointer, '6' opens the level's new tag.
void Editor::tagKeys() {
    Level& edited = level();
    if (keyTyped('4'))
        toolbox.levelTagSlot = edited.tag;
    if (keyTyped('$'))
        toolbox.levelTagSlot = readConsoleLine();
    if (keyTyped('5'))
        toolbox.pickReceiverTag(edited.receivers);
    if (keyTyped('%'))
        toolbox.pickActorTag(edited.actors);
    if (keyTyped('6')) {
        pendingTag = edited.tag;
        pushCodeEditor(&pendingTag);
    }
    if (keyTyped(keyCtrlT) && !overlayOpen())
        nameZoneAtPointer();
}

// F5: the game starts in this level with the ship at the pointer; the
// world's start stays where it is, so F1 and the menu start as before.
void Editor::playFromPointer() {
    OrvaGame::nextStart.requested = true;
    OrvaGame::nextStart.levelIndex = catalog->currentLevelIndex;
    OrvaGame::nextStart.position = toolbox.pointerWorld();
    manager->switchTo("GAME");
}

} // namespace morlin
