// The catalog's files: the YAML file set, the working bundle and the progress
// file, with the journal that makes every save all-or-nothing.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

#include "binary_io.h"
#include "bx_text.h"
#include "directory_listing.h"
#include "bx_file.h"
#include "world_catalog.h"
#include "world_lock.h"
#include "world_notice.h"
#include "yaml_read.h"
#include "yaml_writer.h"

namespace morlin {

static const char* const BUNDLE_FILE = "WORKING.qzb";
static const char* const PROGRESS_FILE = "WORKING.qzt";
static const char* const OLD_WORKING_FILE = "WORKING.dat";
static const char* const JOURNAL_FILE = ".orva-journal";
static const char* const STAGING_FOLDER = ".orva-staging";
static const char* const UNREADABLE_FOLDER = "unreadable";
static const int BUNDLE_VERSION = 2;
// The largest files read. A world file is never near these; anything larger
// is a mistake (a log, a device, a copy of something else), reported instead
// of filling the memory.
static const size_t MAX_FILE_BYTES = size_t(64) << 20;     // a model, level, progress file or journal
static const size_t MAX_BUNDLE_BYTES = size_t(512) << 20;

// A path under the data directory.
static std::string dataPath(const std::string& name) { return resolveDataPath(name, false); }

static int problemsReported = 0;

int worldProblemCount() { return problemsReported; }

// One problem, one line on standard error.
static void reportProblem(const std::string& where, const std::string& message) {
    problemsReported++;
    std::fprintf(stderr, "%s: %s\n", where.c_str(), message.c_str());
}

// "path:LINE:COLUMN: message", or "path: message" where the position is unknown
// (an empty file has no node to point at).
static void reportYamlError(const std::string& path, const YamlError& e) {
    if (e.line > 0) {
        problemsReported++;
        std::fprintf(stderr, "%s:%d:%d: %s\n", path.c_str(), e.line, e.column, e.message.c_str());
    } else
        reportProblem(path, e.message);
}

// The on-screen line for files a load left out.
static void noticeSkippedFiles(const std::vector<std::string>& skipped) {
    std::string names;
    for (const std::string& path : skipped)
        names += (names.empty() ? "" : ", ") + path;
    setWorldNotice("could not read " + names + ": a save moves " + (skipped.size() > 1 ? "them" : "it") + " to " +
                   dataPath(UNREADABLE_FOLDER) + "/");
}

// Lists one of the world's folders (or a staging folder) with one extension.
// A folder that exists but cannot be listed is reported and gives false: it
// is never taken for an empty one, whose files a save would then drop.
static bool listWorldFolder(const std::string& folder, const std::string& extension, DirectoryListing& listing) {
    listing.clear();
    listing.addExtension(extension);
    listing.list(folder);
    if (listing.failed())
        reportProblem(resolveDataPath(folder, false), listing.error);
    return !listing.failed();
}

// A record's YAML document text.
template <class T>
static std::string yamlDocument(const T& record) {
    YamlWriter out;
    record.writeYaml(out);
    return out.str();
}

// Reads a record from the text of its file; a level reads its walls while
// the text is parsed, without a node for each.
template <class T>
static void readRecordText(T& record, const std::string& text) {
    record.readYaml(parseYaml(text));
}

static void readRecordText(Level& record, const std::string& text) { record.readYamlText(text); }
static void readRecordText(Model& record, const std::string& text) { record.readYamlText(text); }

// Reads one YAML file into `record`; a file that cannot be read or parsed is
// reported with its position and leaves `record` untouched.
template <class T>
static bool readYamlFile(const std::string& path, T& record) {
    std::string text, error;
    if (!readRegularFile(path, MAX_FILE_BYTES, text, error)) {
        reportProblem(path, error);
        return false;
    }
    try {
        readRecordText(record, text);
        return true;
    } catch (const YamlError& e) {
        reportYamlError(path, e);
        return false;
    }
}

// Whether the file reads as a record of type T, saying nothing either way.
template <class T>
static bool readsAs(const std::string& path) {
    std::string text, error;
    if (!readRegularFile(path, MAX_FILE_BYTES, text, error))
        return false;
    try {
        T record;
        readRecordText(record, text);
        return true;
    } catch (const YamlError&) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Files kept aside. A save replaces the world it loaded, but a file the world
// could not read (a model with a typo, a damaged bundle) holds work that is in
// no record: instead of deleting or overwriting it, the save moves it to
// data/unreadable/, under the same relative path, where loads never look.

// "data/unreadable/<relative>", or with ".2", ".3" ... before the extension
// when earlier copies are there already: no copy ever replaces another.
static std::string keptAsidePath(const std::string& relative) {
    const std::string base = dataPath(std::string(UNREADABLE_FOLDER) + "/" + relative);
    size_t slash = base.rfind('/');
    size_t dot = base.rfind('.');
    if (dot == std::string::npos || dot < slash + 2)
        dot = base.size();
    std::string path = base;
    for (int copy = 2; fileExists(path); copy++)
        path = base.substr(0, dot) + "." + intToString(copy) + base.substr(dot);
    return path;
}

// The files the save being finished has kept aside, for the on-screen line.
static std::vector<std::string> keptThisSave;

// Moves data/<relative> aside and says where, on standard error and on
// screen. False, with the file left in place, if it cannot be moved.
static bool keepAside(const std::string& relative, const std::string& why) {
    const std::string from = dataPath(relative);
    const std::string to = keptAsidePath(relative);
    if (!makeDirectory(dataPath(UNREADABLE_FOLDER)) || !makeDirectory(parentFolder(to)) || !renameFile(from, to)) {
        reportProblem(from, why + "; it cannot be moved to " + to + ", so the save stops here");
        return false;
    }
    syncDirectory(parentFolder(to));
    syncDirectory(parentFolder(from));
    reportProblem(from, why + "; kept as " + to);
    keptThisSave.push_back(from);
    if (keptThisSave.size() == 1) {
        setWorldNotice(from + " " + why + ": kept as " + to);
    } else {
        std::string names;
        for (const std::string& path : keptThisSave)
            names += (names.empty() ? "" : ", ") + path;
        setWorldNotice("the save did not replace " + names + ": kept in " + dataPath(UNREADABLE_FOLDER) + "/ (see the terminal)");
    }
    return true;
}

// ---------------------------------------------------------------------------
// What the world's files were when it was loaded. Other programs (an editor,
// git pull, a second copy of the game) may change or add world files while
// this one runs; a save keeps those aside instead of deleting or replacing
// them, since they hold work that is in no record this program has.

// The world's files now, relative to data/: model and level files, the
// progress file and the bundle.
static std::vector<std::string> worldFilesOnDisk() {
    std::vector<std::string> names;
    const char* const folders[][2] = {{"models/", "qzm"}, {"levels/", "qzl"}};
    for (const auto& folder : folders) {
        DirectoryListing listing;
        listing.addExtension(folder[1]);
        listing.list(folder[0]);
        for (const std::string& name : listing.names)
            names.push_back(folder[0] + name);
    }
    for (const char* name : {PROGRESS_FILE, BUNDLE_FILE})
        if (fileExists(dataPath(name)))
            names.push_back(name);
    return names;
}

// FNV-1a over the file's bytes: tells contents apart, not meant to resist anyone.
static uint64_t contentHash(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Size and time of a file, with the hash of its bytes when `hashed`; false
// if it is not there.
static bool stampFile(const std::string& path, FileStamp& stamp, bool hashed) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp.size = info.st_size;
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    std::string bytes, error;
    if (hashed)
        stamp.hash = readRegularFile(path, MAX_BUNDLE_BYTES, bytes, error) ? contentHash(bytes) : 0;
    return true;
}

void WorldCatalog::recordFilesOnDisk() {
    filesAtLoad.clear();
    for (const std::string& name : worldFilesOnDisk())
        stampFile(dataPath(name), filesAtLoad[name], true);
}

// Why data/<name> must not be deleted or replaced by a save: it appeared, or
// its contents changed, after the world was loaded; "" when neither.
std::string WorldCatalog::changedSinceLoad(const std::string& name) const {
    auto loaded = filesAtLoad.find(name);
    if (loaded == filesAtLoad.end())
        return "appeared after the world was loaded";
    FileStamp now;
    const FileStamp& then = loaded->second;
    if (!stampFile(dataPath(name), now, false))
        return "";
    if (now.size == then.size && now.modifiedSeconds == then.modifiedSeconds &&
        now.modifiedNanoseconds == then.modifiedNanoseconds)
        return "";
    // A file rewritten with the same bytes (a save of the same world) is no change.
    if (now.size == then.size && stampFile(dataPath(name), now, true) && now.hash == then.hash)
        return "";
    return "changed on disk after the world was loaded";
}

// Keeps aside every world file that appeared or changed since the load.
// False, reported, if one could not be moved.
bool WorldCatalog::keepAsideChangesSinceLoad() {
    if (!loadedFromDisk)
        return true;
    keptThisSave.clear();
    for (const std::string& name : worldFilesOnDisk()) {
        const std::string why = changedSinceLoad(name);
        if (!why.empty() && !keepAside(name, why))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Progress file

std::string WorldCatalog::progressYaml() const {
    YamlWriter out;
    out.beginMap();
    out.key("save count").integer(saveCount);
    out.key("start level").text(startLevel);
    out.key("start position").floats({startPosition.x, startPosition.y});
    out.endMap();
    return out.str();
}

// The progress values as one record so a failed read changes nothing.
struct Progress {
    int32_t saveCount = 0;
    std::string startLevel;
    float position[2] = {0, 0};

    void readYaml(const YAML::Node& node) {
        Progress read;
        read.saveCount = yamlInt(node, "save count");
        read.startLevel = yamlString(node, "start level");
        yamlCoordinates(node, "start position", read.position, 2);
        *this = read;
    }
};

// Keeps an existing progress file that does not read aside before an export
// replaces it: its values are in no record of the world.
static bool keepUnreadableProgressAside() {
    if (!fileExists(dataPath(PROGRESS_FILE)) || readsAs<Progress>(dataPath(PROGRESS_FILE)))
        return true;
    return keepAside(PROGRESS_FILE, "does not read as a progress file");
}

bool WorldCatalog::readProgressFile(const std::string& path) {
    if (!fileExists(path)) {
        reportProblem(path, "no progress file; keeping the current start level and position");
        return false;
    }
    Progress progress;
    if (!readYamlFile(path, progress))
        return false;
    saveCount = progress.saveCount;
    startLevel = progress.startLevel;
    startPosition = Vec2(progress.position[0], progress.position[1]);
    return true;
}

// ---------------------------------------------------------------------------
// Bundle

void WorldCatalog::writeBundle(ByteStream& out) const {
    out.writeByte(BUNDLE_VERSION);
    out.writeInt(saveCount);
    out.writeFloat(startPosition.x);
    out.writeFloat(startPosition.y);
    out.writeString(startLevel);
    writeRecordList(out, models);
    writeRecordList(out, levels);
}

bool WorldCatalog::readBundle(ByteStream& in) {
    int version = in.readSignedByte();
    if (in.failed())
        return false;
    if (version != BUNDLE_VERSION) {
        in.markFailed();
        return false;
    }
    int32_t count = in.readInt();
    float start[2];
    readCoordinates(in, start, 2);
    std::string level = in.readString();
    std::vector<Model> newModels;
    std::vector<Level> newLevels;
    readRecordList(in, newModels, Model::minBinarySize);
    readRecordList(in, newLevels, Level::minBinarySize);
    if (in.failed())
        return false;
    saveCount = count;
    startPosition = Vec2(start[0], start[1]);
    startLevel = level;
    models = std::move(newModels);
    levels = std::move(newLevels);
    return true;
}

bool WorldCatalog::loadBundle() { return loadBundleFrom(dataPath(BUNDLE_FILE)); }

bool WorldCatalog::loadBundleFrom(const std::string& path) {
    std::string bytes, error;
    bool loaded = false;
    if (!fileExists(path)) {
        reportProblem(path, "no working bundle and no model files; starting with an empty world");
    } else if (!readRegularFile(path, MAX_BUNDLE_BYTES, bytes, error)) {
        reportProblem(path, error + "; keeping the current world");
        noticeSkippedFiles({path});
    } else if (bytes.empty()) {
        reportProblem(path, "the working bundle is empty; keeping the current world");
    } else if (static_cast<int8_t>(bytes[0]) != BUNDLE_VERSION) {
        reportProblem(path, "unknown bundle version " + intToString(static_cast<int8_t>(bytes[0])) +
                                "; keeping the current world");
    } else {
        ByteStream in;
        in.openReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        loaded = readBundle(in);
        if (!loaded)
            reportProblem(path, "damaged or incomplete bundle; keeping the current world");
    }
    if (!loaded && !bytes.empty())
        noticeSkippedFiles({path});
    ensureNotEmpty();
    relinkAllActors();
    return loaded;
}

// ---------------------------------------------------------------------------
// The journal: a save is committed by writing the journal after every new file
// is complete, and finished by applying it. Applying is idempotent, so a load
// that finds a journal simply applies it again.

static std::string journalPath() { return dataPath(JOURNAL_FILE); }
static std::string stagingPath(const std::string& name = "") {
    return dataPath(STAGING_FOLDER) + (name.empty() ? "" : "/" + name);
}

// Writes every file into the staging folder; false (with the staging folder
// removed) if any write fails.
static bool stageFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    removeTree(stagingPath());
    bool ok = makeDirectory(parentFolder(stagingPath())) && makeDirectory(stagingPath()) && makeDirectory(stagingPath("models")) &&
              makeDirectory(stagingPath("levels"));
    if (!ok)
        reportProblem(stagingPath(), "cannot create the folder for the new files");
    for (size_t i = 0; ok && i < files.size(); i++) {
        std::string error;
        if (!writeFileDurably(stagingPath(files[i].first), files[i].second, error)) {
            reportProblem(dataPath(files[i].first), error);
            ok = false;
        }
    }
    ok = ok && syncDirectory(stagingPath("models")) && syncDirectory(stagingPath("levels")) &&
         syncDirectory(stagingPath()) && syncDirectory(dataPath("."));
    if (!ok)
        removeTree(stagingPath());
    return ok;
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
                                  const std::set<std::string>& keep, const char* kind, const timespec& committed) {
    DirectoryListing listing;
    bool ok = listWorldFolder(folder, extension, listing);
    for (size_t i = 0; ok && i < listing.names.size(); i++) {
        if (keep.count(folder + listing.names[i]))
            continue;
        if (changedAfter(listing.paths[i], committed)) {
            ok = keepAside(folder + listing.names[i], "changed after the interrupted save was committed");
        } else if (!readsAs<T>(listing.paths[i])) {
            ok = keepAside(folder + listing.names[i], std::string("does not read as a ") + kind);
        } else if (!removeFile(listing.paths[i])) {
            reportProblem(listing.paths[i], std::string("cannot be removed: ") + std::strerror(errno) +
                                                "; the save stops here");
            ok = false;
        }
    }
    syncDirectory(dataPath(folder));
    return ok;
}

// Renames one staged file into its place in the data directory; false,
// reported, if it cannot. A file no longer staged was moved already.
static bool moveStagedFile(const std::string& name) {
    if (!fileExists(stagingPath(name)))
        return true;
    if (renameFile(stagingPath(name), dataPath(name)))
        return true;
    reportProblem(dataPath(name), std::string("cannot be replaced: ") + std::strerror(errno));
    return false;
}

// Moves every staged file of one folder into its place in the data directory;
// stops at the first that cannot be moved (a later load finishes the rest).
static bool moveStagedFolder(const std::string& folder) {
    std::string to = dataPath(folder);
    DirectoryListing staged;
    if (!listWorldFolder(stagingPath(folder), "*", staged))
        return false;
    if (staged.names.empty())
        return true;
    if (!makeDirectory(to)) {
        reportProblem(to, "cannot create the folder");
        return false;
    }
    for (const std::string& name : staged.names)
        if (!moveStagedFile(folder + "/" + name))
            return false;
    syncDirectory(to);
    return true;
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
static bool moveStagedBundle() {
    if (fileExists(stagingPath(BUNDLE_FILE)) && bundleUnreadable(dataPath(BUNDLE_FILE)) &&
        !keepAside(BUNDLE_FILE, "does not read as a complete bundle"))
        return false;
    return moveStagedFile(BUNDLE_FILE);
}

// A save's journal: its first line is "export" or "bundle"; an export lists,
// one a line, every file of the new file set.
struct Journal {
    std::string kind;
    std::set<std::string> files;
    timespec written{};   // when the save was committed
};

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

// Reads the journal; false, reported, if it cannot be read or is not a
// journal this program wrote. Such a journal is left alone: no save runs
// until it is removed, and no load acts on it.
static bool readJournal(Journal& journal) {
    std::string text, error;
    struct stat info;
    if (!readRegularFile(journalPath(), MAX_FILE_BYTES, text, error) || ::stat(journalPath().c_str(), &info) != 0) {
        reportProblem(journalPath(), error + "; left alone, and no save can run until it can be read");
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
    reportProblem(journalPath(), "is not a journal of this program: " + invalid +
                                     "; left alone, and no save can run until it is removed");
    setWorldNotice(journalPath() + " is not a journal of this program: see the terminal; saving is off");
    journal = Journal();
    return false;
}

// Finishes the save the journal describes. A step that fails stops it with
// the journal and the staged files left where they are, so that the next
// load finishes the save; false then.
static bool applyJournal(const Journal& journal) {
    bool done = false;
    if (journal.kind == "export") {
        done = moveStagedFolder("models") && moveStagedFolder("levels") && moveStagedFile(PROGRESS_FILE) &&
               clearWorldFilesExcept<Model>("models/", "qzm", journal.files, "model", journal.written) &&
               clearWorldFilesExcept<Level>("levels/", "qzl", journal.files, "level", journal.written);
        if (done)
            removeFile(dataPath(OLD_WORKING_FILE));
    } else {
        done = moveStagedBundle();
        syncDirectory(dataPath("."));
        // The bundle is in place: without model files the next load takes it.
        done = done && clearWorldFilesExcept<Model>("models/", "qzm", {}, "model", journal.written) &&
               clearWorldFilesExcept<Level>("levels/", "qzl", {}, "level", journal.written);
    }
    syncDirectory(dataPath("."));
    if (!done) {
        reportProblem(journalPath(), "the save is not finished; the next load tries again");
        setWorldNotice("the last save could not be finished: see the terminal; the next load tries again");
        return false;
    }
    removeTree(stagingPath());
    removeFile(journalPath());
    syncDirectory(dataPath("."));
    return true;
}

// Before any load or save: finish a committed save, or drop an unfinished one.
// False when a committed save cannot be finished: its files are then still
// staged, and nothing may stage over them; `pending` then holds its journal
// (with an empty kind when the journal is not valid).
static bool recoverInterruptedSave(Journal& pending) {
    pending = Journal();
    if (fileExists(journalPath()))
        return readJournal(pending) && applyJournal(pending);
    // A link in the staging folder's place is not ours: a save refuses it.
    if (fileExists(stagingPath()) && !isSymbolicLink(stagingPath()))
        removeTree(stagingPath());
    return true;
}

static bool recoverInterruptedSave() {
    Journal pending;
    return recoverInterruptedSave(pending);
}

// Commits the staged files by writing the journal, then applies it as a
// load would, so that the journal is read and checked the same way.
static bool commitJournal(const std::string& text) {
    std::string error;
    if (!writeFileDurably(journalPath(), text, error)) {
        reportProblem(journalPath(), error);
        removeTree(stagingPath());
        return false;
    }
    return recoverInterruptedSave();
}

// ---------------------------------------------------------------------------
// Saving and loading

// True when `lock` is held; otherwise says that `what` was refused, on
// standard error and on screen.
static bool lockedForWriting(const WorldLock& lock, const std::string& what) {
    if (lock.held())
        return true;
    reportProblem(lock.problem(), what + " refused");
    setWorldNotice(what + " refused: " + lock.problem());
    return false;
}

// The names a save writes or replaces in the data directory besides `files`
// (its own files, relative to data/). A symbolic link at any of them is
// refused before anything is written: a save writes nothing through a link,
// so that a link planted there cannot make it overwrite a file elsewhere.
static bool noLinkWhereSaveWrites(const std::vector<std::string>& files, const char* what) {
    std::vector<std::string> names = {JOURNAL_FILE, std::string(".") + JOURNAL_FILE + ".tmp", STAGING_FOLDER,
                                      UNREADABLE_FOLDER, "models", "levels", BUNDLE_FILE, PROGRESS_FILE};
    names.insert(names.end(), files.begin(), files.end());
    for (const std::string& name : names) {
        if (!isSymbolicLink(dataPath(name)))
            continue;
        reportProblem(dataPath(name), std::string("is a symbolic link; a save writes nothing through one, so the ") +
                                          what + " is refused: remove the link");
        setWorldNotice(std::string(what) + " refused: " + dataPath(name) + " is a symbolic link (see the terminal)");
        return false;
    }
    return true;
}

// Whether a save can see every file it replaces: both folders of the file
// set must list. Checked before anything is staged.
static bool worldFoldersListable() {
    DirectoryListing listing;
    return listWorldFolder("models/", "qzm", listing) && listWorldFolder("levels/", "qzl", listing);
}

bool WorldCatalog::refuseSave(const char* what) const {
    if (saveRefusal.empty())
        return false;
    reportProblem(dataPath(""), std::string(what) + " refused: " + saveRefusal);
    setWorldNotice(std::string(what) + " refused: " + saveRefusal);
    return true;
}

// Says that a save stopped before it changed anything on disk.
static bool saveFailed(const char* what) {
    if (keptThisSave.empty())
        setWorldNotice(std::string(what) + " failed: see the terminal; nothing on disk was changed");
    else
        setWorldNotice(std::string(what) + " failed: see the terminal; the world on disk is unchanged but for " +
                       intToString(int(keptThisSave.size())) + " files kept in " + dataPath(UNREADABLE_FOLDER) + "/");
    return false;
}

bool WorldCatalog::saveBundle() {
    if (refuseSave("save"))
        return false;
    keptThisSave.clear();
    WorldLock lock(WorldLock::WRITER);
    if (!lockedForWriting(lock, "save") || !noLinkWhereSaveWrites({}, "save") || !recoverInterruptedSave())
        return false;
    if (!worldFoldersListable() || !keepAsideChangesSinceLoad())
        return saveFailed("save");
    countSave();
    ByteStream out;
    out.openWriteBytes();
    writeBundle(out);
    std::vector<uint8_t> bytes = out.bytes();
    out.close();
    if (!stageFiles({{BUNDLE_FILE, std::string(bytes.begin(), bytes.end())}}))
        return saveFailed("save");
    return commitJournal("bundle\n") && recordSavedFiles();
}

// After a save: its own files are the world this catalog holds now.
bool WorldCatalog::recordSavedFiles() {
    if (loadedFromDisk)
        recordFilesOnDisk();
    return true;
}

bool WorldCatalog::exportFileSet() {
    if (refuseSave("export"))
        return false;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> owners; // the record each file was written for
    std::string journal = "export\n";
    bool clash = false;
    // Two records whose tags give one file name would overwrite each other:
    // the export refuses and names both.
    auto addFile = [&](const std::string& name, const std::string& owner, std::string content) {
        for (size_t i = 0; i < files.size(); i++)
            if (files[i].first == name) {
                reportProblem(dataPath(name), owners[i] + " and " + owner + " would both be saved here; rename one");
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
        setWorldNotice("export refused: two tags give one file name (see the terminal); rename one");
        return false;
    }
    files.emplace_back(PROGRESS_FILE, progressYaml());
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.first);
    keptThisSave.clear();
    WorldLock lock(WorldLock::WRITER);
    if (!lockedForWriting(lock, "export") || !noLinkWhereSaveWrites(names, "export") || !recoverInterruptedSave())
        return false;
    if (!worldFoldersListable() || !keepAsideChangesSinceLoad() || !keepUnreadableProgressAside() ||
        !stageFiles(files))
        return saveFailed("export");
    return commitJournal(journal) && recordSavedFiles();
}

// Reads each file into `out`, in the order given; files that fail are
// reported, left out and added to `skipped`.
template <class T>
static void loadRecords(const std::vector<std::string>& paths, std::vector<T>& out,
                        std::vector<std::string>& skipped) {
    out.clear();
    for (const std::string& path : paths) {
        T record;
        if (readYamlFile(path, record)) {
            record.sourceFile = path;
            out.push_back(std::move(record));
        } else {
            skipped.push_back(path);
        }
    }
}

bool WorldCatalog::loadFiles(const std::string& progressPath, const std::vector<std::string>& modelPaths,
                             const std::vector<std::string>& levelPaths) {
    // A progress file that is there but does not read did not load; a
    // missing one keeps the current values.
    const bool progressRead = readProgressFile(progressPath) || !fileExists(progressPath);
    std::vector<std::string> skipped;
    loadRecords(modelPaths, models, skipped);
    loadRecords(levelPaths, levels, skipped);
    ensureNotEmpty();
    relinkAllActors();
    if (!skipped.empty())
        noticeSkippedFiles(skipped);
    return skipped.empty() && progressRead;
}

// Remembers that `folder` could not be listed by the load: its files are not
// in the catalog, so saving the catalog would drop them.
void WorldCatalog::refuseSavesAfterUnlisted(const std::string& folder) {
    saveRefusal = dataPath(folder) + " could not be listed when the world was loaded, so a save would drop its "
                  "files; load again once it can be read";
    setWorldNotice("could not list " + dataPath(folder) + ": see the terminal; saving is off until a load lists it");
}

bool WorldCatalog::loadFileSet() {
    DirectoryListing modelFiles, levelFiles;
    bool modelsListed = listWorldFolder("models/", "qzm", modelFiles);
    bool levelsListed = listWorldFolder("levels/", "qzl", levelFiles);
    bool loaded = loadFiles(dataPath(PROGRESS_FILE), modelFiles.paths, levelFiles.paths);
    if (!modelsListed || !levelsListed)
        refuseSavesAfterUnlisted(modelsListed ? "levels/" : "models/");
    return loaded && modelsListed && levelsListed;
}

// The place of one file of a save that could not be finished: still staged,
// or moved into the data directory already.
static std::string placeOfSavedFile(const std::string& name) {
    return fileExists(stagingPath(name)) ? stagingPath(name) : dataPath(name);
}

// Loads the world a committed save wrote when it could not be finished, from
// wherever its files are now; never the mix of old and new files the data
// directory holds then.
bool WorldCatalog::loadPendingSave(const std::string& kind, const std::vector<std::string>& names) {
    if (kind == "bundle")
        return loadBundleFrom(placeOfSavedFile(BUNDLE_FILE));
    std::vector<std::string> modelPaths, levelPaths;
    for (const std::string& name : names)
        (name.compare(0, 7, "models/") == 0 ? modelPaths : levelPaths).push_back(placeOfSavedFile(name));
    return loadFiles(placeOfSavedFile(PROGRESS_FILE), modelPaths, levelPaths);
}

// The file set if any model file is there, else the bundle.
bool WorldCatalog::loadDiskWorld() {
    DirectoryListing modelFiles;
    if (!listWorldFolder("models/", "qzm", modelFiles)) {
        refuseSavesAfterUnlisted("models/");
        return false;
    }
    return modelFiles.names.empty() ? loadBundle() : loadFileSet();
}

// Loads the world a committed but unfinished save wrote, and says so.
void WorldCatalog::loadUnfinishedSave(const Journal& pending, const std::string& note) {
    loadPendingSave(pending.kind, std::vector<std::string>(pending.files.begin(), pending.files.end()));
    setWorldNotice(note);
}

bool WorldCatalog::loadWorld() {
    clearWorldNotice();
    keptThisSave.clear();
    WorldLock lock(WorldLock::WRITER);
    if (lock.readOnly()) {
        // Nothing can be written there: load what is on disk as check does,
        // and refuse every save with the reason.
        const bool loaded = loadWorldReadOnly();
        loadedFromDisk = true;
        saveRefusal = lock.problem();
        return loaded;
    }
    if (!lockedForWriting(lock, "load")) {
        if (!loadedFromDisk)
            saveRefusal = "the world on disk was not loaded, and a save would replace it";
        return false;
    }
    loadedFromDisk = true;
    saveRefusal.clear();
    Journal pending;
    bool loaded = false;
    if (recoverInterruptedSave(pending))
        loaded = loadDiskWorld();
    else if (pending.kind.empty())
        loadDiskWorld(); // an invalid journal, left alone: the files as they are
    else
        // Committed but not finished: its world is the one of record, though
        // the data directory may hold a mix of old and new files.
        loadUnfinishedSave(pending, "the last save could not be finished: see the terminal; the next load tries again");
    recordFilesOnDisk();
    clampIndices();
    return loaded;
}

bool WorldCatalog::loadWorldReadOnly() {
    clearWorldNotice();
    WorldLock lock(WorldLock::READER);
    if (!lock.held()) {
        reportProblem(lock.problem(), "not loaded");
        return false;
    }
    Journal pending;
    bool loaded = false;
    if (!fileExists(journalPath())) {
        loaded = loadDiskWorld();
    } else if (!readJournal(pending)) {
        loadDiskWorld();
    } else {
        const std::string what = pending.kind == "bundle"
                                     ? std::string("of the working bundle")
                                     : "an export of " + intToString(static_cast<int>(pending.files.size())) + " files";
        reportProblem(journalPath(), "an interrupted save (" + what +
                                         ") is not finished: the next load or save finishes it; this is the world it "
                                         "saved");
        loadUnfinishedSave(pending, "an interrupted save is not finished: the next load finishes it");
    }
    clampIndices();
    return loaded;
}

} // namespace morlin
