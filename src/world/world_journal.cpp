#include "world_journal.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "bx_bytestream.h"
#include "bx_file.h"
#include "world_catalog.h"
#include "world_paths.h"
#include "world_record_files.h"
#include "world_staging.h"

namespace morlin {

std::string journalPath() { return dataPath(JOURNAL_FILE); }

// Whether `line` names a file of the file set the way an export writes it:
// "models/NAME.qzm" or "levels/NAME.qzl" with NAME a file name made from a
// tag. Anything else (a path out of the data directory, a hidden file) could
// only make applying the journal touch files that are no part of the world.
static bool plainWorldFileName(const std::string& line) {
    for (const char* prefix : {"models/", "levels/"}) {
        const std::string extension = prefix[0] == 'm' ? ".qzm" : ".qzl";
        const size_t start = std::strlen(prefix);
        if (line.compare(0, start, prefix) != 0 || line.size() <= start + extension.size() ||
            line.compare(line.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string stem = line.substr(start, line.size() - start - extension.size());
        return fileNameForTag(stem) == stem;
    }
    return false;
}

bool readJournal(Journal& journal, WorldReport& report) {
    std::string text, error;
    struct stat info;
    if (!readRegularFile(journalPath(), MAX_FILE_BYTES, text, error) || ::stat(journalPath().c_str(), &info) != 0) {
        report.problem(journalPath(), error + "; left alone, and no save can run until it can be read");
        return false;
    }
    journal.written = info.st_mtim;
    std::istringstream lines(text);
    std::string line, invalid;
    std::getline(lines, journal.kind);
    if (journal.kind != "export" && journal.kind != "bundle")
        invalid = "its first line is neither \"export\" nor \"bundle\"";
    for (int number = 2; invalid.empty() && std::getline(lines, line); number++) {
        if (line.empty())
            continue;
        if (journal.kind == "bundle" || !plainWorldFileName(line))
            invalid = "line " + intToString(number) + " (\"" + line + "\") is not a file of the world";
        journal.files.insert(line);
    }
    if (invalid.empty())
        return true;
    report.problem(journalPath(), "is not a journal of this program: " + invalid +
                                      "; left alone, and no save can run until it is removed");
    report.setNotice(journalPath() + " is not a journal of this program: see the terminal; saving is off");
    journal = Journal();
    return false;
}

// Whether the file was changed after `moment` (false if it cannot be told).
static bool changedAfter(const std::string& path, const timespec& moment) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return info.st_mtim.tv_sec > moment.tv_sec ||
           (info.st_mtim.tv_sec == moment.tv_sec && info.st_mtim.tv_nsec > moment.tv_nsec);
}

// Clears every file of `folder` with `extension` whose name is not in `keep`:
// a file that reads as a record of type T was part of the world the save
// replaces and is deleted; any other is kept aside, and so is one changed
// after the save was committed (`committed`): a load that finishes an
// interrupted save must not delete an edit made since. False if one of them
// could be neither.
template <class T>
static bool clearWorldFilesExcept(const std::string& folder, const std::string& extension,
                                  const std::set<std::string>& keep, const char* kind, const timespec& committed,
                                  KeepAside& aside, WorldReport& report) {
    DirectoryListing listing;
    bool ok = listWorldFolder(folder, extension, listing, report);
    for (size_t i = 0; ok && i < listing.names.size(); i++) {
        if (keep.count(folder + listing.names[i]))
            continue;
        if (changedAfter(listing.paths[i], committed)) {
            ok = aside.keep(folder + listing.names[i], "changed after the interrupted save was committed");
        } else if (!readsAs<T>(listing.paths[i])) {
            ok = aside.keep(folder + listing.names[i], std::string("does not read as a ") + kind);
        } else if (!removeFile(listing.paths[i])) {
            report.problem(listing.paths[i],
                           std::string("cannot be removed: ") + std::strerror(errno) + "; the save stops here");
            ok = false;
        }
    }
    syncDirectory(dataPath(folder));
    return ok;
}

// Whether the bundle file holds bytes that do not read as a complete bundle.
static bool bundleUnreadable(const std::string& path) {
    std::string bytes, error;
    if (!readRegularFile(path, MAX_BUNDLE_BYTES, bytes, error))
        return fileExists(path);
    if (bytes.empty())
        return false;
    ByteStream in;
    in.openReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    WorldCatalog probe;
    return !probe.readBundle(in);
}

// Puts the staged bundle in place of the old one. An old bundle that does not
// read (damaged, or from a newer version) is kept aside first.
static bool moveStagedBundle(KeepAside& aside, WorldReport& report) {
    if (fileExists(stagingPath(BUNDLE_FILE)) && bundleUnreadable(dataPath(BUNDLE_FILE)) &&
        !aside.keep(BUNDLE_FILE, "does not read as a complete bundle"))
        return false;
    return moveStagedFile(BUNDLE_FILE, report);
}

// Finishes the save the journal describes. A step that fails stops it with
// the journal and the staged files left where they are, so that the next
// load finishes the save; false then.
static bool applyJournal(const Journal& journal, KeepAside& aside, WorldReport& report) {
    bool done = false;
    if (journal.kind == "export") {
        done = moveStagedFolder("models", report) && moveStagedFolder("levels", report) &&
               moveStagedFile(PROGRESS_FILE, report) &&
               clearWorldFilesExcept<Model>("models/", "qzm", journal.files, "model", journal.written, aside, report) &&
               clearWorldFilesExcept<Level>("levels/", "qzl", journal.files, "level", journal.written, aside, report);
        if (done)
            removeFile(dataPath(OLD_WORKING_FILE));
    } else {
        done = moveStagedBundle(aside, report);
        syncDirectory(dataPath("."));
        // The bundle is in place: without model files the next load takes it.
        done = done && clearWorldFilesExcept<Model>("models/", "qzm", {}, "model", journal.written, aside, report) &&
               clearWorldFilesExcept<Level>("levels/", "qzl", {}, "level", journal.written, aside, report);
    }
    syncDirectory(dataPath("."));
    if (!done) {
        report.problem(journalPath(), "the save is not finished; the next load tries again");
        report.setNotice("the last save could not be finished: see the terminal; the next load tries again");
        return false;
    }
    removeTree(stagingPath());
    removeFile(journalPath());
    syncDirectory(dataPath("."));
    return true;
}

bool recoverInterruptedSave(KeepAside& aside, WorldReport& report, Journal* pending) {
    Journal journal;
    bool finished = true;
    if (fileExists(journalPath())) {
        finished = readJournal(journal, report) && applyJournal(journal, aside, report);
    } else if (fileExists(stagingPath()) && !isSymbolicLink(stagingPath())) {
        // A link in the staging folder's place is not ours: a save refuses it.
        removeTree(stagingPath());
    }
    if (pending)
        *pending = journal;
    return finished;
}

bool commitJournal(const std::string& text, KeepAside& aside, WorldReport& report) {
    std::string error;
    if (!writeFileDurably(journalPath(), text, error)) {
        report.problem(journalPath(), error);
        removeTree(stagingPath());
        return false;
    }
    return recoverInterruptedSave(aside, report);
}

} // namespace morlin
