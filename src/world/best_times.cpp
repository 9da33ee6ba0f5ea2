/*
 * Keeps the player's fastest level and world times in memory and stores them, with the ghost
 * setting, in one binary file. The lookups find a record by level tag or start level, and
 * offerLevel and offerWorld pass that record to keepFaster, which replaces it only for a run with
 * fewer steps. readBinary fills a separate copy and assigns it only when the whole stream parses
 * with no bytes left over, so a failed read leaves the times as they were. loadBestTimes moves an
 * unreadable file aside and starts from empty times, and saveBestTimes refuses to overwrite a file
 * it still cannot read before it writes the new bytes durably.
 */
#include "best_times.h"

#include <cstdio>
#include <cstdlib>

#include "binary_io.h"
#include "bx_file.h"
#include "bx_text.h"
#include "world_notice.h"

namespace morlin {

// The version byte written first; readBinary accepts no other.
static const int BEST_TIMES_VERSION = 1;
// Far more than the shipped worlds need, far less than memory: a file
// larger than this is damage.
static const size_t MAX_BEST_TIMES_BYTES = size_t(16) << 20;

// Hundredths of a second in `steps` flight steps of 16.66 ms.
static int64_t hundredths(int32_t steps) { return static_cast<int64_t>(steps) * 1666 / 1000; }

std::string formatRunTime(int32_t steps) {
    // Negative step counts show as zero. For example, 3600 steps give 3600 * 1666 / 1000 = 5997
    // hundredths, which prints as "0:59.97". Minutes have no upper limit.
    const int64_t cs = hundredths(steps < 0 ? 0 : steps);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(cs / 6000),
                  static_cast<long long>(cs / 100 % 60), static_cast<long long>(cs % 100));
    return text;
}

std::string formatTimeDifference(int32_t steps) {
    const int64_t cs = hundredths(std::abs(steps));
    char text[32];
    // From a full minute on, the sign is put in front of the M:SS.cc form. Below that, -120 steps
    // give 199 hundredths and print as "-1.99", and 0 prints as "+0.00".
    if (cs >= 6000)
        std::snprintf(text, sizeof text, "%c%s", steps < 0 ? '-' : '+', formatRunTime(std::abs(steps)).c_str());
    else
        std::snprintf(text, sizeof text, "%c%lld.%02lld", steps < 0 ? '-' : '+', static_cast<long long>(cs / 100),
                      static_cast<long long>(cs % 100));
    return text;
}

// Searches in order and returns the first split with that receiver number.
const BeaconSplit* LevelTime::beacon(int32_t receiver) const {
    for (const BeaconSplit& split : beacons)
        if (split.receiver == receiver)
            return &split;
    return nullptr;
}

// Searches in order and returns the first record with that tag; the pointer points into `levels`
// and is valid until that vector changes.
const LevelTime* BestTimes::level(const std::string& tag) const {
    for (const LevelTime& kept : levels)
        if (kept.level == tag)
            return &kept;
    return nullptr;
}

const WorldTime* BestTimes::world(const std::string& startLevel) const {
    for (const WorldTime& kept : worlds)
        if (kept.startLevel == startLevel)
            return &kept;
    return nullptr;
}

// Replaces the record kept for `key` in `records` when `run` is faster, or
// adds it when there is none.
template <class T>
static bool keepFaster(std::vector<T>& records, const T* kept, const T& run) {
    // With no kept record the run is appended, whatever its time.
    if (!kept) {
        records.push_back(run);
        return true;
    }
    // A tie keeps the older record, so an equal time is not reported as a new best.
    if (run.steps >= kept->steps)
        return false;
    // `kept` must point into `records`. Its offset from data() gives the index, which is valid
    // because nothing was added since the lookup.
    records[static_cast<size_t>(kept - records.data())] = run;
    return true;
}

bool BestTimes::offerLevel(const LevelTime& run) { return keepFaster(levels, level(run.level), run); }

// Builds a world record from the arguments; ghostShown is not touched.
bool BestTimes::offerWorld(const std::string& startLevel, int32_t steps) {
    WorldTime run;
    run.startLevel = startLevel;
    run.steps = steps;
    return keepFaster(worlds, world(startLevel), run);
}

// Writes the fields in exactly the order readBinary reads them; every count is an i32.
void BestTimes::writeBinary(ByteStream& out) const {
    out.writeByte(BEST_TIMES_VERSION);
    writeFlag(out, ghostShown);
    out.writeInt(static_cast<int32_t>(worlds.size()));
    for (const WorldTime& world : worlds) {
        out.writeString(world.startLevel);
        out.writeInt(world.steps);
    }
    out.writeInt(static_cast<int32_t>(levels.size()));
    for (const LevelTime& level : levels) {
        out.writeString(level.level);
        out.writeInt(level.steps);
        out.writeInt(static_cast<int32_t>(level.beacons.size()));
        for (const BeaconSplit& split : level.beacons) {
            out.writeInt(split.receiver);
            out.writeInt(split.steps);
        }
        out.writeInt(level.ghostSteps);
        out.writeInt(static_cast<int32_t>(level.ghost.size()));
        for (uint8_t byte : level.ghost)
            out.writeByte(byte);
    }
}

