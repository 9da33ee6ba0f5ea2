// Where the programs keep a player's world: the installed game and the game
// run from the build tree, started from a folder that holds no world, play on
// the player's own folder, filled on first start with the shipped world, and
// write nothing where they were installed or built from. Also the game's
// command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "bx_file.h"
#include "playtest_runner.h"
#include "scratch_folder.h"

namespace {

// Every regular file under `folder`, by path relative to it, with its bytes.
void snapshot(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    for (const std::string& name : listFolder(folder)) {
        const std::string path = folder + "/" + name;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            snapshot(path, prefix + name + "/", files);
        } else if (S_ISREG(info.st_mode)) {
            std::string bytes;
            readWholeFile(path, bytes);
            files[prefix + name] = bytes;
        }
    }
}

std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    snapshot(folder, "", files);
    return files;
}

// The paths whose bytes differ, or that only one side has.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string changed;
    for (const auto& [path, bytes] : before) {
        auto found = after.find(path);
        if (found == after.end() || found->second != bytes)
            changed += path + "\n";
    }
    for (const auto& [path, bytes] : after)
        if (!before.count(path))
            changed += path + " (new)\n";
    return changed;
}

// Runs a shell command; its exit status.
int run(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A scratch folder with an empty working folder and a home in it.
class PlayerFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeScratchFolder();
        ASSERT_NE(root, "");
        ASSERT_TRUE(makeDirectory(root + "/work"));
        ASSERT_TRUE(makeDirectory(root + "/home"));
    }
    void TearDown() override { removeTree(root); }

    // `program` started in the empty working folder with the scratch home.
    std::string inScratchHome(const std::string& program) const {
        return "cd " + root + "/work && env HOME=" + root + "/home XDG_DATA_HOME=" + root + "/home/xdg " + program;
    }

    // Starts at the menu, chooses the first world and flies a moment.
    static constexpr const char* CHOOSE_A_WORLD = "frames 5\nexpect state MENU\ntap 1\nframes 30\nexpect state GAME\n";

    void expectPlayerWorldSaved(const PlaytestRun& played) const {
        EXPECT_EQ(played.status, 0) << played.out << played.err;
        EXPECT_EQ(played.err.find("missing"), std::string::npos) << "media found: " << played.err;
        const std::string data = root + "/home/xdg/orva/data";
        EXPECT_TRUE(fileExists(data + "/WORKING.qzb")) << "choosing a world saves it in the player's folder";
        EXPECT_FALSE(fileExists(root + "/work/data")) << "nothing is written in the working folder";
    }

    std::string root;
};

TEST_F(PlayerFolderTest, TheInstalledGamePlaysInThePlayersFolderAndLeavesTheInstallationAlone) {
    const std::string prefix = root + "/prefix";
    ASSERT_EQ(run("cmake --install " + std::string(ORVA_BINARY_DIR) + " --prefix " + prefix + " >/dev/null"), 0);
    for (const char* installed : {"games/orva", "games/orva-playtest", "games/orva-world",
                                  "share/orva/imgs/orva_font.png", "share/orva/audio/se/fuel.wav",
                                  "share/orva/world/WORKING.qzt", "share/applications/orva.desktop",
                                  "share/icons/hicolor/32x32/apps/orva.png", "share/man/man6/orva.6.gz"})
        EXPECT_TRUE(fileExists(prefix + "/" + installed)) << installed;
    const auto before = snapshot(prefix);

    PlaytestRun played = runPlaytestCommand(inScratchHome(prefix + "/games/orva-playtest"), CHOOSE_A_WORLD);
    expectPlayerWorldSaved(played);
    EXPECT_EQ(differences(before, snapshot(prefix)), "");

    // The next start plays on what the player's folder holds.
    PlaytestRun again = runPlaytestCommand(inScratchHome(prefix + "/games/orva-playtest"), CHOOSE_A_WORLD);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(run(inScratchHome(prefix + "/games/orva-world check") + " >/dev/null 2>&1"), 0);
}

// What `bash tools/orva.sh play` does: the build tree's game started away
// from the checkout, which it never writes.
TEST_F(PlayerFolderTest, TheBuildTreesGamePlaysInThePlayersFolderAndLeavesTheCheckoutAlone) {
    const std::string checkout = std::string(ORVA_SOURCE_DIR) + "/data";
    std::map<std::string, std::string> before;
    for (const char* part : {"levels", "models"})
        for (const auto& [path, bytes] : snapshot(checkout + "/" + part))
            before[std::string(part) + "/" + path] = bytes;
    const bool hadBundle = fileExists(checkout + "/WORKING.qzb");

    PlaytestRun played = runPlaytestCommand(inScratchHome(std::string(ORVA_BINARY_DIR) + "/orva-playtest"),
                                            CHOOSE_A_WORLD);
    expectPlayerWorldSaved(played);
    std::map<std::string, std::string> after;
    for (const char* part : {"levels", "models"})
        for (const auto& [path, bytes] : snapshot(checkout + "/" + part))
            after[std::string(part) + "/" + path] = bytes;
    EXPECT_EQ(differences(before, after), "");
    EXPECT_EQ(fileExists(checkout + "/WORKING.qzb"), hadBundle);
}

// A first start cut short (models moved in, levels not yet) is completed by
// the next one.
TEST_F(PlayerFolderTest, AnInterruptedFirstCopyIsMadeAgain) {
    const std::string data = root + "/home/xdg/orva/data";
    for (const std::string& folder : {data + "/models", root + "/home/xdg/orva/data-copying/levels"})
        ASSERT_EQ(run("mkdir -p " + folder), 0);
    std::string error;
    ASSERT_TRUE(writeFileDurably(data + "/models/half_copied.qzm", "tag: half", error)) << error;
    PlaytestRun played = runPlaytestCommand(inScratchHome(std::string(ORVA_BINARY_DIR) + "/orva-playtest"),
                                            "frames 5\nexpect state MENU\n");
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_TRUE(fileExists(data + "/levels/earth_caves_01.qzl"));
    EXPECT_FALSE(fileExists(data + "/models/half_copied.qzm"));
    EXPECT_FALSE(fileExists(root + "/home/xdg/orva/data-copying"));
}

TEST_F(PlayerFolderTest, TheGamesCommandLine) {
    const std::string orva = std::string(ORVA_BINARY_DIR) + "/orva";
    const std::string out = root + "/out", err = root + "/err";
    struct Case {
        const char* arguments;
        int status;
        const char* printedOut;
        const char* printedErr;
    } cases[] = {
        {"--help", 0, "usage: orva [-C DIR] [--window]", ""},
        {"-h", 0, "--window", ""},
        {"--version", 0, "orva ", ""},
        {"--fly", 2, "", "orva: unknown option: --fly\nusage: orva"},
        {"-C", 2, "", "orva: -C needs a folder\nusage: orva"},
        {"-C /nonexistent/orva-folder --window", 1, "", "orva: cannot enter /nonexistent/orva-folder"},
    };
    for (const Case& c : cases) {
        int status = run(orva + " " + c.arguments + " >" + out + " 2>" + err);
        std::string printedOut, printedErr;
        readWholeFile(out, printedOut);
        readWholeFile(err, printedErr);
        EXPECT_EQ(status, c.status) << c.arguments;
        EXPECT_NE(printedOut.find(c.printedOut), std::string::npos) << c.arguments << ": " << printedOut;
        EXPECT_NE(printedErr.find(c.printedErr), std::string::npos) << c.arguments << ": " << printedErr;
        if (c.printedErr[0] == '\0') {
            EXPECT_EQ(printedErr, "") << c.arguments;
        }
    }
}

} // namespace
