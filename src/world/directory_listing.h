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

    void addExtension(const std::string& extension); // stored lower-case
    int list(const std::string& directory);  // fills names and paths; the count, 0 if the folder cannot be read
    const std::string& path(int i) const { return paths[static_cast<size_t>(i)]; }
    void clear();                            // forgets filters, names and paths
};

} // namespace morlin
