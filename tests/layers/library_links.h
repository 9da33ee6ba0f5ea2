// The check that each library of the game links exactly the libraries whose
// headers its sources include: a header of a library it does not link, or a
// link none of its sources needs, is a problem.
#pragma once
#include <set>
#include <string>
#include <vector>

// A library as CMake builds it: its name, its folder under the source tree
// and the names of the libraries it links directly.
struct LibraryLinks {
    std::string name;
    std::string folder;
    std::set<std::string> links;
};

// The libraries of a links file, one a line: "name folder link...".
std::vector<LibraryLinks> readLibraryLinks(const std::string& path);

// The outside library an include names, as CMake links it ("OpenGL::GL" for
// <GL/gl.h>); "" for the C and C++ standard headers and the system's own.
std::string systemLibraryOf(const std::string& include);

// One line for each include of a header of a library the including library
// does not link, and for each link of ours none of a library's sources needs,
// for the libraries under `sourceRoot`.
std::vector<std::string> linkProblems(const std::vector<LibraryLinks>& libraries, const std::string& sourceRoot);
