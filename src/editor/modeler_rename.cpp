// Renaming the current model to the tag typed with key 6, applied when the
// tag's code editor closes and the modeler becomes active again.
#include "modeler.h"
#include "rename_log.h"

namespace morlin {

// Every actor of every level whose model tag is `oldTag` takes `newTag`.
static void retagActors(WorldCatalog& catalog, const std::string& oldTag, const std::string& newTag) {
    for (Level& level : catalog.levels)
        for (Actor& actor : level.actors)
            if (actor.modelTag == oldTag)
                actor.modelTag = newTag;
}

// A tag left pending (the editor was cancelled, or the tag was not changed)
// is dropped as well: kept, it would rename whichever model is current the
// next time the modeler is entered.
void Modeler::onEnter() {
    Model& model = catalog->currentModel();
    if (pendingTag.empty() || pendingTag == model.tag) {
        pendingTag.clear();
        return;
    }
    std::string oldTag = model.tag;
    // The log keeps the tag as typed, before a taken tag is replaced.
    appendRenameLog("model", oldTag, pendingTag);
    bool taken = replaceTakenTag(catalog->models, pendingTag);
    if (!taken)
        retagActors(*catalog, oldTag, pendingTag);
    model.tag = pendingTag;
    catalog->relinkAllActors();
    pendingTag.clear();
}

} // namespace morlin
