// The catalog's files: the YAML file set, the working bundle and the progress
// file, with the journal that makes every save all-or-nothing.
#include <cstdio>
#include <set>
#include <sstream>

#include "binary_io.h"
#include "bx_text.h"
#include "directory_listing.h"
#include "bx_file.h"
#include "world_catalog.h"
#include "yaml_read.h"
#include "yaml_writer.h"

namespace morlin {

static const char* const BUNDLE_FILE = "WORKING.qzb";
static const char* const PROGRESS_FILE = "WORKING.qzt";
static const char* const OLD_WORKING_FILE = "WORKING.dat";
static const char* const JOURNAL_FILE = ".orva-journal";
static const char* const STAGING_FOLDER = ".orva-staging";
static const int BUNDLE_VERSION = 2;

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

// The listed paths of one of the world's folders with one extension.
static std::vector<std::string> listWorldFiles(const std::string& folder, const std::string& extension) {
    DirectoryListing listing;
    listing.addExtension(extension);
    listing.list(folder);
    return listing.paths;
}

// A record's YAML document text.
template <class T>
static std::string yamlDocument(const T& record) {
    YamlWriter out;
    record.writeYaml(out);
    return out.str();
}

// Reads one YAML file into `record`; a file that cannot be read or parsed is
// reported with its position and leaves `record` untouched.
template <class T>
static bool readYamlFile(const std::string& path, T& record) {
    std::string text;
    if (!readWholeFile(path, text)) {
        reportProblem(path, "cannot be read");
        return false;
    }
    try {
        record.readYaml(parseYaml(text));
        return true;
    } catch (const YamlError& e) {
        reportYamlError(path, e);
        return false;
    }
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

bool WorldCatalog::writeProgressFile(const std::string& path) const {
    std::string error;
    if (writeFileDurably(path, progressYaml(), error))
        return true;
    reportProblem(path, error);
    return false;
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
        yamlFloats(node, "start position", read.position, 2);
        *this = read;
    }
};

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
    float x = in.readFloat();
    float y = in.readFloat();
    std::string level = in.readString();
    std::vector<Model> newModels;
    std::vector<Level> newLevels;
    readRecordList(in, newModels, Model::minBinarySize);
    readRecordList(in, newLevels, Level::minBinarySize);
    if (in.failed())
        return false;
    saveCount = count;
    startPosition = Vec2(x, y);
    startLevel = level;
    models = std::move(newModels);
    levels = std::move(newLevels);
    return true;
}

