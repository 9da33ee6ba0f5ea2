// The player's best times: per level (with the beacons' split times and the
// ghost's track of that run) and per world (the whole run from a menu
// choice), counted in flight steps of 16.66 ms, so that a replayed run gives
// the same times. They live in one binary file next to the progress file,
// "data/BEST_TIMES.qzr", which also remembers whether the ghost is shown.
//
// File: version byte 1; ghost shown (byte); world count (i32) and each world's
// start level (string) and steps (i32); level count (i32) and each level's tag
// (string), steps (i32), beacon count (i32) with each beacon's receiver and
// steps (i32, i32), the ghost's step count (i32), its byte count (i32) and
// its bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bx_bytestream.h"

namespace morlin {

const char* const BEST_TIMES_FILE = "BEST_TIMES.qzr";

// "M:SS.cc" for a time in flight steps (hundredths truncated).
std::string formatRunTime(int32_t steps);
// The difference of two times, "+S.cc" or "-S.cc" ("+M:SS.cc" past a minute).
std::string formatTimeDifference(int32_t steps);

// Flight steps into the level when a beacon (a checkpoint's receiver) was
// first passed.
struct BeaconSplit {
    int32_t receiver = 0;
    int32_t steps = 0;
};

// One level flown from entering it to leaving it by a teleport or the end.
struct LevelTime {
    std::string level;
    int32_t steps = 0;
    std::vector<BeaconSplit> beacons;
    int32_t ghostSteps = 0;             // samples in `ghost`
    std::vector<uint8_t> ghost;         // the track (ghost_track.h)

    // The split of `receiver`, or null when the run did not pass it.
    const BeaconSplit* beacon(int32_t receiver) const;
};

struct WorldTime {
    std::string startLevel;             // the world, named by its menu choice's start level
    int32_t steps = 0;
};

struct BestTimes {
    bool ghostShown = true;
    std::vector<WorldTime> worlds;
    std::vector<LevelTime> levels;

    const LevelTime* level(const std::string& tag) const;   // null when none is kept
    const WorldTime* world(const std::string& startLevel) const;
    // Keeps `run` when no time of its level is kept or it is faster; true then.
    bool offerLevel(const LevelTime& run);
    bool offerWorld(const std::string& startLevel, int32_t steps);

    void writeBinary(ByteStream& out) const;
    // False, with the stream failed and this record untouched, for a damaged
    // file or another version.
    bool readBinary(ByteStream& in);
};

// Reads the file from the data directory. A missing file gives no times; a
// file that cannot be read is moved to data/unreadable/ (never overwritten by
// the next save), said on standard error and on screen, and gives no times.
BestTimes loadBestTimes();
// Writes the file durably (a synced temporary file renamed over the old one);
// false, said on standard error, when it cannot be written.
bool saveBestTimes(const BestTimes& times);

} // namespace morlin
