// The Debian packages the build makes (the programs in "orva", what is the
// same on every architecture in "orva-data"): their files, control fields and
// metadata, read with dpkg-deb, without Debian's package checker.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "scratch_folder.h"
#include "tool_run.h"

namespace {

const std::string kVersion = ORVA_VERSION;

// Builds both packages from the build tree into a scratch folder once, and
// unpacks each into a folder of its own.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = makeScratchFolder();
        ASSERT_NE(folder, "");
        const ToolRun built = runTool("cpack -G DEB --config " + std::string(ORVA_BINARY_DIR) + "/CPackConfig.cmake -B " +
                                      folder);
        ASSERT_EQ(built.status, 0) << built.out << built.err;
        const std::string arch = runTool("dpkg --print-architecture").out;
        game = folder + "/orva_" + kVersion + "_" + arch.substr(0, arch.find('\n')) + ".deb";
        data = folder + "/orva-data_" + kVersion + "_all.deb";
        for (const std::string& deb : {game, data})
            ASSERT_EQ(runTool("dpkg-deb -x " + deb + " " + deb + ".files").status, 0) << deb;
    }
    static void TearDownTestSuite() { runTool("rm -rf '" + folder + "'"); }

    // A control field of a package.
    static std::string field(const std::string& deb, const std::string& name) {
        std::string value = runTool("dpkg-deb -f " + deb + " " + name).out;
        return value.substr(0, value.find_last_not_of('\n') + 1);
    }

    // Every path a package installs, without the leading "./".
    static std::set<std::string> contents(const std::string& deb) {
        std::istringstream lines(runTool("dpkg-deb -c " + deb + " | awk '{print $6}'").out);
        std::set<std::string> paths;
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 2)
                paths.insert(line.substr(2));
        return paths;
    }

    static inline std::string folder, game, data;
};

