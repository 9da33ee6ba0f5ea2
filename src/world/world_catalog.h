// The whole world: every model and level, which of them are current, the saved
// progress and the restart flag. There is one shared catalog for the run; the
// play state plays on a private copy of it.
//
// Files live under the data directory: one YAML file per model in
// "data/models/" (".qzm") and per level in "data/levels/" (".qzl") with the
// progress file "data/WORKING.qzt" (the file set), or one binary working
// bundle "data/WORKING.qzb". Any model file means the file set is loaded.
//
// Saving never leaves a mix of two worlds on disk: the new files are written
// and synced in full first, then a journal file marks the switch, and only
// then are the old files replaced. A save interrupted after the journal is
// finished by the next load; one interrupted before it leaves the old world.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bx_types.h"
#include "level.h"
#include "model.h"
#include "world_file_stamps.h"
#include "world_report.h"
#include "world_staging.h"

namespace morlin {

class KeepAside;                                 // what one save keeps aside
struct Journal;                                  // a committed save, as its journal file says

class WorldCatalog {
public:
    std::vector<Model> models;
    std::vector<Level> levels;
    int32_t currentLevelIndex = 0;
    int32_t currentModelIndex = 0;
    Vec2 startPosition{0, 0};
    std::string startLevel;
    int32_t saveCount = 0;
    bool restart = true;

    WorldCatalog();                              // one default model and one default level
    WorldCatalog(const WorldCatalog& other);     // a full copy whose actors refer to its own models
    WorldCatalog& operator=(const WorldCatalog& other);

    // Selection and lookup.
    Level& currentLevel();
    Model& currentModel();
    void nextLevel();                            // wraps to the first after the last
    void previousLevel();                        // wraps to the last before the first
    void nextModel();
    void previousModel();
    void selectLevel(const std::string& tag);    // the last level with the tag; unchanged if none
    void selectModel(const std::string& tag);    // the last model with the tag; unchanged if none
    Model* findModel(const std::string& tag);    // the first model with the tag, or null
    Level* findLevel(const std::string& tag);    // the first level with the tag, or null
    void relinkAllActors();                      // every actor of every level finds its model again
    void countSave();                            // save count + 1, staying at the largest count instead of wrapping

    // Editing.
    void addLevel();                             // a default level, made current
    void deleteCurrentLevel();                   // refused when it is the only one
    void addModel();                             // a default model, made current
    void deleteCurrentModel();                   // with its actors in every level; refused when it is the only one

    // Once per world tick: models and the current level; with editing, the
    // keys Ctrl+S (save bundle), Ctrl+L (load world) and Alt+S (export), each
    // acting once per press. Returns what those said, for the caller to show.
    WorldReport tick(bool editing);

    // Files. Each returns what it has to say as a value, which converts to
    // false when the operation failed; nothing here prints or draws it.
    WorldReport loadWorld();                     // file set if any model file exists, else the bundle
    // The world as the next load would see it, without changing anything on
    // disk: an interrupted save is reported, not finished (its world is
    // loaded, from wherever its files are), an invalid journal reported.
    WorldReport loadWorldReadOnly();
    WorldReport loadFileSet();                   // models, levels and progress from the YAML files
    WorldReport exportFileSet();                 // the YAML files replace the world on disk
    WorldReport saveBundle();                    // the working bundle replaces the world on disk
    WorldReport loadBundle();                    // models, levels and progress from the bundle
    WorldReport readProgressFile(const std::string& path);  // all three keys required; unchanged on error

    std::string progressYaml() const;            // the progress file's text
    void writeBundle(ByteStream& out) const;     // the bundle's bytes
    bool readBundle(ByteStream& in);             // replaces progress, models and levels when complete
    bool canSave() const { return saveRefusal.empty(); } // false after a load that makes saving lose files

private:
    // Why saving this catalog would lose files on disk, empty when it would
    // not: set by a load that could not list a folder (its files are not in
    // the catalog, and a save replaces the world on disk), or by a first load
    // that could not take the lock. The next complete load clears it.
    std::string saveRefusal;
    bool loadedFromDisk = false;                 // a load has read the data directory
    // Every world file on disk after the last load or save: a save keeps
    // aside any file that differs or was added since.
    WorldFileStamps filesAtLoad;

    // The operations above, adding what they meet to `report`.
    bool loadWorldReadOnly(WorldReport& report);
    bool loadFileSet(WorldReport& report);
    bool readProgressFile(const std::string& path, WorldReport& report);
    // Progress, models and levels from these files (a progress path that
    // does not exist keeps the progress); false if one did not read.
    bool loadFiles(const std::string& progressPath, const std::vector<std::string>& modelPaths,
                   const std::vector<std::string>& levelPaths, WorldReport& report);
    bool loadBundleFrom(const std::string& path, WorldReport& report);
    bool loadDiskWorld(WorldReport& report);
    void loadUnfinishedSave(const Journal& pending, const std::string& note, WorldReport& report);
    bool refuseSave(const char* what, WorldReport& report) const; // true when the save must stop
    void refuseSavesAfterUnlisted(const std::string& folder, WorldReport& report);
    bool keepAsideChangesSinceLoad(KeepAside& kept) const;
    bool stageAndCommit(const SavedFiles& files, const std::string& journal, const char* what, KeepAside& kept,
                        WorldReport& report);
    void recordSavedFiles();                     // after a save of a loaded world: its files are the ones loaded
    void clampIndices();                         // keep both indices inside their sequences
    void ensureNotEmpty();                       // at least one model and one level
};

// The file name a tag is stored under: "/", "\", control characters and a
// leading "." become "_" (an empty tag gives "_"), so that no tag can name a
// file outside its folder or a hidden one, or break the save journal's lines.
// The tag inside the file keeps its value.
std::string fileNameForTag(const std::string& tag);

// The tag for a message line: control characters (a NUL byte, a line break)
// as \xNN, so that the line stays one line and is printed whole.
std::string printableTag(const std::string& tag);

} // namespace morlin
