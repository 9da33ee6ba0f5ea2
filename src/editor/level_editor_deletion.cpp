// Deleting at the pointer: the first wall end (or guide point) through the
// toolbox, then everything placed in the level whose position is near P.
#include <algorithm>

#include "level_editor.h"
#include "light_tools.h"
#include "world_catalog.h"

namespace morlin {

// Removes the elements for which `near` holds, keeping the order of the rest.
template <typename T, typename Near>
static void removeNear(std::vector<T>& items, Near near) {
    items.erase(std::remove_if(items.begin(), items.end(), near), items.end());
}

// Acts in every frame the key is held.
void Editor::deleteAtPointer() {
    Level& edited = level();
    toolbox.deleteAtPointer(edited.frame.walls);
    removeNear(edited.actors, [this](const Actor& actor) { return nearPointer(actor.position); });
    removeNear(edited.events,
               [this](const EventZone& zone) { return nearPointer(Vec2(zone.bounds.x, zone.bounds.y)); });
    removeNear(edited.notes, [this](const LevelNote& note) { return nearPointer(note.pos); });
    removeNear(edited.receivers, [this](const Receiver& receiver) { return nearPointer(receiver.pos); });
    removeNear(edited.gravPoints, [this](const Vec2& point) { return nearPointer(point); });
    removeLightsNear(edited.lights, toolbox.pointerWorld(), static_cast<float>(Toolbox::snapRadius()));
}

} // namespace morlin
