// The files of one folder under the data directory, filtered by extension and
// sorted by name byte by byte, so the world loads in the same order on every
// machine.
#pragma once
#include <string>
#include <vector>

namespace morlin {

class DirectoryListing {
public:
    std::vector<std::string> filters;        // lower-case extensions without the dot; "*" takes any
    std::vector<std::string> names;          // file names found
    std::vector<std::string> paths;          // folder + file name, in the order of names
    std::string error;                       // why the folder could not be read; empty if it was

    void addExtension(const std::string& extension); // stored lower-case
    // Fills names and paths and returns the count. A folder that does not
    // exist is empty; one that exists but cannot be read fills `error` and
    // returns 0 with no names: it is never taken for an empty folder.
    int list(const std::string& directory);
    const std::string& path(int i) const { return paths[static_cast<size_t>(i)]; }
    bool failed() const { return !error.empty(); }
    void clear();                            // forgets filters, names, paths and the error
};

} // namespace morlin
