// Renaming the current level with the tag typed after key 6. The request is
// logged in the rename list first, because nothing else follows a rename:
// scripts and the start level that name the old tag are fixed by hand from it.
#include "level_editor.h"
#include "rename_log.h"
#include "world_catalog.h"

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
}

} // namespace morlin
