// The working bundle, data/WORKING.qzb: progress, models and levels in one
// binary file.
#include "binary_io.h"
#include "bx_file.h"
#include "world_catalog.h"
#include "world_keep_aside.h"
#include "world_paths.h"

namespace morlin {

// Written as the bundle's first byte. loadBundleFrom checks that byte before parsing, and
// readBundle checks it again.
static const int BUNDLE_VERSION = 2;

// Field order is version, save count, start x and y, start level, models, levels; readBundle must
// read them in the same order.
void WorldCatalog::writeBundle(ByteStream& out) const {
    out.writeByte(BUNDLE_VERSION);
    out.writeInt(saveCount);
    out.writeFloat(startPosition.x);
    out.writeFloat(startPosition.y);
    out.writeString(startLevel);
    writeRecordList(out, models);
    writeRecordList(out, levels);
}

// Everything is read into locals and assigned only after the whole stream reads without failing,
// so a damaged bundle leaves the catalog unchanged.
bool WorldCatalog::readBundle(ByteStream& in) {
    int version = in.readSignedByte();
    if (in.failed())
        return false;
    if (version != BUNDLE_VERSION) {
        // A version mismatch fails the stream too, so callers see a single failure state.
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

WorldReport WorldCatalog::loadBundle() {
    WorldReport report;
    report.succeeded = loadBundleFrom(dataPath(BUNDLE_FILE), report);
    return report;
}

// The checks run in order: missing file, unreadable file, empty file, wrong version byte, then the
// full parse.
bool WorldCatalog::loadBundleFrom(const std::string& path, WorldReport& report) {
    std::string bytes, error;
    bool loaded = false;
    if (!fileExists(path)) {
        report.problem(path, "no working bundle and no model files; starting with an empty world");
    } else if (!readRegularFile(path, MAX_BUNDLE_BYTES, bytes, error)) {
        report.problem(path, error + "; keeping the current world");
        // Set here as well because a failed read may leave bytes empty, and the check below would
        // then skip it.
        report.setNotice(skippedFilesNotice({path}));
    } else if (bytes.empty()) {
        report.problem(path, "the working bundle is empty; keeping the current world");
    } else if (static_cast<int8_t>(bytes[0]) != BUNDLE_VERSION) {
        report.problem(path, "unknown bundle version " + intToString(static_cast<int8_t>(bytes[0])) +
                                 "; keeping the current world");
    } else {
        ByteStream in;
        in.openReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        loaded = readBundle(in);
        if (!loaded)
            report.problem(path, "damaged or incomplete bundle; keeping the current world");
    }
    if (!loaded && !bytes.empty())
        report.setNotice(skippedFilesNotice({path}));
    // Runs whether or not the load worked, so the catalog always has at least one model and one
    // level and its actors are linked.
    ensureNotEmpty();
    relinkAllActors();
    return loaded;
}

} // namespace morlin