bool WorldCatalog::loadBundle() {
    std::string path = dataPath(BUNDLE_FILE);
    std::string bytes;
    bool loaded = false;
    if (!readWholeFile(path, bytes)) {
        reportProblem(path, "no working bundle and no model files; starting with an empty world");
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

// Deletes every file of `folder` with `extension` whose name is not in `keep`.
static void removeWorldFilesExcept(const std::string& folder, const std::string& extension,
                                   const std::set<std::string>& keep) {
    DirectoryListing listing;
    listing.addExtension(extension);
    listing.list(folder);
    for (size_t i = 0; i < listing.names.size(); i++)
        if (!keep.count(folder + listing.names[i]))
            removeFile(listing.paths[i]);
    syncDirectory(dataPath(folder));
}

// Moves every staged file of one folder into its place in the data directory.
static void moveStagedFolder(const std::string& folder) {
    std::string from = stagingPath(folder);
    std::string to = dataPath(folder);
    std::vector<std::string> names = listFolder(from);
    if (names.empty())
        return;
    makeDirectory(to);
    for (const std::string& name : names)
        if (name[0] != '.')
            renameFile(from + "/" + name, to + "/" + name);
    syncDirectory(to);
}

// Finishes the save the journal describes. Its first line is "export" or
// "bundle"; an export lists, one a line, every file of the new file set.
static void applyJournal() {
    std::string text;
    if (!readWholeFile(journalPath(), text))
        return;
    std::istringstream lines(text);
    std::string kind, line;
    std::getline(lines, kind);
    std::set<std::string> newFiles;
    while (std::getline(lines, line))
        if (!line.empty())
            newFiles.insert(line);

    if (kind == "export") {
        moveStagedFolder("models");
        moveStagedFolder("levels");
        if (fileExists(stagingPath(PROGRESS_FILE)))
            renameFile(stagingPath(PROGRESS_FILE), dataPath(PROGRESS_FILE));
        removeWorldFilesExcept("models/", "qzm", newFiles);
        removeWorldFilesExcept("levels/", "qzl", newFiles);
        removeFile(dataPath(OLD_WORKING_FILE));
    } else if (kind == "bundle") {
        if (fileExists(stagingPath(BUNDLE_FILE)))
            renameFile(stagingPath(BUNDLE_FILE), dataPath(BUNDLE_FILE));
        syncDirectory(dataPath("."));
        // The bundle is in place: without model files the next load takes it.
        removeWorldFilesExcept("models/", "qzm", {});
        removeWorldFilesExcept("levels/", "qzl", {});
    }
    syncDirectory(dataPath("."));
    removeTree(stagingPath());
    removeFile(journalPath());
    syncDirectory(dataPath("."));
}

// Commits the staged files by writing the journal, then applies it.
static bool commitJournal(const std::string& journal) {
    std::string error;
    if (!writeFileDurably(journalPath(), journal, error)) {
        reportProblem(journalPath(), error);
        removeTree(stagingPath());
        return false;
    }
    applyJournal();
    return true;
}

// Before any load or save: finish a committed save, or drop an unfinished one.
static void recoverInterruptedSave() {
    if (fileExists(journalPath()))
        applyJournal();
    else if (fileExists(stagingPath()))
        removeTree(stagingPath());
}

// ---------------------------------------------------------------------------
// Saving and loading

bool WorldCatalog::saveBundle() {
    recoverInterruptedSave();
    saveCount++;
    ByteStream out;
    out.openWriteBytes();
    writeBundle(out);
    std::vector<uint8_t> bytes = out.bytes();
    out.close();
    if (!stageFiles({{BUNDLE_FILE, std::string(bytes.begin(), bytes.end())}}))
        return false;
    return commitJournal("bundle\n");
}

bool WorldCatalog::exportFileSet() {
    recoverInterruptedSave();
    std::vector<std::pair<std::string, std::string>> files;
    std::string journal = "export\n";
    // Records with the same tag share a file; the later one is kept.
    auto addFile = [&](const std::string& name, std::string text) {
        for (auto& file : files)
            if (file.first == name) {
                file.second = std::move(text);
                return;
            }
        files.emplace_back(name, std::move(text));
        journal += name + "\n";
    };
    for (const Model& model : models)
        addFile("models/" + fileNameForTag(model.tag) + ".qzm", yamlDocument(model));
    for (const Level& level : levels)
        addFile("levels/" + fileNameForTag(level.tag) + ".qzl", yamlDocument(level));
    files.emplace_back(PROGRESS_FILE, progressYaml());
    if (!stageFiles(files))
        return false;
    return commitJournal(journal);
}

// Reads every file of one of the world's folders into `out`, in listing
// order; files that fail are reported and left out. False if any failed.
template <class T>
static bool loadRecords(const std::string& folder, const std::string& extension, std::vector<T>& out) {
    bool complete = true;
    out.clear();
    for (const std::string& path : listWorldFiles(folder, extension)) {
        T record;
        if (readYamlFile(path, record))
            out.push_back(std::move(record));
        else
            complete = false;
    }
    return complete;
}

bool WorldCatalog::loadFileSet() {
    readProgressFile(dataPath(PROGRESS_FILE));
    bool modelsComplete = loadRecords("models/", "qzm", models);
    bool levelsComplete = loadRecords("levels/", "qzl", levels);
    ensureNotEmpty();
    relinkAllActors();
    return modelsComplete && levelsComplete;
}

bool WorldCatalog::loadWorld() {
    recoverInterruptedSave();
    bool loaded = listWorldFiles("models/", "qzm").empty() ? loadBundle() : loadFileSet();
    clampIndices();
    return loaded;
}

} // namespace morlin
