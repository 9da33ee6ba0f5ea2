/*
 * Lists the non-hidden files of one folder under the data directory that pass the extension
 * filters and sorts them by name. Filters come from addExtension and last across calls to list,
 * which clears names, paths and error each time; clear forgets the filters as well. names and
 * paths are filled together, so path(i) belongs to names[i].
 */
#include "directory_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "bx_file.h"
#include "bx_text.h"

namespace morlin {

// The text after the name's last ".", lower-cased; empty without a ".".
static std::string lowerExtension(const std::string& name) {
    // Uses the last dot, so "a.tar.GZ" gives "gz".
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return "";
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

void DirectoryListing::addExtension(const std::string& extension) {
    std::string lower = extension;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    filters.push_back(lower);
}

// Whether one of the filters takes the file name; every name when there are none.
static bool accepted(const std::vector<std::string>& filters, const std::string& name) {
    if (filters.empty())
        return true;
    std::string extension = lowerExtension(name);
    for (const std::string& filter : filters) {
        if (filter == "*")
            return true;
        // A name matches only when it has an extension and that extension equals the filter. A
        // name with no dot never matches a named filter.
        if (filter.size() < name.size() && !extension.empty() && extension == filter)
            return true;
    }
    return false;
}

int DirectoryListing::list(const std::string& directory) {
    std::string folder = resolveDataPath(directory, false);
    names.clear();
    paths.clear();
    error.clear();
    // A data path that resolves to nothing lists as an empty folder with no error.
    if (folder.empty())
        return 0;
    if (folder.back() != '/')
        folder += '/';
    // An injected fault is handled like a failed opendir.
    DIR* dir = fileFaultInjected(FileOperation::LIST, folder) ? nullptr : opendir(folder.c_str());
    if (!dir) {
        // A folder that does not exist is empty, not an error.
        if (errno != ENOENT)
            error = std::string("cannot list the folder: ") + std::strerror(errno);
        return 0;
    }
    for (;;) {
        // errno is cleared before each call so that a null from readdir can tell the end of the
        // folder from a read error.
        errno = 0;
        dirent* entry = readdir(dir);
        if (!entry) {
            if (errno != 0)
                error = std::string("cannot list the folder: ") + std::strerror(errno);
            break;
        }
        std::string name = entry->d_name;
        // Skips every name starting with ".", which includes "." and "..".
        if (name.empty() || name[0] == '.' || !accepted(filters, name))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    // A read error partway through throws away the names found so far, so a part of a listing is
    // never returned.
    if (failed()) {
        names.clear();
        return 0;
    }
    std::sort(names.begin(), names.end());
    // Paths are built after sorting, so they follow the order of names.
    for (const std::string& name : names)
        paths.push_back(folder + name);
    return static_cast<int>(names.size());
}

void DirectoryListing::clear() {
    filters.clear();
    names.clear();
    paths.clear();
    error.clear();
}

} // namespace morlin