bool BestTimes::readBinary(ByteStream& in) {
    // A fresh default record is read into, so a failure at any point leaves *this unchanged.
    BestTimes read;
    if (readVersion(in, {BEST_TIMES_VERSION}) < 0)
        return false;
    read.ghostShown = readFlag(in);
    int32_t count = 0;
    // Each world takes at least 8 bytes, so a count larger than the remaining bytes divided by 8
    // fails here, before resize allocates.
    if (!readCount(in, count, 8))
        return false;
    read.worlds.resize(static_cast<size_t>(count));
    for (WorldTime& world : read.worlds) {
        // Reads are not checked one by one; a read past the end sets the stream's failure flag,
        // which is tested after the last level.
        world.startLevel = in.readString();
        world.steps = in.readInt();
    }
    // Each level needs at least 16 bytes, which limits the level count in the same way.
    if (!readCount(in, count, 16))
        return false;
    read.levels.resize(static_cast<size_t>(count));
    for (LevelTime& level : read.levels) {
        level.level = in.readString();
        level.steps = in.readInt();
        int32_t beacons = 0;
        // Each beacon is two i32 values, which gives 8 bytes.
        if (!readCount(in, beacons, 8))
            return false;
        level.beacons.resize(static_cast<size_t>(beacons));
        for (BeaconSplit& split : level.beacons) {
            split.receiver = in.readInt();
            split.steps = in.readInt();
        }
        level.ghostSteps = in.readInt();
        int32_t bytes = 0;
        // Ghost bytes are checked at one byte each, so the track cannot be larger than what
        // remains in the stream.
        if (!readCount(in, bytes, 1))
            return false;
        level.ghost.resize(static_cast<size_t>(bytes));
        for (uint8_t& byte : level.ghost)
            byte = in.readByte();
    }
    // Nothing may follow the last level: trailing bytes are another format.
    if (in.failed() || in.remaining() != 0) {
        // Marks the stream failed even when the only problem is trailing bytes, so callers see a
        // failed stream in both cases.
        in.markFailed();
        return false;
    }
    *this = read;
    return true;
}

// Moves an unreadable times file to data/unreadable/, numbering copies so
// that none replaces another, and says so.
static void keepAside(const std::string& path) {
    // Copies are numbered so that none replaces another: the first is BEST_TIMES.qzr, then
    // BEST_TIMES.qzr.2, .3 and so on, taking the first name not yet used.
    const std::string folder = resolveDataPath("unreadable", false);
    std::string to = folder + "/" + BEST_TIMES_FILE;
    for (int copy = 2; fileExists(to); copy++)
        to = folder + "/" + BEST_TIMES_FILE + "." + intToString(copy);
    // If the folder cannot be made or the rename fails, the file stays where it is. saveBestTimes
    // then finds it still unreadable and will not overwrite it.
    if (!makeDirectory(folder) || !renameFile(path, to)) {
        std::fprintf(stderr, "%s: cannot be read or moved aside; best times are not kept this time\n", path.c_str());
        setWorldNotice("could not read " + path + ": best times are not kept this time");
        return;
    }
    // Both folders are synced after the rename, so the move is recorded on disk in the new folder
    // and the old one.
    syncDirectory(folder);
    syncDirectory(parentFolder(path));
    std::fprintf(stderr, "%s: cannot be read; kept as %s\n", path.c_str(), to.c_str());
    setWorldNotice("could not read the best times: kept as " + to);
}

// Whether the file at `path` reads as best times, into `times`.
static bool readBestTimesFile(const std::string& path, BestTimes& times) {
    std::string bytes, error;
    // A missing file, a file that is not a regular file, or one over 16 MiB reads as unreadable.
    // The error text is dropped.
    if (!readRegularFile(path, MAX_BEST_TIMES_BYTES, bytes, error))
        return false;
    ByteStream in;
    in.openReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return times.readBinary(in);
}

BestTimes loadBestTimes() {
    BestTimes times;
    const std::string path = resolveDataPath(BEST_TIMES_FILE, false);
    // A missing file is not an error and gives default times. A failed read leaves `times` at its
    // defaults, because readBinary assigns only on success.
    if (fileExists(path) && !readBestTimesFile(path, times))
        keepAside(path);
    return times;
}

bool saveBestTimes(const BestTimes& times) {
    const std::string path = resolveDataPath(BEST_TIMES_FILE, false);
    // An unreadable file that could not be moved aside is never overwritten.
    BestTimes kept;
    // Reads the current file again only to see whether it parses; its contents are discarded.
    if (fileExists(path) && !readBestTimesFile(path, kept))
        return false;
    ByteStream out;
    out.openWriteBytes();
    times.writeBinary(out);
    // The bytes are copied out before the stream is closed.
    const std::vector<uint8_t> bytes = out.bytes();
    out.close();
    std::string error;
    if (writeFileDurably(path, std::string(bytes.begin(), bytes.end()), error))
        return true;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
}

} // namespace morlin
