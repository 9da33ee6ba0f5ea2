// What releasing the left button places, depending on the keys held: the
// start position, the text editors of notes and zones, actors, notes, event
// zones (plain or teleporting), receivers, gravity points and lights.
#include <algorithm>
#include <cmath>

#include "bx_input.h"
#include "level_editor.h"
#include "level_selecter.h"
#include "light_tools.h"
#include "world_catalog.h"

namespace morlin {

// The placement actions, tested in this order; several may act at once.
void Editor::placeOnRelease() {
    Level& edited = level();
    const Vec2 p = toolbox.pointerWorld();
    Vec2 snapped = p;  // S0: guide points and grid only
    toolbox.snap(p, snapped, nullptr);

    if (keyHeldCtrl('p')) {
        catalog->startPosition = p;
        catalog->startLevel = edited.tag;
    }
    if (keyHeldShift('H'))
        for (LevelNote& note : edited.notes)
            if (nearPointer(note.pos))
                pushCodeEditor(&note.text);
    if (keyHeldCtrl('c'))
        for (EventZone& zone : edited.events)
            if (nearPointer(Vec2(zone.bounds.x, zone.bounds.y)))
                pushCodeEditor(&zone.code);
    if (keyHeldPlain('a'))
        placeActor(snapped, 0);
    if (keyHeldCtrl('a'))
        placeActor(toolbox.anchor, anchorToPointerDegrees());
    if (keyHeldPlain('n')) {
        LevelNote note;
        note.pos = toolbox.anchor;
        edited.notes.push_back(note);
        pushCodeEditor(&edited.notes.back().text);
    }
    if (keyHeldPlain('c') || keyHeldShift('T'))
        placeZone();
    if (keyHeldPlain('x'))
        edited.receivers.push_back(Receiver(toolbox.receiverTag, snapped));
    if (keyHeld(SDLK_PERIOD))
        edited.gravPoints.push_back(p);
    if (keyHeldPlain('g'))
        edited.lights.push_back(lightFromDrag(toolbox.anchor, p, Toolbox::currentColor()));
}

// The angle from the anchor to P in degrees: the turn of a Ctrl+A actor.
float Editor::anchorToPointerDegrees() const {
    const Vec2 p = toolbox.pointerWorld();
    return std::atan2(p.y - toolbox.anchor.y, p.x - toolbox.anchor.x) * 57.295776f;
}

// A new actor of the current model with a fresh tag.
void Editor::placeActor(const Vec2& position, float rotation) {
    Actor actor(catalog->models, catalog->currentModel().tag);
    actor.newTag();
    actor.position = position;  // with its third component
    actor.rotation = rotation;
    level().actors.push_back(actor);
}

// The zone spanned by the anchor and P. With Shift+T the level selecter gets a
// copy and adds it with teleport code; otherwise it is added as it is.
void Editor::placeZone() {
    const Vec2 p = toolbox.pointerWorld();
    const Vec2& anchor = toolbox.anchor;
    EventZone zone;
    zone.bounds = bxRectangle(std::min(anchor.x, p.x), std::min(anchor.y, p.y), std::fabs(p.x - anchor.x),
                              std::fabs(p.y - anchor.y));
    if (keyHeldShift('T'))
        manager->pushOverlay(new GUI_LEVEL_SELECTER(zone, catalog));
    else
        level().events.push_back(zone);
}

} // namespace morlin
