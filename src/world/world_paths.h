// The names the world's files have in the data directory.
#pragma once
#include <cstddef>
#include <string>

#include "bx_text.h"

namespace morlin {

inline constexpr const char* BUNDLE_FILE = "WORKING.qzb";
inline constexpr const char* PROGRESS_FILE = "WORKING.qzt";
inline constexpr const char* OLD_WORKING_FILE = "WORKING.dat";       // only ever deleted, by an export
inline constexpr const char* JOURNAL_FILE = ".orva-journal";
inline constexpr const char* STAGING_FOLDER = ".orva-staging";
inline constexpr const char* UNREADABLE_FOLDER = "unreadable";

// The largest files read. A world file is never near these; anything larger
// is a mistake (a log, a device, a copy of something else), reported instead
// of filling the memory.
inline constexpr size_t MAX_FILE_BYTES = size_t(64) << 20;     // a model, level, progress file or journal
inline constexpr size_t MAX_BUNDLE_BYTES = size_t(512) << 20;

// A path under the data directory.
inline std::string dataPath(const std::string& name) { return resolveDataPath(name, false); }

} // namespace morlin
