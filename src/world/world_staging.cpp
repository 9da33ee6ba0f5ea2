/*
 * Writes a save's files under data/.orva-staging and later renames them into data/. stageFiles
 * must finish, with every folder synced, before the journal commits; moveStagedFile and
 * moveStagedFolder then move the files. A file already gone from staging counts as moved, so the
 * move can be run again after an interruption.
 */
#include "world_staging.h"

#include <cerrno>
#include <cstring>

#include "bx_file.h"
#include "directory_listing.h"
#include "world_paths.h"
#include "world_record_files.h"

namespace morlin {

std::string stagingPath(const std::string& name) {
    return dataPath(STAGING_FOLDER) + (name.empty() ? "" : "/" + name);
}

bool stageFiles(const SavedFiles& files, WorldReport& report) {
    // Clears whatever an earlier failed or interrupted save left there, so no stale file is
    // committed with these.
    removeTree(stagingPath());
    bool ok = makeDirectory(parentFolder(stagingPath())) && makeDirectory(stagingPath()) &&
              makeDirectory(stagingPath("models")) && makeDirectory(stagingPath("levels"));
    if (!ok)
        report.problem(stagingPath(), "cannot create the folder for the new files");
    for (size_t i = 0; ok && i < files.size(); i++) {
        std::string error;
        if (!writeFileDurably(stagingPath(files[i].first), files[i].second, error)) {
            report.problem(dataPath(files[i].first), error);
            ok = false;
        }
    }
    // Syncing the folders, then data/ itself, makes the new names durable and not just their
    // bytes.
    ok = ok && syncDirectory(stagingPath("models")) && syncDirectory(stagingPath("levels")) &&
         syncDirectory(stagingPath()) && syncDirectory(dataPath("."));
    if (!ok)
        removeTree(stagingPath());
    return ok;
}

bool moveStagedFile(const std::string& name, WorldReport& report) {
    // A rerun after a crash finds this file already moved.
    if (!fileExists(stagingPath(name)))
        return true;
    if (renameFile(stagingPath(name), dataPath(name)))
        return true;
    report.problem(dataPath(name), std::string("cannot be replaced: ") + std::strerror(errno));
    return false;
}

bool moveStagedFolder(const std::string& folder, WorldReport& report) {
    std::string to = dataPath(folder);
    DirectoryListing staged;
    if (!listWorldFolder(stagingPath(folder), "*", staged, report))
        return false;
    // An empty staged folder needs no destination folder created.
    if (staged.names.empty())
        return true;
    if (!makeDirectory(to)) {
        report.problem(to, "cannot create the folder");
        return false;
    }
    for (const std::string& name : staged.names)
        if (!moveStagedFile(folder + "/" + name, report))
            return false;
    syncDirectory(to);
    return true;
}

} // namespace morlin
