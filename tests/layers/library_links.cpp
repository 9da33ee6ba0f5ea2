/*
 * Checks the build's library links against what the sources include. readLibraryLinks turns the
 * links file into LibraryLinks records. linkProblems then maps each header file name found in a
 * library's folder to that library and reads every .h and .cpp there with includesOf. Each include
 * resolves either to the library owning that header name or, through systemLibraryOf, to an
 * outside library. Each resolved owner other than the library itself must be among its links, each
 * link must be needed by at least one include, and every mismatch comes back as one line of text.
 */
#include "library_links.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

// The file names in `folder` that end in one of the suffixes, sorted.
std::vector<std::string> filesEndingIn(const std::string& folder, const std::vector<std::string>& suffixes) {
    // A name equal to a suffix alone does not count, as the name must be longer than it, and a
    // folder that cannot be opened yields an empty list. Sorting makes the order of reported
    // problems independent of readdir's order.
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            for (const std::string& suffix : suffixes)
                if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                    names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The headers a source file names in its #include lines.
std::vector<std::string> includesOf(const std::string& path) {
    // Accepts spaces before and after '#' and both the <...> and "..." forms, and keeps the name
    // as written, so `  #  include <GL/gl.h>` gives "GL/gl.h". A file that cannot be opened gives
    // no headers.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> headers;
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include))
            headers.push_back(match[1]);
    return headers;
}

} // namespace

std::vector<LibraryLinks> readLibraryLinks(const std::string& path) {
    std::vector<LibraryLinks> libraries;
    std::ifstream in(path);
    std::string line;
    // Lines with fewer than two words are skipped, a library with no further words gets an empty
    // link set, and repeated link names collapse in the set.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        LibraryLinks library;
        if (!(words >> library.name >> library.folder))
            continue;
        for (std::string link; words >> link;)
            library.links.insert(link);
        libraries.push_back(library);
    }
    return libraries;
}

std::string systemLibraryOf(const std::string& include) {
    // The more particular prefixes first: SDL_image's header lies in SDL/.
    static const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"SDL/SDL_image.h", "PkgConfig::SDL_IMAGE"},
        {"SDL/SDL_mixer.h", "PkgConfig::SDL_MIXER"},
        {"SDL/", "PkgConfig::SDL"},
        {"GL/", "OpenGL::GL"},
        {"ft2build.h", "PkgConfig::FREETYPE"},
        {"png.h", "PkgConfig::PNG"},
        {"lua5.1/", "PkgConfig::LUA"},
        {"lua.h", "PkgConfig::LUA"},
        {"lauxlib.h", "PkgConfig::LUA"},
        {"lualib.h", "PkgConfig::LUA"},
        {"yaml-cpp/", "PkgConfig::YAMLCPP"},
    };
    // The first matching prefix wins, so the order of the table matters, and an include matching
    // none, such as <cmath>, returns "".
    for (const auto& [prefix, library] : prefixes)
        if (include.compare(0, prefix.size(), prefix) == 0)
            return library;
    return "";
}

std::vector<std::string> linkProblems(const std::vector<LibraryLinks>& libraries, const std::string& sourceRoot) {
    // Keys are bare file names, gathered from every library before any source is read, so an
    // include reaches one of our libraries only when written as the bare name, e.g. "look.h". If
    // two folders hold the same header name, the library listed later owns it.
    std::map<std::string, std::string> ownerOfHeader;
    for (const LibraryLinks& library : libraries)
        for (const std::string& header : filesEndingIn(sourceRoot + "/" + library.folder, {".h"}))
            ownerOfHeader[header] = library.name;

    std::vector<std::string> problems;
    for (const LibraryLinks& library : libraries) {
        std::set<std::string> used;
        for (const std::string& file : filesEndingIn(sourceRoot + "/" + library.folder, {".h", ".cpp"})) {
            const std::string path = library.folder + "/" + file;
            for (const std::string& header : includesOf(sourceRoot + "/" + path)) {
                const auto ours = ownerOfHeader.find(header);
                const std::string owner = ours != ownerOfHeader.end() ? ours->second : systemLibraryOf(header);
                // Headers of the library itself, and headers that resolve to no library (""), need
                // no link.
                if (owner.empty() || owner == library.name)
                    continue;
                // Every owner reached is recorded, linked or not, so the second pass reports only
                // the links that no include needed.
                used.insert(owner);
                if (!library.links.count(owner))
                    problems.push_back(path + " includes " + header + " of " + owner + ", which " + library.name +
                                       " does not link");
            }
        }
        for (const std::string& link : library.links)
            if (!used.count(link))
                problems.push_back(library.name + " links " + link + ", whose headers none of its sources include");
    }
    return problems;
}
