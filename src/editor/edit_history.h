// Undo and redo in the level editor and the modeler.
//
// For every level and every model of a catalog the history keeps the versions
// it had before its recent changes. It does not need to be told what changed:
// after every editor frame the record shown is compared with how it was at
// the end of the last frame that showed it, and a difference becomes one undo
// step. So every change counts, whichever key made it, and so does one
// written back by an overlay (the code editor, the level selecter) or made to
// a level by the modeler (a renamed or deleted model changes actors).
//
// A continuous action is one step: the changes of later frames to the same
// record join the step that its first change opened for as long as one of
// the keys and buttons held at that first change stays held, and no mouse
// button goes down (a V drag, a P stroke with an 8 colour drag in it, Delete
// held, a Ctrl+Q stroke; but each click with Q held draws a wall of its own).
// Opening an overlay ends the action too.
//
// The histories go by position in the catalog's sequences: the editors report
// a removed level or model (the later ones move down), new ones are appended
// at the end, and a reload of the world drops everything. One history per
// catalog is shared by both editors, so it survives switching between levels,
// models and editors. The play state plays a copy of the catalog and never
// sees the history.
#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "level.h"
#include "model.h"

namespace morlin {

class WorldCatalog;

// The undo and redo steps of every record of one sequence (the levels, or the
// models), by position.
template <class Record>
class RecordHistories {
public:
    static constexpr size_t stepLimit = 100;   // per record; the oldest step goes first

    // Compares records[index] with how it was last seen. A difference becomes
    // a new undo step, which drops the redo steps, or with `joinNewest` joins
    // the newest step (its version before the action stays). True if changed.
    bool track(const std::vector<Record>& records, size_t index, bool joinNewest);

    // Puts records[index] back as it was before its newest step, or as it was
    // before the step undone last; a change not yet tracked is tracked first.
    // False when there is no such step.
    bool undo(std::vector<Record>& records, size_t index);
    bool redo(std::vector<Record>& records, size_t index);

    void removed(size_t index);                // the record left the sequence; later ones moved down
    void inserted(size_t index);               // a record came in at index, with no history; later ones moved up
    void clear();

    size_t undoCount(size_t index) const;
    size_t redoCount(size_t index) const;

private:
    struct History {
        std::optional<Record> seen;            // as it was at the end of the last frame that showed it
        std::deque<Record> undoSteps;          // oldest first
        std::deque<Record> redoSteps;          // the next redo last
    };
    History& at(const std::vector<Record>& records, size_t index);
    // The newest version of `from` replaces records[index]; the version it
    // replaces goes to `to`.
    bool stepTo(std::vector<Record>& records, size_t index, std::deque<Record> History::*from,
                std::deque<Record> History::*to);

    std::vector<History> histories_;
};

class EditHistory {
public:
    // The one history of a catalog, made on first use.
    static EditHistory& of(const WorldCatalog* catalog);
    // Drops it: each editor starts with none when it is built on the catalog
    // (both are built at start-up, before any change).
    static void forget(const WorldCatalog* catalog);

    RecordHistories<Level> levels;
    RecordHistories<Model> models;

    // Ctrl+Z (code 26) undoes and Ctrl+Y (code 25) redoes a step of the
    // catalog's current level or model, and links the actors again. True when
    // the record was replaced: a wall selection made on it is then stale.
    // A model step that changes the model's tag takes the actors that follow
    // the tag along, in every level. In the modeler, Ctrl+Z first brings back
    // a model deleted with F12, while no model changed after the deletion.
    bool levelUndoKeys(WorldCatalog& catalog);
    bool modelUndoKeys(WorldCatalog& catalog);

    // F12 in the modeler: deletes the current model with its actors in every
    // level, as the catalog does, keeping both for Ctrl+Z. False when the
    // model is the only one and stays.
    bool deleteCurrentModel(WorldCatalog& catalog);

    // At the end of every frame of the level editor or the modeler; with
    // `overlayOpened` when the frame pushed an overlay.
    void afterLevelFrame(WorldCatalog& catalog, bool overlayOpened);
    void afterModelFrame(WorldCatalog& catalog, bool overlayOpened);

    void levelRemoved(size_t index);
    void modelRemoved(size_t index);
    void worldReloaded();                      // Ctrl+L: every level and model is new

private:
    // The action under way: the record its first change was made to and
    // those of the keys and buttons held then that are still held.
    struct Action {
        bool open = false;
        bool onModel = false;
        size_t index = 0;
        std::vector<int> inputs;
    };

    // A model deleted with F12, its place, and the actors it took with it:
    // for each level by position, each actor with its place in the level.
    struct DeletedModel {
        size_t index = 0;
        Model model;
        std::vector<std::vector<std::pair<size_t, Actor>>> actorsByLevel;
    };

    template <class Record>
    bool undoKeys(RecordHistories<Record>& histories, std::vector<Record>& records, size_t index,
                  WorldCatalog& catalog);
    bool restoreDeletedModel(WorldCatalog& catalog);
    // True when the record changed this frame.
    template <class Record>
    bool afterFrame(RecordHistories<Record>& histories, const std::vector<Record>& records, size_t index,
                    bool onModel, bool overlayOpened);

    Action action_;
    std::vector<DeletedModel> deletedModels_;  // the newest last
};

// The info line of both editors: "^Z->undo: 3  ^Y->redo: 1".
std::string undoInfoLine(size_t undoSteps, size_t redoSteps);

} // namespace morlin
