/*
 * Keeps every model and level in two vectors, each with one current index, and moves through, adds
 * and removes records while keeping those indices valid. Actors in the levels are linked against
 * the models vector, so each copy, assignment, model addition and model deletion ends with
 * relinkAllActors. tick advances every model and the current level and, while editing, turns the
 * save, load and export keys into reports. Two free functions turn a tag into a file name and into
 * a one-line printable form.
 */
#include "world_catalog.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "bx_clock.h"
#include "bx_input.h"

namespace morlin {

// One default record of each, so the starting indices of 0 are valid.
WorldCatalog::WorldCatalog() : models(1), levels(1) {}

WorldCatalog::WorldCatalog(const WorldCatalog& other)
    : models(other.models),
      levels(other.levels),
      currentLevelIndex(other.currentLevelIndex),
      currentModelIndex(other.currentModelIndex),
      startPosition(other.startPosition),
      startLevel(other.startLevel),
      saveCount(other.saveCount),
      restart(other.restart),
      saveRefusal(other.saveRefusal),
      loadedFromDisk(other.loadedFromDisk),
      filesAtLoad(other.filesAtLoad) {
    // Relinking makes the copied actors refer to this catalog's models rather than the source's.
    relinkAllActors();
}

WorldCatalog& WorldCatalog::operator=(const WorldCatalog& other) {
    if (this == &other)
        return *this;
    models = other.models;
    levels = other.levels;
    currentLevelIndex = other.currentLevelIndex;
    currentModelIndex = other.currentModelIndex;
    startPosition = other.startPosition;
    startLevel = other.startLevel;
    saveCount = other.saveCount;
    restart = other.restart;
    saveRefusal = other.saveRefusal;
    loadedFromDisk = other.loadedFromDisk;
    filesAtLoad = other.filesAtLoad;
    relinkAllActors();
    return *this;
}

// There is no bounds check here: the index is kept in range by wrapping, clampIndices and the
// refusal to delete the last record.
Level& WorldCatalog::currentLevel() { return levels[static_cast<size_t>(currentLevelIndex)]; }

Model& WorldCatalog::currentModel() { return models[static_cast<size_t>(currentModelIndex)]; }

// The index after `index` in a sequence of `count`, wrapping to 0.
static int32_t wrapNext(int32_t index, size_t count) {
    // With count 3 the order is 0, 1, 2, 0.
    return index + 1 > static_cast<int32_t>(count) - 1 ? 0 : index + 1;
}

// The index before `index`, wrapping to the last.
static int32_t wrapPrevious(int32_t index, size_t count) {
    // With count 3, index 0 goes to 2.
    return index - 1 < 0 ? static_cast<int32_t>(count) - 1 : index - 1;
}

void WorldCatalog::nextLevel() { currentLevelIndex = wrapNext(currentLevelIndex, levels.size()); }
void WorldCatalog::previousLevel() { currentLevelIndex = wrapPrevious(currentLevelIndex, levels.size()); }
void WorldCatalog::nextModel() { currentModelIndex = wrapNext(currentModelIndex, models.size()); }
void WorldCatalog::previousModel() { currentModelIndex = wrapPrevious(currentModelIndex, models.size()); }

// The index of the last record whose tag is `tag`, or -1.
template <class T>
static int32_t lastIndexOf(const std::vector<T>& records, const std::string& tag) {
    // Walks backwards, so with duplicate tags the last one wins, unlike findModel and findLevel.
    // `i-- > 0` stops at 0 without unsigned wrap, and an empty vector gives -1.
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].tag == tag)
            return static_cast<int32_t>(i);
    return -1;
}

void WorldCatalog::selectLevel(const std::string& tag) {
    int32_t found = lastIndexOf(levels, tag);
    if (found >= 0)
        currentLevelIndex = found;
}

void WorldCatalog::selectModel(const std::string& tag) {
    int32_t found = lastIndexOf(models, tag);
    if (found >= 0)
        currentModelIndex = found;
}

// The pointer points into the vector, so adding or deleting a model can invalidate it.
Model* WorldCatalog::findModel(const std::string& tag) {
    for (Model& model : models)
        if (model.tag == tag)
            return &model;
    return nullptr;
}

Level* WorldCatalog::findLevel(const std::string& tag) {
    for (Level& level : levels)
        if (level.tag == tag)
            return &level;
    return nullptr;
}

void WorldCatalog::relinkAllActors() {
    for (Level& level : levels)
        for (Actor& actor : level.actors)
            actor.link(models);
}

void WorldCatalog::countSave() {
    if (saveCount < std::numeric_limits<int32_t>::max())
        saveCount++;
}

void WorldCatalog::addLevel() {
    levels.emplace_back();
    currentLevelIndex = static_cast<int32_t>(levels.size()) - 1;
}

void WorldCatalog::deleteCurrentLevel() {
    if (levels.size() < 2)
        return;
    levels.erase(levels.begin() + currentLevelIndex);
    // Moves to the record before, or stays at 0: deleting index 2 of 3 selects 1, and deleting
    // index 0 selects the record that moved into 0.
    currentLevelIndex = std::max(currentLevelIndex - 1, 0);
}

void WorldCatalog::addModel() {
    models.emplace_back();
    currentModelIndex = static_cast<int32_t>(models.size()) - 1;
    relinkAllActors();
}

void WorldCatalog::deleteCurrentModel() {
    if (models.size() < 2)
        return;
    const std::string tag = currentModel().tag;
    // Actors using the model are removed from every level before the model goes, so none is left
    // naming it.
    for (Level& level : levels)
        level.actors.erase(std::remove_if(level.actors.begin(), level.actors.end(),
                                          [&](const Actor& actor) { return actor.modelTag == tag; }),
                           level.actors.end());
    models.erase(models.begin() + currentModelIndex);
    currentModelIndex = std::max(currentModelIndex - 1, 0);
    relinkAllActors();
}

WorldReport WorldCatalog::tick(bool editing) {
    WorldReport report;
    for (Model& model : models)
        model.tick();
    // Only the current level ticks; the others stay still until selected.
    currentLevel().tick(ticks());
    if (!editing)
        return report;
    if (keyPressed(ctrlChar('s')))
        report.add(saveBundle());
    if (keyPressed(ctrlChar('l')))
        report.add(loadWorld());
    if (keyPressedAlt('s')) {
        // Only the export counts a save, and the count is raised before the export runs.
        countSave();
        report.add(exportFileSet());
    }
    return report;
}

void WorldCatalog::clampIndices() {
    // Pulls an index past the end back to the last entry; for example, index 4 with 3 levels
    // becomes 2.
    currentLevelIndex = std::min(currentLevelIndex, static_cast<int32_t>(levels.size()) - 1);
    currentModelIndex = std::min(currentModelIndex, static_cast<int32_t>(models.size()) - 1);
}

void WorldCatalog::ensureNotEmpty() {
    if (models.empty())
        models.emplace_back();
    if (levels.empty())
        levels.emplace_back();
}

std::string fileNameForTag(const std::string& tag) {
    std::string name = tag;
    // Control characters (a line break typed into a tag box) would break the
    // save journal's one-name-a-line list and make awkward file names.
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    // An empty tag gives "_" and a leading "." becomes "_". For example, "mist/01" gives "mist_01"
    // and ".x" gives "_x".
    if (name.empty())
        return "_";
    if (name[0] == '.')
        name[0] = '_';
    return name;
}

std::string printableTag(const std::string& tag) {
    std::string shown;
    for (char c : tag) {
        // A line break becomes the four characters \x0a, which fit the eight-byte buffer with the
        // NUL; bytes from 0x80 up are kept as they are.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace morlin