TEST_F(PackageTest, TheControlFieldsNameTheGameItsDataAndWhatTheyNeed) {
    struct Case {
        const std::string& deb;
        const char* name;
        const char* value; // the whole field, or a regular expression it matches
    } cases[] = {
        {game, "Package", "orva"},
        {game, "Version", ORVA_VERSION},
        {game, "Section", "games"},
        {game, "Priority", "optional"},
        {game, "Depends", R"(.*\bfonts-proggy\b.*)"},
        {game, "Depends", R"(.*\blibsdl1\.2debian\b.*)"},
        {game, "Description", R"(cave flying game [^\n]*\n [^\n][\s\S]*)"},
        {data, "Package", "orva-data"},
        {data, "Version", ORVA_VERSION},
        {data, "Architecture", "all"},
        {data, "Section", "games"},
        {data, "Description", R"([^\n]+ data\n [^\n][\s\S]*)"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(std::regex_match(field(c.deb, c.name), std::regex(c.value))) << c.name << ": " << field(c.deb, c.name);
    EXPECT_NE(field(game, "Depends").find("orva-data (= " + kVersion + ")"), std::string::npos) << "the data of this version";
    for (const std::string& deb : {game, data}) {
        const std::string maintainer = field(deb, "Maintainer");
        EXPECT_TRUE(std::regex_match(maintainer, std::regex(R"([^<]+ <[^@ ]+@[a-z0-9-]+(\.[a-z0-9-]+)+>)")))
            << maintainer;
        EXPECT_EQ(maintainer.find("localhost"), std::string::npos);
    }
}

TEST_F(PackageTest, TheGameHoldsTheProgramsAndTheirPagesAndTheDataPackageTheRest) {
    const std::set<std::string> gameFiles = contents(game), dataFiles = contents(data);
    std::vector<std::string> gameNeeds = {"usr/games/orva", "usr/games/orva-playtest", "usr/games/orva-world",
                                          "usr/share/man/man6/orva.6.gz", "usr/share/man/man6/orva-world.6.gz",
                                          "usr/share/man/man6/orva-playtest.6.gz",
                                          "usr/share/applications/orva.desktop",
                                          "usr/share/metainfo/invalid.orva.orva.metainfo.xml",
                                          "usr/share/doc/orva/copyright", "usr/share/doc/orva/changelog.gz"};
    std::vector<std::string> dataNeeds = {"usr/share/orva/icon.bmp", "usr/share/orva/imgs/orva_font.png",
                                          "usr/share/orva/audio/se/fuel.wav", "usr/share/orva/world/WORKING.qzt",
                                          "usr/share/icons/hicolor/scalable/apps/orva.svg",
                                          "usr/share/doc/orva-data/copyright", "usr/share/doc/orva-data/changelog.gz"};
    for (const char* size : {"16", "22", "24", "32", "48", "64", "128", "256"})
        dataNeeds.push_back(std::string("usr/share/icons/hicolor/") + size + "x" + size + "/apps/orva.png");
    for (const std::string& path : gameNeeds)
        EXPECT_TRUE(gameFiles.count(path)) << "orva lacks " << path;
    for (const std::string& path : dataNeeds)
        EXPECT_TRUE(dataFiles.count(path)) << "orva-data lacks " << path;

    // Nothing in both, no font of our own, no program outside /usr/games,
    // and nothing architecture-dependent in the data.
    for (const std::string& path : gameFiles) {
        if (path.back() != '/') {
            EXPECT_FALSE(dataFiles.count(path)) << path << " is in both packages";
        }
        EXPECT_FALSE(std::regex_search(path, std::regex(R"(\.(ttf|otf|pcf)$|^usr/bin/.|^usr/share/orva/.)")))
            << "orva holds " << path;
    }
    for (const std::string& path : dataFiles)
        EXPECT_FALSE(std::regex_search(path, std::regex(R"(\.(ttf|otf|pcf)$|^usr/(games|bin|lib)/.)")))
            << "orva-data holds " << path;
}

// gzip's header: the flags byte names no stored file name, no time stamp,
// and the extra-flags byte says maximum compression, as Debian asks.
TEST_F(PackageTest, PagesAndChangelogsAreCompressedAtMostWithoutNameOrTime) {
    for (const std::string& path : {game + ".files/usr/share/man/man6/orva.6.gz",
                                    game + ".files/usr/share/man/man6/orva-world.6.gz",
                                    game + ".files/usr/share/man/man6/orva-playtest.6.gz",
                                    game + ".files/usr/share/doc/orva/changelog.gz",
                                    data + ".files/usr/share/doc/orva-data/changelog.gz"}) {
        const std::string bytes = readWholeFile(path);
        ASSERT_GE(bytes.size(), 10u) << path;
        EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << path;
        EXPECT_EQ(bytes[3] & 0x08, 0) << path << " stores a file name";
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << path << " stores a time";
        EXPECT_EQ(bytes[8], 2) << path << " is not compressed at the most";
    }
}

TEST_F(PackageTest, TheChangelogCopyrightDesktopEntryAndMetainfoAgreeWithThePackage) {
    const std::string changelog = runTool("gzip -dc " + game + ".files/usr/share/doc/orva/changelog.gz").out;
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')), "orva (" + kVersion + ") unstable; urgency=medium");
    EXPECT_NE(changelog.find("\n -- " + field(game, "Maintainer") + "  "), std::string::npos) << changelog;

    // Machine-readable, and every licence a Files paragraph names has its text.
    const std::string copyright = readWholeFile(game + ".files/usr/share/doc/orva/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    const std::regex licence(R"(\nLicense: (\S+)\n( .*\n)*)");
    std::set<std::string> named, texts;
    for (auto it = std::sregex_iterator(copyright.begin(), copyright.end(), licence); it != std::sregex_iterator(); ++it)
        ((*it)[2].matched ? texts : named).insert((*it)[1]);
    EXPECT_FALSE(named.empty());
    for (const std::string& name : named)
        EXPECT_TRUE(texts.count(name)) << "no text for the licence " << name;

    // The desktop entry starts a program the package has, with an icon the
    // data package has; the metainfo launches that entry and names the version.
    const std::string desktop = readWholeFile(game + ".files/usr/share/applications/orva.desktop");
    std::smatch exec, icon;
    ASSERT_TRUE(std::regex_search(desktop, exec, std::regex(R"(\nExec=(\S+))")));
    EXPECT_TRUE(contents(game).count("usr/games/" + exec[1].str())) << exec[1];
    ASSERT_TRUE(std::regex_search(desktop, icon, std::regex(R"(\nIcon=(\S+))")));
    EXPECT_TRUE(contents(data).count("usr/share/icons/hicolor/48x48/apps/" + icon[1].str() + ".png")) << icon[1];
    const std::string metainfo = readWholeFile(game + ".files/usr/share/metainfo/invalid.orva.orva.metainfo.xml");
    EXPECT_NE(metainfo.find("<id>invalid.orva.orva</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">orva.desktop</launchable>"), std::string::npos);
    EXPECT_NE(metainfo.find("<binary>" + exec[1].str() + "</binary>"), std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" + kVersion + "\""), std::string::npos);
}

// Each PNG icon is as large as the folder it lies in says (PNG's IHDR gives
// width and height as big-endian words at bytes 16 and 20).
TEST_F(PackageTest, EveryIconIsTheSizeItsFolderNames) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string png = readWholeFile(data + ".files/usr/share/icons/hicolor/" + name + "/apps/orva.png");
        ASSERT_GE(png.size(), 24u) << name;
        auto word = [&](size_t at) {
            return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
        };
        EXPECT_EQ(word(16), unsigned(size)) << name;
        EXPECT_EQ(word(20), unsigned(size)) << name;
    }
    const std::string svg = readWholeFile(data + ".files/usr/share/icons/hicolor/scalable/apps/orva.svg");
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
}

// Stripped programs, with nothing that names the machine they were built on:
// no path of the checkout or the build tree.
TEST_F(PackageTest, TheProgramsAreStrippedAndHoldNoPathOfTheBuildMachine) {
    for (const char* program : {"orva", "orva-playtest", "orva-world"}) {
        const std::string path = game + ".files/usr/games/" + program;
        const std::string sections = runTool("readelf -S -W " + path).out;
        ASSERT_NE(sections, "") << program;
        for (const char* unneeded : {" .symtab ", " .debug_info ", " .comment ", " .note "})
            EXPECT_EQ(sections.find(unneeded), std::string::npos) << program << " has " << unneeded;
#ifndef ORVA_SANITIZED
        const std::string bytes = readWholeFile(path);
        for (const std::string& machinePath : {std::string(ORVA_SOURCE_DIR), std::string(ORVA_BINARY_DIR)})
            EXPECT_EQ(bytes.find(machinePath), std::string::npos) << program << " holds " << machinePath;
#endif
    }
}

} // namespace
