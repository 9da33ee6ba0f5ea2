// The best-times file: the faster time is kept, the file reads back as it
// was written, and a file that cannot be read is kept aside, never
// overwritten, while the game goes on without times.
#include <gtest/gtest.h>

#include <fstream>

#include "best_times.h"
#include "bx_file.h"
#include "scratch_folder.h"
#include "world_notice.h"

using morlin::BestTimes;
using morlin::LevelTime;

namespace {

LevelTime levelTime(const std::string& tag, int32_t steps) {
    LevelTime time;
    time.level = tag;
    time.steps = steps;
    time.beacons = {{3, steps / 2}};
    time.ghostSteps = 3;
    time.ghost = {0, 24, 0, 7, 0, 0, 3};  // zeros inside, as a track has them
    return time;
}

// ghostShown is set to false so the read-back test can check that this flag survives a write and
// read.
BestTimes someTimes() {
    BestTimes times;
    times.ghostShown = false;
    times.offerWorld("earth_caves_01", 6882);
    times.offerLevel(levelTime("earth_caves_01", 1560));
    times.offerLevel(levelTime("earth_caves_02", 3205));
    return times;
}

// The times are serialized into memory, and the tests compare these byte vectors to check that two
// BestTimes hold the same data.
std::vector<uint8_t> bytesOf(const BestTimes& times) {
    ByteStream out;
    out.openWriteBytes();
    times.writeBinary(out);
    return out.bytes();
}

// The stream is opened in binary mode so the zero bytes inside damage[1] are written as given, and
// it is a temporary, so it closes and flushes before the next load reads the file.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

} // namespace

