// The build's library links against what each library's sources include.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "library_links.h"
#include "scratch_folder.h"
#include "tool_run.h"

namespace {

// Ends every line with "\n", so no problems give "" and each expected problem carries its own
// newline.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(LibraryLinks, EveryLibraryOfTheGameLinksExactlyTheLibrariesWhoseHeadersItIncludes) {
    // The links file is read from the build folder, where the build writes it.
    const std::vector<LibraryLinks> libraries = readLibraryLinks(std::string(ORVA_BINARY_DIR) + "/library_links.txt");
    ASSERT_GE(libraries.size(), 7u) << "the build wrote the links of the engine and the game's six libraries";
    EXPECT_EQ(joined(linkProblems(libraries, ORVA_SOURCE_DIR)), "");
}

// Two small libraries: "look" with look.h, and "ship" whose source includes
// look.h and OpenGL's header; each case gives ship's links.
TEST(LibraryLinks, AnIncludeOfALibraryNotLinkedAndALinkNothingNeedsAreBothReported) {
    // look's sources include only its own look.h and <cmath>, which need no link, so look with no
    // links is never reported. ship needs both look and OpenGL::GL, and the cases drop each in
    // turn or add a link nothing needs.
    const std::string root = makeScratchFolder();
    ASSERT_FALSE(root.empty());
    ::mkdir((root + "/look").c_str(), 0755);
    ::mkdir((root + "/ship").c_str(), 0755);
    std::ofstream(root + "/look/look.h") << "#pragma once\nint glow();\n";
    std::ofstream(root + "/look/look.cpp") << "#include \"look.h\"\n#include <cmath>\nint glow() { return 1; }\n";
    // The leading spaces and the "#  include" form check that the include reader still finds this
    // header.
    std::ofstream(root + "/ship/ship.cpp") << "#include \"look.h\"\n  #  include <GL/gl.h>\nint fly() { return glow(); }\n";

    struct Case {
        std::set<std::string> shipLinks;
        std::string problems;
    } cases[] = {
        {{"look", "OpenGL::GL"}, ""},
        {{"OpenGL::GL"}, "ship/ship.cpp includes look.h of look, which ship does not link\n"},
        {{"look"}, "ship/ship.cpp includes GL/gl.h of OpenGL::GL, which ship does not link\n"},
        {{"look", "OpenGL::GL", "PkgConfig::LUA"}, "ship links PkgConfig::LUA, whose headers none of its sources include\n"},
    };
    for (const Case& c : cases) {
        std::vector<LibraryLinks> libraries = {{"look", "look", {}}, {"ship", "ship", c.shipLinks}};
        EXPECT_EQ(joined(linkProblems(libraries, root)), c.problems);
    }
    // Removes the scratch folder through the shell once all cases have run.
    runTool("rm -rf '" + root + "'");
}

} // namespace
