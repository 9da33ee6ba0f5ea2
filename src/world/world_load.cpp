// Loading: the file set when any model file is there, else the bundle; an
// interrupted save is finished first (or, read-only, its world is loaded from
// wherever its files are).
#include "bx_file.h"
#include "world_catalog.h"
#include "world_journal.h"
#include "world_keep_aside.h"
#include "world_lock.h"
#include "world_record_files.h"
#include "world_staging.h"

namespace morlin {

// Reads each file into `out`, in the order given; files that fail are
// reported, left out and added to `skipped`.
template <class T>
static void loadRecords(const std::vector<std::string>& paths, std::vector<T>& out, std::vector<std::string>& skipped,
                        WorldReport& report) {
    out.clear();
    for (const std::string& path : paths) {
        T record;
        if (readYamlFile(path, record, report)) {
            record.sourceFile = path;
            out.push_back(std::move(record));
        } else {
            skipped.push_back(path);
        }
    }
}

bool WorldCatalog::loadFiles(const std::string& progressPath, const std::vector<std::string>& modelPaths,
                             const std::vector<std::string>& levelPaths, WorldReport& report) {
    // A progress file that is there but does not read did not load; a
    // missing one keeps the current values.
    const bool progressRead = readProgressFile(progressPath, report) || !fileExists(progressPath);
    std::vector<std::string> skipped;
    if (!progressRead)
        skipped.push_back(progressPath);
    loadRecords(modelPaths, models, skipped, report);
    loadRecords(levelPaths, levels, skipped, report);
    ensureNotEmpty();
    relinkAllActors();
    if (!skipped.empty())
        report.setNotice(skippedFilesNotice(skipped));
    return skipped.empty();
}

// Remembers that `folder` could not be listed by the load: its files are not
// in the catalog, so saving the catalog would drop them.
void WorldCatalog::refuseSavesAfterUnlisted(const std::string& folder, WorldReport& report) {
    saveRefusal = dataPath(folder) + " could not be listed when the world was loaded, so a save would drop its "
                  "files; load again once it can be read";
    report.setNotice("could not list " + dataPath(folder) + ": see the terminal; saving is off until a load lists it");
}

WorldReport WorldCatalog::loadFileSet() {
    WorldReport report;
    report.succeeded = loadFileSet(report);
    return report;
}

bool WorldCatalog::loadFileSet(WorldReport& report) {
    DirectoryListing modelFiles, levelFiles;
    bool modelsListed = listWorldFolder("models/", "qzm", modelFiles, report);
    bool levelsListed = listWorldFolder("levels/", "qzl", levelFiles, report);
    bool loaded = loadFiles(dataPath(PROGRESS_FILE), modelFiles.paths, levelFiles.paths, report);
    if (!modelsListed || !levelsListed)
        refuseSavesAfterUnlisted(modelsListed ? "levels/" : "models/", report);
    return loaded && modelsListed && levelsListed;
}

// The place of one file of a save that could not be finished: still staged,
// or moved into the data directory already.
static std::string placeOfSavedFile(const std::string& name) {
    return fileExists(stagingPath(name)) ? stagingPath(name) : dataPath(name);
}

// Loads the world a committed save wrote when it could not be finished, from
// wherever its files are now; never the mix of old and new files the data
// directory holds then. Says so in the notice.
void WorldCatalog::loadUnfinishedSave(const Journal& pending, const std::string& note, WorldReport& report) {
    if (pending.kind == "bundle") {
        loadBundleFrom(placeOfSavedFile(BUNDLE_FILE), report);
    } else {
        std::vector<std::string> modelPaths, levelPaths;
        for (const std::string& name : pending.files)
            (name.compare(0, 7, "models/") == 0 ? modelPaths : levelPaths).push_back(placeOfSavedFile(name));
        loadFiles(placeOfSavedFile(PROGRESS_FILE), modelPaths, levelPaths, report);
    }
    report.setNotice(note);
}

// The file set if any model file is there, else the bundle.
bool WorldCatalog::loadDiskWorld(WorldReport& report) {
    DirectoryListing modelFiles;
    if (!listWorldFolder("models/", "qzm", modelFiles, report)) {
        refuseSavesAfterUnlisted("models/", report);
        return false;
    }
    return modelFiles.names.empty() ? loadBundleFrom(dataPath(BUNDLE_FILE), report) : loadFileSet(report);
}

WorldReport WorldCatalog::loadWorld() {
    WorldReport report;
    report.setNotice("");
    WorldLock lock(WorldLock::WRITER);
    if (lock.readOnly()) {
        // Nothing can be written there: load what is on disk as check does,
        // and refuse every save with the reason.
        report.succeeded = loadWorldReadOnly(report);
        loadedFromDisk = true;
        saveRefusal = lock.problem();
        return report;
    }
    if (!lockedForWriting(lock, "load", report)) {
        if (!loadedFromDisk)
            saveRefusal = "the world on disk was not loaded, and a save would replace it";
        report.succeeded = false;
        return report;
    }
    loadedFromDisk = true;
    saveRefusal.clear();
    KeepAside kept(report);
    Journal pending;
    bool loaded = false;
    if (recoverInterruptedSave(kept, report, &pending))
        loaded = loadDiskWorld(report);
    else if (pending.kind.empty())
        loadDiskWorld(report); // an invalid journal, left alone: the files as they are
    else
        // Committed but not finished: its world is the one of record, though
        // the data directory may hold a mix of old and new files.
        loadUnfinishedSave(pending, "the last save could not be finished: see the terminal; the next load tries again",
                           report);
    filesAtLoad.record();
    clampIndices();
    report.succeeded = loaded;
    return report;
}

WorldReport WorldCatalog::loadWorldReadOnly() {
    WorldReport report;
    report.succeeded = loadWorldReadOnly(report);
    return report;
}

bool WorldCatalog::loadWorldReadOnly(WorldReport& report) {
    report.setNotice("");
    WorldLock lock(WorldLock::READER);
    if (!lock.held()) {
        report.problem(lock.problem(), "not loaded");
        return false;
    }
    Journal pending;
    bool loaded = false;
    if (!fileExists(journalPath())) {
        loaded = loadDiskWorld(report);
    } else if (!readJournal(pending, report)) {
        loadDiskWorld(report);
    } else {
        const std::string what = pending.kind == "bundle"
                                     ? std::string("of the working bundle")
                                     : "an export of " + intToString(static_cast<int>(pending.files.size())) + " files";
        report.problem(journalPath(), "an interrupted save (" + what +
                                          ") is not finished: the next load or save finishes it; this is the world it "
                                          "saved");
        loadUnfinishedSave(pending, "an interrupted save is not finished: the next load finishes it", report);
    }
    clampIndices();
    return loaded;
}

} // namespace morlin
