// Files kept aside. A save replaces the world it loaded, but a file the world
// could not read (a model with a typo, a damaged bundle) or one another
// program changed since the load holds work that is in no record: instead of
// deleting or overwriting it, the save moves it to data/unreadable/, under
// the same relative path, where loads never look.
#pragma once
#include <string>
#include <vector>

#include "world_report.h"

namespace morlin {

// The files one save (or one load that finishes a save) keeps aside; each is
// reported, and the notice names them.
class KeepAside {
public:
    explicit KeepAside(WorldReport& report) : report(report) {}
    // Moves data/<relative> aside and says where and why. False, reported,
    // with the file left in place, if it cannot be moved.
    bool keep(const std::string& relative, const std::string& why);
    bool none() const { return kept.empty(); }
    size_t count() const { return kept.size(); }

private:
    WorldReport& report;
    std::vector<std::string> kept;   // data/ paths, for the notice
};

// "data/unreadable/<relative>", or with ".2", ".3" ... before the extension
// when earlier copies are there already: no copy ever replaces another.
std::string keptAsidePath(const std::string& relative);

// The player's line for files a load left out because they did not read, and
// what a save does with them.
std::string skippedFilesNotice(const std::vector<std::string>& skipped);

} // namespace morlin
