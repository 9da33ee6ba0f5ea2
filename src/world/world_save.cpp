// Saving: the working bundle (Ctrl+S, a game start) and the YAML file set
// (Alt+S). Each save holds the lock, stages its files, commits them with the
// journal and keeps aside what it must not destroy.
#include "bx_bytestream.h"
#include "bx_file.h"
#include "world_catalog.h"
#include "world_journal.h"
#include "world_keep_aside.h"
#include "world_lock.h"
#include "world_progress.h"
#include "world_record_files.h"
#include "world_staging.h"

namespace morlin {

// The names a save writes or replaces in the data directory besides `files`
// (its own files, relative to data/). A symbolic link at any of them is
// refused before anything is written: a save writes nothing through a link,
// so that a link planted there cannot make it overwrite a file elsewhere.
static bool noLinkWhereSaveWrites(const std::vector<std::string>& files, const char* what, WorldReport& report) {
    std::vector<std::string> names = {JOURNAL_FILE, std::string(".") + JOURNAL_FILE + ".tmp", STAGING_FOLDER,
                                      UNREADABLE_FOLDER, "models", "levels", BUNDLE_FILE, PROGRESS_FILE};
    names.insert(names.end(), files.begin(), files.end());
    for (const std::string& name : names) {
        if (!isSymbolicLink(dataPath(name)))
            continue;
        report.problem(dataPath(name), std::string("is a symbolic link; a save writes nothing through one, so the ") +
                                           what + " is refused: remove the link");
        report.setNotice(std::string(what) + " refused: " + dataPath(name) + " is a symbolic link (see the terminal)");
        return false;
    }
    return true;
}

// Whether a save can see every file it replaces: both folders of the file
// set must list. Checked before anything is staged.
static bool worldFoldersListable(WorldReport& report) {
    DirectoryListing listing;
    return listWorldFolder("models/", "qzm", listing, report) && listWorldFolder("levels/", "qzl", listing, report);
}

// Keeps aside each file the export replaces that is there but does not read
// as its record (a level the load skipped whose tag a new level took): its
// bytes are in no record of the world. A file that already holds the bytes
// written loses nothing and is not parsed.
static bool keepUnreadableReplaced(const SavedFiles& files, KeepAside& kept) {
    for (const auto& file : files) {
        const std::string path = dataPath(file.first);
        std::string old, error;
        if (!fileExists(path) || (readRegularFile(path, MAX_FILE_BYTES, old, error) && old == file.second))
            continue;
        const bool model = file.first.compare(0, 7, "models/") == 0;
        const bool level = file.first.compare(0, 7, "levels/") == 0;
        const bool reads = model ? readsAs<Model>(path) : level ? readsAs<Level>(path) : !progressFileUnreadable();
        const char* kind = model ? "a model" : level ? "a level" : "a progress file";
        if (!reads && !kept.keep(file.first, std::string("does not read as ") + kind))
            return false;
    }
    return true;
}

bool WorldCatalog::refuseSave(const char* what, WorldReport& report) const {
    if (saveRefusal.empty())
        return false;
    report.problem(dataPath(""), std::string(what) + " refused: " + saveRefusal);
    report.setNotice(std::string(what) + " refused: " + saveRefusal);
    return true;
}

// Says that a save stopped before it changed anything on disk but what it
// kept aside.
static bool saveFailed(const char* what, const KeepAside& kept, WorldReport& report) {
    if (kept.none())
        report.setNotice(std::string(what) + " failed: see the terminal; nothing on disk was changed");
    else
        report.setNotice(std::string(what) + " failed: see the terminal; the world on disk is unchanged but for " +
                         intToString(int(kept.count())) + " files kept in " + dataPath(UNREADABLE_FOLDER) + "/");
    return false;
}

// Keeps aside every world file that appeared or changed since the load.
// False, reported, if one could not be moved.
bool WorldCatalog::keepAsideChangesSinceLoad(KeepAside& kept) const {
    if (!loadedFromDisk)
        return true;
    for (const std::string& name : worldFilesOnDisk()) {
        const std::string why = filesAtLoad.changedSinceRecord(name);
        if (!why.empty() && !kept.keep(name, why))
            return false;
    }
    return true;
}

// After a save of a loaded world: its own files are the world this catalog holds now.
void WorldCatalog::recordSavedFiles() {
    if (loadedFromDisk)
        filesAtLoad.record();
}

// Stages `files` and commits them: the part every save shares once it holds
// the lock and has found no link where it writes.
bool WorldCatalog::stageAndCommit(const SavedFiles& files, const std::string& journal, const char* what,
                                  KeepAside& kept, WorldReport& report) {
    if (!stageFiles(files, report))
        return saveFailed(what, kept, report);
    if (!commitJournal(journal, kept, report))
        return false;
    recordSavedFiles();
    return true;
}

WorldReport WorldCatalog::saveBundle() {
    WorldReport report;
    report.succeeded = false;
    if (refuseSave("save", report))
        return report;
    KeepAside kept(report);
    WorldLock lock(WorldLock::WRITER);
    if (!lockedForWriting(lock, "save", report) || !noLinkWhereSaveWrites({}, "save", report) ||
        !recoverInterruptedSave(kept, report))
        return report;
    if (!worldFoldersListable(report) || !keepAsideChangesSinceLoad(kept)) {
        saveFailed("save", kept, report);
        return report;
    }
    countSave();
    ByteStream out;
    out.openWriteBytes();
    writeBundle(out);
    std::vector<uint8_t> bytes = out.bytes();
    out.close();
    report.succeeded = stageAndCommit({{BUNDLE_FILE, std::string(bytes.begin(), bytes.end())}}, "bundle\n", "save",
                                      kept, report);
    return report;
}

WorldReport WorldCatalog::exportFileSet() {
    WorldReport report;
    report.succeeded = false;
    if (refuseSave("export", report))
        return report;
    SavedFiles files;
    std::vector<std::string> owners; // the record each file was written for
    std::string journal = "export\n";
    bool clash = false;
    // Two records whose tags give one file name would overwrite each other:
    // the export refuses and names both.
    auto addFile = [&](const std::string& name, const std::string& owner, std::string content) {
        for (size_t i = 0; i < files.size(); i++)
            if (files[i].first == name) {
                report.problem(dataPath(name), owners[i] + " and " + owner + " would both be saved here; rename one");
                clash = true;
                return;
            }
        files.emplace_back(name, std::move(content));
        owners.push_back(owner);
        journal += name + "\n";
    };
    for (const Model& model : models)
        addFile("models/" + fileNameForTag(model.tag) + ".qzm", "model \"" + printableTag(model.tag) + "\"",
                yamlDocument(model));
    for (const Level& level : levels)
        addFile("levels/" + fileNameForTag(level.tag) + ".qzl", "level \"" + printableTag(level.tag) + "\"",
                yamlDocument(level));
    if (clash) {
        report.setNotice("export refused: two tags give one file name (see the terminal); rename one");
        return report;
    }
    files.emplace_back(PROGRESS_FILE, progressYaml());
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.first);
    KeepAside kept(report);
    WorldLock lock(WorldLock::WRITER);
    if (!lockedForWriting(lock, "export", report) || !noLinkWhereSaveWrites(names, "export", report) ||
        !recoverInterruptedSave(kept, report))
        return report;
    if (!worldFoldersListable(report) || !keepAsideChangesSinceLoad(kept) || !keepUnreadableReplaced(files, kept)) {
        saveFailed("export", kept, report);
        return report;
    }
    report.succeeded = stageAndCommit(files, journal, "export", kept, report);
    return report;
}

} // namespace morlin
