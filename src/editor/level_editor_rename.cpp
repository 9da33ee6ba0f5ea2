// Renaming the current level with the tag typed after key 6, and a zone with
// the name typed after Ctrl+T. A level's new tag is logged in the rename list
// first, because nothing else follows a rename: scripts and the start level
// that name the old tag are fixed by hand from it.
#include "level_editor.h"
#include "rename_log.h"
#include "world_catalog.h"
#include "zone_naming.h"

namespace morlin {

// Runs whenever the editor becomes active again, in particular when the code
// editor on pendingTag closes. A log that cannot be written does not stop
// the rename.
// The pending tag is cleared on every path: a tag editor closed without a
// change must not rename whichever level is shown the next time the editor
// is entered.
void Editor::onEnter() {
    Level& edited = level();
    if (!pendingTag.empty() && pendingTag != edited.tag) {
        appendRenameLog("level", edited.tag, pendingTag);
        replaceTakenTag(catalog->levels, pendingTag);
        edited.tag = pendingTag;
    }
    pendingTag.clear();
    applyZoneName();
}

// Ctrl+T: a text box on the tag of the zone at the pointer; the tag changes
// when it closes with Ctrl+A.
void Editor::nameZoneAtPointer() {
    EventZone* zone = zoneAtPoint(level(), toolbox.pointerWorld(), static_cast<float>(Toolbox::snapRadius()));
    if (!zone)
        return;
    zoneNaming.name = zone->tag;
    zoneNaming.levelIndex = catalog->currentLevelIndex;
    zoneNaming.zoneIndex = static_cast<size_t>(zone - level().events.data());
    pushCodeEditor(&zoneNaming.name);
}

// The typed name, made a valid tag that no other zone has, becomes the
// zone's tag. An empty name changes nothing.
void Editor::applyZoneName() {
    const ZoneNaming naming = zoneNaming;
    zoneNaming = ZoneNaming();
    if (naming.levelIndex < 0 || naming.levelIndex >= static_cast<int32_t>(catalog->levels.size()))
        return;
    std::vector<EventZone>& zones = catalog->levels[static_cast<size_t>(naming.levelIndex)].events;
    if (naming.zoneIndex >= zones.size())
        return;
    EventZone& zone = zones[naming.zoneIndex];
    const std::string tag = zoneTagFromName(naming.name);
    if (tag.empty() || tag == zone.tag)
        return;
    zone.tag = uniqueZoneTag(*catalog, &zone, tag);
}

} // namespace morlin
