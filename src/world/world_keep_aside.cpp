#include "world_keep_aside.h"

#include "bx_file.h"
#include "world_paths.h"

namespace morlin {

std::string keptAsidePath(const std::string& relative) {
    const std::string base = dataPath(std::string(UNREADABLE_FOLDER) + "/" + relative);
    size_t slash = base.rfind('/');
    size_t dot = base.rfind('.');
    if (dot == std::string::npos || dot < slash + 2)
        dot = base.size();
    std::string path = base;
    for (int copy = 2; fileExists(path); copy++)
        path = base.substr(0, dot) + "." + intToString(copy) + base.substr(dot);
    return path;
}

bool KeepAside::keep(const std::string& relative, const std::string& why) {
    const std::string from = dataPath(relative);
    const std::string to = keptAsidePath(relative);
    if (!makeDirectory(dataPath(UNREADABLE_FOLDER)) || !makeDirectory(parentFolder(to)) || !renameFile(from, to)) {
        report.problem(from, why + "; it cannot be moved to " + to + ", so the save stops here");
        return false;
    }
    syncDirectory(parentFolder(to));
    syncDirectory(parentFolder(from));
    report.problem(from, why + "; kept as " + to);
    kept.push_back(from);
    if (kept.size() == 1) {
        report.setNotice(from + " " + why + ": kept as " + to);
    } else {
        std::string names;
        for (const std::string& path : kept)
            names += (names.empty() ? "" : ", ") + path;
        report.setNotice("the save did not replace " + names + ": kept in " + dataPath(UNREADABLE_FOLDER) +
                         "/ (see the terminal)");
    }
    return true;
}

std::string skippedFilesNotice(const std::vector<std::string>& skipped) {
    std::string names;
    for (const std::string& path : skipped)
        names += (names.empty() ? "" : ", ") + path;
    return "could not read " + names + ": a save moves " + (skipped.size() > 1 ? "them" : "it") + " to " +
           dataPath(UNREADABLE_FOLDER) + "/";
}

} // namespace morlin
