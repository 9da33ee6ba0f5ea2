// The staging folder, data/.orva-staging: a save writes its new files there,
// complete and synced, before its journal commits them; finishing the save
// renames them into their places.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "world_report.h"

namespace morlin {

// The files a save writes, by their path under data/, with their bytes.
using SavedFiles = std::vector<std::pair<std::string, std::string>>;

// data/.orva-staging, or the staged place of data/<name>.
std::string stagingPath(const std::string& name = "");

// Writes every file into the staging folder; false (with the staging folder
// removed) if any write fails.
bool stageFiles(const SavedFiles& files, WorldReport& report);

// Renames one staged file into its place in the data directory; false,
// reported, if it cannot. A file no longer staged was moved already.
bool moveStagedFile(const std::string& name, WorldReport& report);

// Moves every staged file of one folder into its place in the data directory;
// stops at the first that cannot be moved (a later load finishes the rest).
bool moveStagedFolder(const std::string& folder, WorldReport& report);

} // namespace morlin