// The cases pin the conversion: 60 steps shows as 0:00.99, 3602 as exactly a minute, and -90 as
// 0:00.00 for a run time but as -1.49 for a difference. Differences under a minute also drop the
// minutes field.
TEST(BestTimes, FormatsStepsAsMinutesSecondsAndHundredths) {
    struct Case {
        int32_t steps;
        const char* time;
        const char* difference;
    } cases[] = {
        {0, "0:00.00", "+0.00"},
        {1, "0:00.01", "+0.01"},
        {60, "0:00.99", "+0.99"},
        {3602, "1:00.00", "+1:00.00"},
        {-90, "0:00.00", "-1.49"},
        {6882, "1:54.65", "+1:54.65"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(morlin::formatRunTime(c.steps), c.time) << c.steps;
        EXPECT_EQ(morlin::formatTimeDifference(c.steps), c.difference) << c.steps;
    }
}

TEST(BestTimes, KeepsTheFasterTimeOfEachLevelAndWorld) {
    BestTimes times = someTimes();
    // An equal time returns false and leaves the stored 6882 in place.
    EXPECT_FALSE(times.offerWorld("earth_caves_01", 6882)) << "a tie is no new best";
    EXPECT_FALSE(times.offerLevel(levelTime("earth_caves_01", 1600)));
    EXPECT_EQ(times.level("earth_caves_01")->steps, 1560);
    // A faster run replaces the whole entry, so the beacon comes from the 1500-step run (1500 / 2
    // = 750) and not from the 1560 one.
    EXPECT_TRUE(times.offerLevel(levelTime("earth_caves_01", 1500)));
    EXPECT_EQ(times.level("earth_caves_01")->steps, 1500);
    EXPECT_EQ(times.level("earth_caves_01")->beacons[0].steps, 750) << "the beacons come with the run";
    EXPECT_TRUE(times.offerWorld("mist_01", 9000));
    EXPECT_EQ(times.world("mist_01")->steps, 9000);
    EXPECT_EQ(times.world("earth_caves_01")->steps, 6882);
    // Replacing a level's time adds no entry, so there are still the two levels from someTimes.
    EXPECT_EQ(times.levels.size(), 2u);
    EXPECT_EQ(times.level("pinky_mines_1"), nullptr);
}

TEST(BestTimes, ReadsBackWhatItWroteAndRefusesEveryCutOfIt) {
    const std::vector<uint8_t> bytes = bytesOf(someTimes());
    BestTimes read;
    ByteStream in;
    in.openReadBytes(bytes);
    // ASSERT stops the test here because the lines below dereference the result of level().
    ASSERT_TRUE(read.readBinary(in));
    // Writing out what was read gives the same bytes, so every stored field came through.
    EXPECT_EQ(bytesOf(read), bytes);
    EXPECT_FALSE(read.ghostShown);
    // The ghost, which has zeros in the middle, comes back whole and is not cut at its first zero.
    EXPECT_EQ(read.level("earth_caves_02")->ghost, levelTime("", 0).ghost);

    // Every proper prefix, from empty up to one byte short, must be refused.
    for (size_t cut = 0; cut < bytes.size(); cut++) {
        // The extra "kept" world is not in the bytes, so it stays only if a failed read leaves the
        // times untouched.
        BestTimes damaged = someTimes();
        damaged.offerWorld("kept", 1);
        ByteStream shorter;
        shorter.openReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        EXPECT_FALSE(damaged.readBinary(shorter)) << cut;
        EXPECT_NE(damaged.world("kept"), nullptr) << "a failed read changes nothing";
    }
    // One extra trailing byte is refused too, so the reader must use up the input exactly.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<uint8_t> newer = bytes;
    // "newer" changes only the first byte, to 2.
    newer[0] = 2;
    for (const std::vector<uint8_t>& other : {longer, newer}) {
        ByteStream stream;
        stream.openReadBytes(other);
        EXPECT_FALSE(read.readBinary(stream));
    }
}

TEST(BestTimes, TheFileIsWrittenReadAndAnUnreadableOneKeptAside) {
    ScratchWorkingFolder folder(true);
    morlin::clearWorldNotice();
    EXPECT_TRUE(morlin::loadBestTimes().levels.empty()) << "no file, no times";
    EXPECT_TRUE(morlin::worldNotice().empty());

    ASSERT_TRUE(morlin::saveBestTimes(someTimes()));
    EXPECT_EQ(bytesOf(morlin::loadBestTimes()), bytesOf(someTimes()));

    // Two damaged files in turn: each is moved aside under its own name, and
    // the save after the move writes a fresh file.
    const std::string path = "data/" + std::string(morlin::BEST_TIMES_FILE);
    // std::string with an explicit length of 6 keeps the embedded zero bytes, which a plain
    // literal would end at.
    const std::string damage[] = {"not best times", std::string("\x01\x01\x05\0\0\0", 6)};
    // The first damaged file takes the base name, and the second gets ".2" because the base name
    // is already taken.
    const std::string keptAs[] = {"data/unreadable/BEST_TIMES.qzr", "data/unreadable/BEST_TIMES.qzr.2"};
    for (int k = 0; k < 2; k++) {
        writeFile(path, damage[k]);
        // A file that cannot be read loads as empty times instead of failing.
        EXPECT_TRUE(morlin::loadBestTimes().levels.empty());
        EXPECT_FALSE(fileExists(path));
        EXPECT_EQ(readWholeFile(keptAs[k]), damage[k]);
        EXPECT_NE(morlin::worldNotice().find(keptAs[k]), std::string::npos) << morlin::worldNotice();
        ASSERT_TRUE(morlin::saveBestTimes(someTimes()));
        EXPECT_EQ(bytesOf(morlin::loadBestTimes()), bytesOf(someTimes()));
    }
    // After the second round the first copy still holds its own bytes.
    EXPECT_EQ(readWholeFile(keptAs[0]), damage[0]) << "no copy replaces another";

    // A damaged file that could not be moved aside is never written over.
    writeFile(path, damage[0]);
    // This save runs over an unreadable file with no load before it, and it returns false.
    EXPECT_FALSE(morlin::saveBestTimes(someTimes()));
    EXPECT_EQ(readWholeFile(path), damage[0]);
    morlin::clearWorldNotice();
}
