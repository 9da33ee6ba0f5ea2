// The per-record undo and redo steps, the shared history of a catalog, the
// joining of continuous actions and the undo keys.
#include "edit_history.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "bx_input.h"
#include "bx_text.h"
#include "stored_equality.h"
#include "world_catalog.h"

namespace morlin {

// A version kept as a step loses the drawing arrays of its frames (a third
// of a large level's size); restore() builds them again.
static void compact(Level& level) {
    level.frame.vertices = std::vector<float>();
    level.frame.colours = std::vector<uint8_t>();
}

static void compact(Model& model) {
    for (ModelFrame& frame : model.frames) {
        frame.vertices = std::vector<float>();
        frame.colours = std::vector<uint8_t>();
    }
}

static void restore(Level& live, const Level& past) {
    live = past;
    live.frame.refresh();
}

// The preview, which is not part of the model's stored form, goes on where it
// was, on a frame that exists.
static void restore(Model& live, const Model& past) {
    Model model = past;
    model.previewLoopCount = live.previewLoopCount;
    model.previewStepTime = live.previewStepTime;
    model.previewPaused = live.previewPaused;
    const int32_t last = static_cast<int32_t>(model.frames.size()) - 1;
    model.currentFrameIndex = std::max(0, std::min(live.currentFrameIndex, last));
    for (ModelFrame& frame : model.frames)
        frame.refresh();
    live = std::move(model);
}

template <class Record>
typename RecordHistories<Record>::History& RecordHistories<Record>::at(const std::vector<Record>& records,
                                                                       size_t index) {
    // A removal nobody reported leaves no way to tell which history belongs
    // to which record, so none is kept.
    if (histories_.size() > records.size())
        histories_.clear();
    histories_.resize(records.size());
    return histories_[index];
}

template <class Record>
bool RecordHistories<Record>::track(const std::vector<Record>& records, size_t index, bool joinNewest) {
    History& history = at(records, index);
    const Record& now = records[index];
    if (!history.seen) {
        history.seen = now;
        return false;
    }
    if (sameStoredForm(*history.seen, now))
        return false;
    if (!joinNewest || history.undoSteps.empty()) {
        history.undoSteps.push_back(std::move(*history.seen));
        compact(history.undoSteps.back());
        if (history.undoSteps.size() > stepLimit)
            history.undoSteps.pop_front();
        history.redoSteps.clear();
    }
    // Assigned in place: in the frames of a drag the copy reuses the memory
    // of the last one.
    *history.seen = now;
    return true;
}

template <class Record>
bool RecordHistories<Record>::stepTo(std::vector<Record>& records, size_t index, std::deque<Record> History::*from,
                                     std::deque<Record> History::*to) {
    track(records, index, false);
    History& history = at(records, index);
    std::deque<Record>& source = history.*from;
    if (source.empty())
        return false;
    (history.*to).push_back(std::move(*history.seen));
    compact((history.*to).back());
    restore(records[index], source.back());
    history.seen = std::move(source.back());
    source.pop_back();
    return true;
}

template <class Record>
bool RecordHistories<Record>::undo(std::vector<Record>& records, size_t index) {
    return stepTo(records, index, &History::undoSteps, &History::redoSteps);
}

template <class Record>
bool RecordHistories<Record>::redo(std::vector<Record>& records, size_t index) {
    return stepTo(records, index, &History::redoSteps, &History::undoSteps);
}

template <class Record>
void RecordHistories<Record>::removed(size_t index) {
    if (index < histories_.size())
        histories_.erase(histories_.begin() + static_cast<std::ptrdiff_t>(index));
}

template <class Record>
void RecordHistories<Record>::inserted(size_t index) {
    if (index <= histories_.size())
        histories_.insert(histories_.begin() + static_cast<std::ptrdiff_t>(index), History());
}

template <class Record>
void RecordHistories<Record>::clear() {
    histories_.clear();
}

template <class Record>
size_t RecordHistories<Record>::undoCount(size_t index) const {
    return index < histories_.size() ? histories_[index].undoSteps.size() : 0;
}

template <class Record>
size_t RecordHistories<Record>::redoCount(size_t index) const {
    return index < histories_.size() ? histories_[index].redoSteps.size() : 0;
}

template class RecordHistories<Level>;
template class RecordHistories<Model>;

static std::map<const WorldCatalog*, EditHistory>& histories() {
    static std::map<const WorldCatalog*, EditHistory> byCatalog;
    return byCatalog;
}

EditHistory& EditHistory::of(const WorldCatalog* catalog) { return histories()[catalog]; }

void EditHistory::forget(const WorldCatalog* catalog) { histories().erase(catalog); }

// The keys, modifiers and mouse buttons held now. Lock keys count as held
// while they are on, so they are left out.
static std::vector<int> heldInputs() {
    std::vector<int> held;
    for (int key = 1; key < SDLK_LAST; key++)
        if (key != SDLK_NUMLOCK && key != SDLK_CAPSLOCK && key != SDLK_SCROLLOCK && keyHeld(key))
            held.push_back(key);
    const int modifierBase = SDLK_LAST;
    if (shiftHeld())
        held.push_back(modifierBase + 1);
    if (ctrlHeld())
        held.push_back(modifierBase + 2);
    if (altHeld())
        held.push_back(modifierBase + 3);
    if (mouseLeftHeld())
        held.push_back(-1);
    if (mouseMiddleHeld())
        held.push_back(-2);
    if (mouseRightHeld())
        held.push_back(-3);
    std::sort(held.begin(), held.end());
    return held;
}

template <class Record>
bool EditHistory::undoKeys(RecordHistories<Record>& histories, std::vector<Record>& records, size_t index,
                           WorldCatalog& catalog) {
    bool replaced = false;
    if (keyTyped(ctrlChar('z')))
        replaced = histories.undo(records, index) || replaced;
    if (keyTyped(ctrlChar('y')))
        replaced = histories.redo(records, index) || replaced;
    if (replaced) {
        catalog.relinkAllActors();
        action_.open = false;
    }
    return replaced;
}

bool EditHistory::levelUndoKeys(WorldCatalog& catalog) {
    return undoKeys(levels, catalog.levels, static_cast<size_t>(catalog.currentLevelIndex), catalog);
}

// After an undo or redo changed a model's tag from `before` to `after`, the
// actors that followed the old tag follow the new one, as they did when the
// model was renamed. Actors are left alone when another model still has the
// old tag (they are that model's) or already has the new one.
static void retagFollowers(WorldCatalog& catalog, const std::string& before, const std::string& after) {
    int holders = 0;
    for (const Model& model : catalog.models)
        holders += (model.tag == before ? 1 : 0) + (model.tag == after ? 100 : 0);
    if (holders != 100)
        return;
    for (Level& level : catalog.levels)
        for (Actor& actor : level.actors)
            if (actor.modelTag == before)
                actor.modelTag = after;
}

bool EditHistory::modelUndoKeys(WorldCatalog& catalog) {
    if (!deletedModels_.empty() && keyTyped(ctrlChar('z')))
        return restoreDeletedModel(catalog);
    const size_t index = static_cast<size_t>(catalog.currentModelIndex);
    const std::string tagBefore = catalog.models[index].tag;
    const bool replaced = undoKeys(models, catalog.models, index, catalog);
    if (replaced && catalog.models[index].tag != tagBefore) {
        retagFollowers(catalog, tagBefore, catalog.models[index].tag);
        catalog.relinkAllActors();
    }
    return replaced;
}

bool EditHistory::deleteCurrentModel(WorldCatalog& catalog) {
    if (catalog.models.size() < 2)
        return false;
    DeletedModel deleted;
    deleted.index = static_cast<size_t>(catalog.currentModelIndex);
    deleted.model = catalog.currentModel();
    for (const Level& level : catalog.levels) {
        deleted.actorsByLevel.emplace_back();
        for (size_t i = 0; i < level.actors.size(); i++)
            if (level.actors[i].modelTag == deleted.model.tag)
                deleted.actorsByLevel.back().emplace_back(i, level.actors[i]);
    }
    catalog.deleteCurrentModel();
    modelRemoved(deleted.index);
    deletedModels_.push_back(std::move(deleted));
    if (deletedModels_.size() > RecordHistories<Model>::stepLimit)
        deletedModels_.erase(deletedModels_.begin());
    return true;
}

// Puts the newest deleted model back at its place, made current, and its
// actors back at theirs (levels and places that no longer exist are clamped).
bool EditHistory::restoreDeletedModel(WorldCatalog& catalog) {
    DeletedModel deleted = std::move(deletedModels_.back());
    deletedModels_.pop_back();
    const size_t index = std::min(deleted.index, catalog.models.size());
    catalog.models.insert(catalog.models.begin() + static_cast<std::ptrdiff_t>(index), std::move(deleted.model));
    models.inserted(index);
    catalog.currentModelIndex = static_cast<int32_t>(index);
    for (size_t l = 0; l < deleted.actorsByLevel.size() && l < catalog.levels.size(); l++) {
        std::vector<Actor>& actors = catalog.levels[l].actors;
        for (std::pair<size_t, Actor>& placed : deleted.actorsByLevel[l])
            actors.insert(actors.begin() + static_cast<std::ptrdiff_t>(std::min(placed.first, actors.size())),
                          std::move(placed.second));
    }
    catalog.relinkAllActors();
    action_.open = false;
    return true;
}

// A mouse button went down this frame: a click starts an action of its own.
static bool buttonPressed() { return mouseButtonPressed(0) || mouseButtonPressed(1) || mouseButtonPressed(2); }

template <class Record>
bool EditHistory::afterFrame(RecordHistories<Record>& histories, const std::vector<Record>& records, size_t index,
                             bool onModel, bool overlayOpened) {
    const std::vector<int> held = heldInputs();  // ascending, as are the action's inputs
    std::vector<int> stillHeld;
    std::set_intersection(action_.inputs.begin(), action_.inputs.end(), held.begin(), held.end(),
                          std::back_inserter(stillHeld));
    action_.inputs = stillHeld;
    if (action_.inputs.empty() || buttonPressed() || action_.onModel != onModel || action_.index != index)
        action_.open = false;
    const bool changed = histories.track(records, index, action_.open);
    // A change with nothing held (one written back by an overlay) is a step
    // of its own.
    if (changed && !action_.open)
        action_ = Action{!held.empty(), onModel, index, held};
    // What the overlay writes back is its own step.
    if (overlayOpened)
        action_.open = false;
    return changed;
}

void EditHistory::afterLevelFrame(WorldCatalog& catalog, bool overlayOpened) {
    afterFrame(levels, catalog.levels, static_cast<size_t>(catalog.currentLevelIndex), false, overlayOpened);
}

void EditHistory::afterModelFrame(WorldCatalog& catalog, bool overlayOpened) {
    // A later change to a model is what Ctrl+Z undoes next, and a deletion
    // before it is final, as a redo step is once a new change drops it.
    if (afterFrame(models, catalog.models, static_cast<size_t>(catalog.currentModelIndex), true, overlayOpened))
        deletedModels_.clear();
}

void EditHistory::levelRemoved(size_t index) {
    levels.removed(index);
    deletedModels_.clear(); // their actors' levels moved
    action_.open = false;
}

void EditHistory::modelRemoved(size_t index) {
    models.removed(index);
    action_.open = false;
}

void EditHistory::worldReloaded() {
    levels.clear();
    models.clear();
    deletedModels_.clear();
    action_.open = false;
}

std::string undoInfoLine(size_t undoSteps, size_t redoSteps) {
    return "^Z->undo: " + intToString(static_cast<int>(undoSteps)) + "  ^Y->redo: " +
           intToString(static_cast<int>(redoSteps));
}

} // namespace morlin
