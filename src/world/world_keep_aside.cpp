#include "world_keep_aside.h"

#include <algorithm>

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
        report.setNotice("the save kept " + names + " in " + dataPath(UNREADABLE_FOLDER) + "/ (see the terminal)");
    }
    return true;
}

// Which save moves a file a load left out: any save replaces the model and
// level files; only a bundle save replaces the bundle (an export leaves it
// on disk, unread); only an export replaces the progress file (the bundle
// holds the progress itself).
static std::string saveThatMoves(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == BUNDLE_FILE)
        return "the next Ctrl+S or game start";
    if (name == PROGRESS_FILE)
        return "the next export (Alt+S)";
    return "a save";
}

std::string skippedFilesNotice(const std::vector<std::string>& skipped) {
    // The files grouped by the save that moves them, in the order met.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const std::string& path : skipped) {
        const std::string mover = saveThatMoves(path);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == mover; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {mover, {}});
        group->second.push_back(path);
    }
    std::string text;
    for (const auto& group : groups) {
        std::string names;
        for (const std::string& path : group.second)
            names += (names.empty() ? "" : ", ") + path;
        text += (text.empty() ? "could not read " : "; ") + names + ": " + group.first + " moves " +
                (group.second.size() > 1 ? "them" : "it") + " to " + dataPath(UNREADABLE_FOLDER) + "/";
    }
    return text;
}

} // namespace morlin
