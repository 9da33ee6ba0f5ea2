// FIFOs, device symlinks and over-large files where the world's files
// belong are reported and passed over: nothing blocks on them or reads them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "bx_file.h"
#include "catalog_fixture.h"

using morlin::WorldCatalog;

namespace {

class SpecialFileTest : public ScratchDataTest {};

// For each case a fresh world is saved in the form the case names, one of its files is swapped for
// the special file, and then both check and pack must name that file in their output.
TEST_F(SpecialFileTest, CheckAndPackReportSpecialFilesInsteadOfBlocking) {
    struct Case {
        const char* name;
        bool bundle;            // the world on disk is the bundle
        const char* path;       // under the scratch folder
        std::function<void(const std::string&)> make;
        // The exact text each run's output must contain somewhere.
        const char* reported;
    };
    // Opening a FIFO to read waits for a writer, so a tool that read it would hang until timeout
    // ends it.
    auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); };
    // A symlink to /dev/zero: following it reaches a character device that never runs out of
    // bytes.
    auto zeroDevice = [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); };
    auto oversized = [](const std::string& path) {
        FILE* file = fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fclose(file);
        // (off_t(64) << 20) + 1 is 67108865, one byte over the 67108864 limit that the expected
        // message cites.
        ASSERT_EQ(truncate(path.c_str(), (off_t(64) << 20) + 1), 0); // sparse: takes no room
    };
    const Case cases[] = {
        {"a FIFO as a model", false, "data/models/pipe.qzm", fifo, "data/models/pipe.qzm: is a FIFO, not a file"},
        {"a FIFO as a level", false, "data/levels/pipe.qzl", fifo, "data/levels/pipe.qzl: is a FIFO, not a file"},
        {"/dev/zero as a level", false, "data/levels/zero.qzl", zeroDevice,
         "data/levels/zero.qzl: is a device or socket, not a file"},
        {"a FIFO as the progress file", false, "data/WORKING.qzt", fifo, "data/WORKING.qzt: is a FIFO, not a file"},
        {"/dev/zero as the bundle", true, "data/WORKING.qzb", zeroDevice,
         "data/WORKING.qzb: is a device or socket, not a file"},
        {"a FIFO as the journal", false, "data/.orva-journal", fifo, "data/.orva-journal: is a FIFO, not a file"},
        {"a level over 64 MB", false, "data/levels/huge.qzl", oversized,
         "data/levels/huge.qzl: is 67108865 bytes, more than the 67108864 a file of its kind may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeTree(folder + "/data");
        makeDirectory(folder + "/data");
        WorldCatalog world = makeWorld("w", 2, 2, 2);
        // Bundle cases need the bundle on disk and the others need the file set, so the replaced
        // path is one the tools really read.
        ASSERT_TRUE(c.bundle ? world.saveBundle() : world.exportFileSet());
        // mkfifo and symlink both fail on an existing path, so the file the save wrote is removed
        // first.
        removeFile(folder + "/" + c.path);
        c.make(folder + "/" + c.path);

        // `timeout` ends a run that blocks, which the status 124 shows.
        for (const char* verb : {"check", "pack"}) {
            ToolRun run = runTool("-C " + folder + " " + verb);
            EXPECT_NE(run.status, 124) << verb << " blocked";
            EXPECT_NE(run.out.find(c.reported), std::string::npos) << verb << ": " << run.out;
        }
    }
}

} // namespace
